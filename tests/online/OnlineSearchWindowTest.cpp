#include "online/OnlineSearch.h"

#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/WeightSpinEdit.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/net/StandIn.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using S = ServerEndpoints::Server;

const QDate day(2024, 3, 7);
const QString searchPath = QStringLiteral("search_pc.php");
// Seven fields: name, protein, fat, carbohydrates, kcal, the number sent back as the rating (77)
// and the glycemic index (30). The grid shows the last two in the opposite order.
const QString tvorogLine = QStringLiteral("Творог 5%;17.25;5.0;1.8;121.7;77;30");
// "Творог 5%;17.25;5.0;1.8;121.7;77;30\n" and six bytes of padding.
const QByteArray tvorogReply =
    "AAECAwQFBgcICQoLDA0OD0wleoOFh260C3orSIawOFcZO1wmibuZ5r54UddDwQPfasHCNi2orzlT+6wck/iTiQ==";
// "ab;1;2;3;4;5;6\n" and one byte of padding.
const QByteArray oneBytePaddingReply = "AAECAwQFBgcICQoLDA0ODwunhT5LoVElIqvpSP5bPpA=";
// Shown when a reply can be read but holds no product, as opposed to badReply, which stands for a
// reply that cannot be read at all.
const QString nothingFound =
    QStringLiteral("Ничего не найдено, попробуйте изменить поисковой запрос.");
const QString badReply = QStringLiteral("Не удалось прочитать ответ онлайн базы.");

// Takes UTF-16 literals, so that an expected row can be written in one short line and compared
// with a grid row as a whole.
QStringList cells(std::initializer_list<const char16_t *> texts)
{
    QStringList list;
    for (const char16_t *text : texts)
        list.append(QString::fromUtf16(text));
    return list;
}

// Each test gets its own server and its own set of forms, with the profile logged in, the token in
// place and the meals page in front.
class OnlineSearchWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name :
             {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            qunsetenv(name);
        h.openProfile(QStringLiteral("Анна"), day);
        ProgramKey key;
        server.configure(key);
        // A valid update check hands over the token and shows the program online.
        StandIn::Reply check;
        // The token is the second field: split at the semicolons, field 0 is empty and field 1 is
        // TKN1.
        check.body = ";TKN1;;;;;;;;;;;test;";
        // The reply has to be queued before upda() asks for it.
        server.queueReply(S::Main, QStringLiteral("base/update3.php"), check);
        form1()->upda(ServerEndpoints::url(ServerEndpoints::Endpoint::UpdateCheck).toString());
        EXPECT_EQ(form1()->state().searchToken, QStringLiteral("TKN1"));
        // Drops the update check from the record, so that the tests count search and rating
        // requests alone.
        server.clearRequests();

        // The focus checks need a shown and active window: in Qt a widget of an inactive window
        // does not report hasFocus().
        form1()->sPageControl1->setCurrentWidget(form1()->meals);
        form1()->show();
        QApplication::setActiveWindow(form1());
    }

    TForm1 *form1() const { return h.form1(); }
    AppState &state() const { return form1()->state(); }
    OnlineSearch *online() const { return form1()->onlineSearch; }
    FoodSearch *base() const { return form1()->meals->search; }
    FoodEntry *entry() const { return form1()->meals->entry; }
    // The grid behind the view. Row 0 holds the captions and products start at row 1.
    StringGrid &poisk2() const { return *online()->poisk2; }

    /** The panel open on its online page. */
    void showPage() const
    {
        // The panel is hidden after a pick, so a test that picks twice has to call this again
        // before the second click.
        base()->pc2->show();
        base()->pc2->setCurrentWidget(online()->sTabSheet10);
    }

    // Sets the raw body, so a test can send encrypted text made beforehand or a damaged reply. A
    // test that only needs readable products uses setProductSearchLines() instead.
    void answer(const QByteArray &body, int status = 200)
    {
        StandIn::Reply reply;
        reply.status = status;
        reply.body = body;
        server.setReply(S::Product, searchPath, reply);
    }

    /** Searches the typed text and returns the search requests that reached the stand-in. */
    QList<StandIn::Request> search(const QString &typed)
    {
        // Cleared first, so the returned list holds the requests of this search and not those of
        // an earlier one.
        server.clearRequests();
        online()->sEdit32->setText(typed);
        // Calls the handler directly instead of clicking, so the enabled state of the button plays
        // no part here. The record is read right after the call, which relies on the request
        // having been made by the time the handler returns.
        online()->sBitBtn51Click();
        return server.requests();
    }

    QList<QStringList> rows() const
    {
        QList<QStringList> out;
        // Starts at 1 to leave out the caption row. A grid without products still yields one row
        // of blank cells, so an empty result is not an empty list.
        for (int r = 1; r < poisk2().RowCount(); ++r)
            out.append(poisk2().row(r));
        return out;
    }

    void clickRow(int row) const
    {
        StringGridView *view = online()->poisk2View;
        // The view's model has no caption row, so grid row 2 is model row 1. The rectangle is in
        // viewport coordinates, which is why the click goes to the viewport and not to the view.
        const QRect rect = view->visualRect(view->model()->index(row - 1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

    void clickHeader(int col) const
    {
        QHeaderView *header = online()->poisk2View->horizontalHeader();
        // Five pixels into the section, to hit the caption and not the border, where a press would
        // start a resize.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
    }

    /** The texts of the dialogs shown since the first `from` ones. */
    static QStringList messagesSince(qsizetype from)
    {
        QStringList texts;
        // The log grows through the whole test. A caller notes its size before an action and
        // passes it as `from` to see the dialogs of that action alone.
        const QList<DialogService::Request> all = DialogService::requests();
        for (qsizetype i = from; i < all.size(); ++i)
            texts.append(all.at(i).text);
        return texts;
    }

    QStringList userBaseLines() const
    {
        // A load that gives no value counts as no lines, so an empty result does not tell a
        // missing file from an empty one.
        return TextFile::loadReadOnly(h.dataRoot() + QStringLiteral("userbase.csv"), 0)
            .value_or(QStringList());
    }

    // Sends the event to the native window, the way a real wheel turn arrives, and not to a chosen
    // widget. The delta is in eighths of a degree, so 120 is one notch, and a negative value
    // scrolls down.
    void wheel(int delta) const
    {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form1()->windowHandle(), &event);
    }

    // Declared before the harness, so it is built first and destroyed last: the forms go away
    // while their server still exists.
    StandIn server;
    Harness h;
};

} // namespace

TEST_F(OnlineSearchWindow, TheQueryGoesOutAsTheRuleSaysEachValueEncoded)
{
    // The long name is lowered and loses its third word, the two shorter ones keep their case, and
    // the blanks and asterisks around the fourth are removed. The last case would split the query
    // if sent as it is: & would begin a second hash parameter and # would end the query.
    const struct {
        const char16_t *typed;
        const char16_t *sent;
    } cases[] = {
        {u"Творог Мягкий Обезжиренный", u"творог мягкий"},
        {u"Сыр Гауда", u"Сыр Гауда"},
        {u"Молоко 2%", u"Молоко 2%"},
        {u" *кефир* ", u"кефир"},
        {u"a&hash=x#y", u"a&hash=x#y"},
    };
    for (const auto &c : cases) {
        const QList<StandIn::Request> sent = search(QString::fromUtf16(c.typed));
        // Stops the test when nothing was sent, since first() on an empty list is not allowed.
        ASSERT_EQ(sent.size(), 1) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(sent.first().queryValue(QStringLiteral("produkt")), QString::fromUtf16(c.sent));
        EXPECT_EQ(sent.first().queryValue(QStringLiteral("hash")), QStringLiteral("TKN1"));
    }
    const QList<StandIn::Request> milk = search(QStringLiteral("Молоко 2%"));
    ASSERT_EQ(milk.size(), 1);
    EXPECT_EQ(milk.first().method, "GET");
    EXPECT_TRUE(milk.first().https);
    // Pins the exact bytes: the blank is %20 and the percent sign is %25, so "2%" ends in "2%25".
    // The checks above compare decoded values and would not notice a different but equivalent
    // encoding.
    EXPECT_EQ(milk.first().target,
              "/search_pc.php?produkt=%D0%9C%D0%BE%D0%BB%D0%BE%D0%BA%D0%BE%202%25&hash=TKN1&id=1");
    EXPECT_TRUE(DialogService::requests().isEmpty());
}

TEST_F(OnlineSearchWindow, SearchIsEnabledForThreeToSixtyCharacters)
{
    QPushButton *button = online()->sBitBtn51;
    EXPECT_FALSE(button->isEnabled()) << "disabled at start";
    // Both limits are tested from both sides. The Cyrillic letter takes two bytes in UTF-8, so 60
    // of them are 120 bytes, which shows that characters are counted and not bytes.
    for (const auto &[size, enabled] : {std::pair{2, false}, {3, true}, {60, true}, {61, false}}) {
        online()->sEdit32->setText(QString(size, u'щ'));
        EXPECT_EQ(button->isEnabled(), enabled) << size;
    }
}

TEST_F(OnlineSearchWindow, RepliesFillTheGridInOneStepWithTheCount)
{
    // The encrypted text is 42 bytes of line plus six of padding, 48 in all, which is three blocks
    // of 16.
    answer(tvorogReply);
    search(QStringLiteral("творог"));
    // 17.25 is shown as 17,2, and 121.7 loses its fraction instead of being rounded to 122. The
    // decimal point becomes a comma, and 30 comes before 77.
    EXPECT_EQ(rows(), QList<QStringList>(
                          {cells({u"Творог 5%", u"17,2", u"5,0", u"1,8", u"121", u"30", u"77"})}));
    EXPECT_EQ(poisk2().cell(0, 0), QStringLiteral("Найденные продукты (1)"));

    // Here the line takes 15 bytes, so a single byte of padding fills the block. Cutting too much
    // would damage the 6 at the end of the line, and cutting nothing would leave a stray byte
    // after the break.
    answer(oneBytePaddingReply);
    search(QStringLiteral("abc"));
    EXPECT_EQ(rows(), QList<QStringList>({cells({u"ab", u"1", u"2", u"3", u"4", u"6", u"5"})}))
        << "one byte of padding after a line break cuts that byte only";

    // Four lines arrive and three of them are equal, so two rows stay, and the caption counts the
    // rows and not the lines.
    answer(StandIn::productSearchReply(
        {tvorogLine, tvorogLine, tvorogLine, QStringLiteral("Творог 9%;16;9;2;159;78;30")}));
    search(QStringLiteral("творог"));
    EXPECT_EQ(rows().size(), 2) << "exact repeats are dropped";
    EXPECT_EQ(poisk2().cell(0, 0), QStringLiteral("Найденные продукты (2)"));
    EXPECT_EQ(poisk2().currentRow(), 1);
    EXPECT_TRUE(DialogService::requests().isEmpty());

    // An empty but readable reply is not a failure: the old rows go, one blank row of seven cells
    // stays, and the count disappears from the caption.
    answer(StandIn::productSearchReply({}));
    DialogService::queue(DialogService::Answer::ok());
    search(QStringLiteral("творог"));
    EXPECT_EQ(messagesSince(0), QStringList{nothingFound});
    EXPECT_EQ(rows(), QList<QStringList>({QStringList(7)}));
    EXPECT_EQ(poisk2().cell(0, 0), QStringLiteral("Найденные продукты"));
}

TEST_F(OnlineSearchWindow, FailuresKeepTheRowsAndSayWhatTheUserCanDo)
{
    server.setProductSearchLines({tvorogLine});
    search(QStringLiteral("творог"));
    // The rows every failure below has to leave alone. The assert makes sure there is something to
    // lose.
    const QList<QStringList> before = rows();
    ASSERT_EQ(before.size(), 1);

    // The decoded reply is 64 bytes long. Cut to 31 or 40 bytes it no longer consists of whole
    // 16-byte blocks, while its Base64 form stays valid, so these cases get past the Base64 check
    // and fail later.
    const QByteArray whole = QByteArray::fromBase64(tvorogReply);
    const struct {
        const char *what;
        QByteArray body;
        int status;
        QStringList shown;
    } cases[] = {
        {"HTTP 500", "fail", 500, {}},
        {"not Base64", "AAEC*wQF", 200, {badReply}},
        {"31 bytes", whole.left(31).toBase64(), 200, {badReply}},
        {"40 bytes", whole.left(40).toBase64(), 200, {badReply}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype shownBefore = DialogService::requests().size();
        // The HTTP 500 case opens no dialog. An answer queued for it would stay in the queue and
        // be taken by a later dialog.
        if (!c.shown.isEmpty())
            DialogService::queue(DialogService::Answer::ok());
        answer(c.body, c.status);
        EXPECT_EQ(search(QStringLiteral("творог")).size(), 1);
        EXPECT_EQ(messagesSince(shownBefore), c.shown);
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(poisk2().cell(0, 0), QStringLiteral("Найденные продукты (1)"));
    }

    const qsizetype shownBefore = DialogService::requests().size();
    DialogService::queue(DialogService::Answer::ok());
    // With the listener closed the request gets no HTTP answer at all, which has its own message,
    // unlike the status 500 above. The listener is opened again at once for the rest of the test.
    server.closeListener(S::Product, true);
    search(QStringLiteral("творог"));
    server.reopenListener(S::Product, true);
    EXPECT_EQ(messagesSince(shownBefore),
              QStringList{QStringLiteral("Ошибка обращения к онлайн базе")});
    EXPECT_EQ(rows(), before);

    // The token is looked up when the search runs, so clearing it now is enough to stop the
    // request.
    state().searchToken.clear();
    EXPECT_TRUE(search(QStringLiteral("творог")).isEmpty()) << "no token, no request";
    EXPECT_EQ(rows(), before);
}

TEST_F(OnlineSearchWindow, PickAddsTheProductRatesItAndChoosesItForTheMeal)
{
    StringGrid &userBase = *form1()->products->StringGrid4;
    // Puts a product of the user's own in the base and saves it, to show that the pick appends to
    // the file and does not replace it.
    userBase.setCell(0, 1, QStringLiteral("Гречка"));
    userBase.setCell(4, 1, QStringLiteral("313"));
    ASSERT_TRUE(form1()->products->sBitBtn6Click());
    const QStringList before = userBaseLines();
    server.setProductSearchLines({QStringLiteral("Кефир 1%;3;1;4;40;12;15"), tvorogLine});
    showPage();
    search(QStringLiteral("творог"));
    // The search itself is dropped from the record, so the first request seen after the click is
    // the rating.
    server.clearRequests();

    DialogService::queue(DialogService::Answer::ok());
    // The second product is picked, so a pick that took the first or the current row would be
    // noticed.
    clickRow(2);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().first().kind, DialogService::Kind::OkCancel);
    EXPECT_EQ(DialogService::requests().first().text,
              QStringLiteral("Чтобы использовать данный продукт его нужно добавить в базу.\n"
                             "Добавить \"Творог 5%\" в базу продуктов?"));
    // The rating may reach the server after the click has returned, so the test waits for it
    // instead of reading the record at once.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests().first().server, S::Product);
    EXPECT_EQ(server.requests().first().target, "/base/rate2.php?id=1&rate=77");

    // The values are saved as the grid shows them, 17,2 and 121, not as the server sent them. The
    // 77 is used for the rating and is not written.
    EXPECT_EQ(userBaseLines(),
              before + QStringList{QStringLiteral("Творог 5%;17,2;5,0;1,8;121;30;;;;;;;")});
    EXPECT_EQ(userBase.RowCount(), 3);
    // The pick has already written the file, so nothing is left to save.
    EXPECT_FALSE(state().userBaseModified);
    EXPECT_EQ(base()->Edit2->text(), QStringLiteral("Творог 5%"));
    // The key of the selection is the kcal text of the picked row, not its name.
    EXPECT_EQ(state().selectionKey, QStringLiteral("121"));
    EXPECT_DOUBLE_EQ(state().per100Protein, 17.2);
    EXPECT_DOUBLE_EQ(state().per100Kcal, 121);
    EXPECT_TRUE(entry()->sComboBox12->isEnabled());
    EXPECT_TRUE(entry()->gram1->isEnabled());
    EXPECT_EQ(entry()->bel1->text(), QStringLiteral("17,2")) << "the portion of 100 g";
    EXPECT_TRUE(base()->pc2->isHidden());
    // The panel goes back to its first page as it closes, so the next opening does not start on
    // the online page.
    EXPECT_EQ(base()->pc2->currentIndex(), 0);
    EXPECT_TRUE(entry()->gram1->hasFocus());
}

TEST_F(OnlineSearchWindow, OfflineThePickSendsNoRatingAndCancelChangesNothing)
{
    server.setProductSearchLines({tvorogLine});
    showPage();
    search(QStringLiteral("творог"));
    server.clearRequests();

    // Cancel comes first, on a clean state, so each check below shows that nothing was written,
    // chosen or closed. The same row is then clicked again, which needs the grid to be unchanged
    // as well.
    DialogService::queue(DialogService::Answer::cancel());
    clickRow(1);
    EXPECT_EQ(DialogService::requests().size(), 1);
    EXPECT_TRUE(userBaseLines().isEmpty());
    EXPECT_TRUE(base()->Edit2->text().isEmpty());
    EXPECT_TRUE(state().selectionKey.isEmpty());
    EXPECT_FALSE(base()->pc2->isHidden());
    EXPECT_EQ(base()->pc2->currentWidget(), online()->sTabSheet10);
    EXPECT_EQ(form1()->products->StringGrid4->cell(0, 1), QString());

    // Swapping the two images puts the program into its offline state. The pick must still work in
    // full and only leave out the rating.
    form1()->Image16->hide();
    form1()->Image17->show();
    DialogService::queue(DialogService::Answer::ok());
    clickRow(1);
    EXPECT_EQ(userBaseLines(), QStringList{QStringLiteral("Творог 5%;17,2;5,0;1,8;121;30;;;;;;;")});
    EXPECT_EQ(base()->Edit2->text(), QStringLiteral("Творог 5%"));
    EXPECT_EQ(state().selectionKey, QStringLiteral("121"));
    EXPECT_DOUBLE_EQ(state().per100Protein, 17.2);
    EXPECT_TRUE(base()->pc2->isHidden());
    EXPECT_TRUE(entry()->gram1->hasFocus());
    // That nothing is sent can only be seen by waiting, since a rating need not have arrived when
    // the click returns.
    EXPECT_FALSE(server.waitForRequests(1, 1000)) << "offline: no rating";
}

TEST_F(OnlineSearchWindow, AShortNamePickedAfterAnotherIsEatenWithItsOwnValues)
{
    // The second product differs from the first in each value, so anything left over from the
    // first pick shows up in the checks.
    server.setProductSearchLines({tvorogLine, QStringLiteral("ab;1;2;3;40;5;6")});
    showPage();
    search(QStringLiteral("творог"));
    DialogService::queue(DialogService::Answer::ok());
    clickRow(1);
    ASSERT_DOUBLE_EQ(state().per100Protein, 17.2);

    // The first pick has hidden the panel. The rows are still there, so no second search is
    // needed.
    showPage();
    DialogService::queue(DialogService::Answer::ok());
    clickRow(2);
    EXPECT_EQ(base()->Edit2->text(), QStringLiteral("ab"));
    EXPECT_EQ(state().selectionKey, QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(state().per100Protein, 1);
    EXPECT_DOUBLE_EQ(state().per100Kcal, 40);
    // From "ab;1;2;3;40;5;6" the index is the last field, 6. The 5 before it is the rating number
    // and must not end up here.
    EXPECT_EQ(state().chosenGi, QStringLiteral("6"));
    EXPECT_EQ(entry()->bel1->text(), QStringLiteral("1"));

    QTest::mouseClick(entry()->add_item, Qt::LeftButton);
    // Columns 1 to 7 of the meal row: name, grams, protein, fat, carbohydrates, kcal, index. The
    // 100 is the portion set by the pick, so the values equal those per 100 g.
    const StringGrid &sg = *form1()->meals->sg;
    EXPECT_EQ(sg.row(1).mid(1, 7), cells({u"ab", u"100", u"1", u"2", u"3", u"40", u"6"}));
}

TEST_F(OnlineSearchWindow, HeaderClicksSortNamesAsTextAndNumbersAsNumbers)
{
    // By character code the small letter of "альфа" would come after both capitals, so its first
    // place shows that case is ignored. As text, 90, 9, 100 would be the descending order, so 100,
    // 90, 9 shows a comparison by number.
    server.setProductSearchLines({QStringLiteral("Бета;1;1;1;90;1;1"),
                                  QStringLiteral("альфа;1;1;1;100;1;1"),
                                  QStringLiteral("Гамма;1;1;1;9;1;1")});
    showPage();
    search(QStringLiteral("abc"));
    const auto column = [this](int col) {
        QStringList out;
        for (int r = 1; r < poisk2().RowCount(); ++r)
            out << poisk2().cell(col, r);
        return out;
    };
    // The direction is one flag for all columns: false sorts upwards, true downwards, and each
    // click flips it. That is why the first click on column 4 sorts downwards, after the click on
    // column 0 has set the flag.
    state().sortToggle = false;
    clickHeader(0);
    EXPECT_EQ(column(0), cells({u"альфа", u"Бета", u"Гамма"}));
    EXPECT_TRUE(state().sortToggle);
    clickHeader(4);
    EXPECT_EQ(column(4), cells({u"100", u"90", u"9"})) << "as numbers, descending";
    EXPECT_FALSE(state().sortToggle);
    clickHeader(4);
    EXPECT_EQ(column(4), cells({u"9", u"90", u"100"}));
    EXPECT_TRUE(DialogService::requests().isEmpty()) << "a header click picks nothing";
}

TEST_F(OnlineSearchWindow, WheelMovesTheOnlineRowsWhileTheirPageIsShown)
{
    QList<QStringList> five;
    for (int i = 0; i < 5; ++i)
        five.append({QStringLiteral("п%1").arg(i)});
    showPage();
    poisk2().setDataRows(five);
    // Starts at row 3 of 5 with the focus outside the grid, the situation in which the window
    // passes wheel turns on to the rows.
    poisk2().setCurrent(0, 3);
    entry()->gram1->setFocus();

    QList<int> seen;
    for (int i = 0; i < 3; ++i) {
        wheel(-120);
        seen << poisk2().currentRow();
    }
    // Rows 4 and 5, then 5 again: the third notch stops at the last row instead of wrapping round.
    EXPECT_EQ(seen, QList<int>({4, 5, 5}));
    wheel(120);
    EXPECT_EQ(poisk2().currentRow(), 4);
    wheel(240);
    EXPECT_EQ(poisk2().currentRow(), 4) << "more than one notch away moves nothing";

    // With the grid focused the window must not move the row, or one notch would count twice.
    online()->poisk2View->setFocus();
    wheel(-120);
    EXPECT_EQ(poisk2().currentRow(), 4) << "the focused grid scrolls by itself";

    // The focus leaves the grid again, so the hidden online page is the one reason left for the
    // row to stay.
    entry()->gram1->setFocus();
    base()->pc2->setCurrentIndex(0);
    wheel(-120);
    EXPECT_EQ(poisk2().currentRow(), 4) << "page 0 shown";
}

TEST_F(OnlineSearchWindow, TheOnlineButtonSearchesTheBaseSearchText)
{
    server.setProductSearchLines({tvorogLine});
    // Focus first, then text, so that the base search runs as if the user had typed. It finds
    // nothing, and that is what brings up the panel with the online button.
    base()->Edit2->setFocus();
    base()->Edit2->setText(QStringLiteral("Творог Зернёный"));
    ASSERT_FALSE(base()->pc2->isHidden());
    ASSERT_FALSE(base()->sBitBtn18->isHidden()) << "nothing found in the bases";
    server.clearRequests();

    QTest::mouseClick(base()->sBitBtn18, Qt::LeftButton);
    EXPECT_EQ(base()->pc2->currentWidget(), online()->sTabSheet10);
    EXPECT_EQ(online()->sEdit32->text(), QStringLiteral("Творог Зернёный"));
    // The click changes the page, fills the edit and focuses it, and entering the page searches
    // too. A single request shows that these steps do not each start a search of their own.
    ASSERT_EQ(server.requests().size(), 1) << "searched once";
    EXPECT_EQ(server.requests().first().queryValue(QStringLiteral("produkt")),
              QStringLiteral("творог зернёный"));
    EXPECT_EQ(rows().size(), 1);
    EXPECT_TRUE(online()->sEdit32->hasFocus());

    // Coming back from another control of the window is entering the page again.
    entry()->gram1->setFocus();
    server.clearRequests();
    online()->sEdit32->setFocus();
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(OnlineSearchWindow, KeysOfTheQueryEdit)
{
    server.setProductSearchLines({QStringLiteral("a;1;1;1;1;1;1"), QStringLiteral("b;1;1;1;1;1;1"),
                                  QStringLiteral("c;1;1;1;1;1;1")});
    showPage();
    QLineEdit *edit = online()->sEdit32;
    edit->setFocus();
    edit->setText(QStringLiteral("abc"));
    // Focusing the edit can start a search by itself, so counting begins after it.
    server.clearRequests();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(server.requests().size(), 1) << "Enter searches";
    EXPECT_EQ(poisk2().currentRow(), 1);

    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                            Qt::Key_Up,   Qt::Key_Up,   Qt::Key_Up};
    QList<int> seen;
    for (Qt::Key key : keys) {
        QTest::keyClick(edit, key);
        seen << poisk2().currentRow();
    }
    // From row 1, three times down gives 2, 3, 3 and three times up gives 2, 1, 1. The selection
    // stops at both ends and does not reach the caption row.
    EXPECT_EQ(seen, QList<int>({2, 3, 3, 2, 1, 1}));
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));

    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(base()->pc2->isHidden());
}

TEST_F(OnlineSearchWindow, TheWebSearchOpensTheTypedTextWithCalories)
{
    QPushButton *google = online()->sBitBtn9;
    EXPECT_EQ(google->toolTip(),
              QStringLiteral("Если не находит в базе можно поискать в интернете"));
    google->click();
    EXPECT_TRUE(ShellOpen::recorded().isEmpty()) << "no text, nothing opened";

    // The address of the web search is read from the program's stored settings, so the test can
    // set its own before the click.
    ProgramKey().writeString(QStringLiteral("websearchurl"), QStringLiteral("https://find.test/s"));
    online()->sEdit32->setText(QStringLiteral("сыр & мёд"));
    google->click();
    ASSERT_EQ(ShellOpen::recorded().size(), 1);
    // The typed & is sent as %26, since a bare one would end the q parameter, and the typed blanks
    // are %20. The plus sign separates the typed text from the word the program adds.
    EXPECT_EQ(ShellOpen::recorded().first().toString(QUrl::FullyEncoded),
              QStringLiteral("https://find.test/s?newwindow=1&q=%D1%81%D1%8B%D1%80%20%26%20%D0%BC"
                             "%D1%91%D0%B4+%D0%BA%D0%B0%D0%BB%D0%BE%D1%80%D0%B8%D0%B9%D0%BD%D0%BE"
                             "%D1%81%D1%82%D1%8C"));
}
