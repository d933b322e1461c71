/*
 * Follows user products through the products page: adding them from the panel with a report to the
 * server, favourites, the find edit, and import and export of the user base file. Adding runs in a
 * fixed order: the name is checked against both bases, empty nutrients are confirmed, the report
 * is sent, and only then does the row reach the grid. The file changes on saving or importing. A
 * StandIn server records the requests, so a test queues its replies and dialog answers before the
 * click that needs them.
 */
#include "nutrition/ProductsPage.h"

#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/NewProductPanel.h"
#include "nutrition/core/FoodBase.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"
#include "tests/support/net/StandIn.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using S = ServerEndpoints::Server;

// The status code or the client's error text is appended to this, so the tests compare the rest
// separately.
const QString serverError = QStringLiteral("Ошибка получения данных с сервера. ");
const QString taken =
    QStringLiteral("Такое название продукта уже используется в общей или пользовательской базе,\n"
                   "измените название нового продукта и попробуйте снова.");

// Gives general products the same figures, since these tests tell them apart by name alone; cell 5
// stays empty.
QStringList generalRow(const QString &name)
{
    QStringList row(FoodBase::generalColumns);
    row[0] = name;
    row[1] = QStringLiteral("3");
    row[2] = QStringLiteral("3,2");
    row[3] = QStringLiteral("4,7");
    row[4] = QStringLiteral("58");
    return row;
}

// A line as the user base file holds it, with its empty fields and closing semicolon. The tests
// compare file contents exactly, so the number of semicolons matters. The protein can be changed
// to make a line that does not load.
QString userLine(const QString &name, const QString &protein = QStringLiteral("1"))
{
    return name + u';' + protein + QStringLiteral(";2;3;34;;0;;;;;;");
}

// Each test gets its own profile folder and server. The general base holds only "Молоко", the name
// that the duplicate and favourites tests rely on.
class NewProducts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Proxy settings from the environment could divert the requests from the test server, so
        // they are removed in both spellings.
        for (const char *name :
             {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            qunsetenv(name);
        h.openProfile(QStringLiteral("Анна"), QDate(2026, 12, 16));
        ProgramKey key;
        server.configure(key);
        h.form1()->profile->sEdit4->setText(QStringLiteral("Анна"));
        page()->StringGrid1->setDataRows({generalRow(QStringLiteral("Молоко"))});
        h.form1()->show();
        QApplication::setActiveWindow(h.form1());
        h.form1()->sPageControl1->setCurrentWidget(page());
    }

    ProductsPage *page() const { return h.form1()->products; }
    NewProductPanel *panel() const { return page()->newProduct; }
    StringGrid &user() const { return *page()->StringGrid4; }
    AppState &state() const { return h.form1()->state(); }
    QString userBaseFile() const { return h.dataRoot() + QStringLiteral("userbase.csv"); }
    QString favouritesFile() const { return h.dataRoot() + QStringLiteral("Анна/favorit.ini"); }

    // The order matters: setting the protein recomputes the energy, so the energy is written after
    // it. The last argument is the weight that the figures refer to, and the panel converts them
    // to 100 g.
    void fill(const QString &name, const QString &protein, const QString &kcal,
              const QString &grams)
    {
        panel()->Edit5->setText(name);
        panel()->edit6->setText(protein);
        panel()->edit9->setText(kcal);
        panel()->edt1->setText(grams);
    }

    // Other requests may reach the server as well, so only those to the report script are counted.
    QList<StandIn::Request> reports() const
    {
        QList<StandIn::Request> found;
        for (const StandIn::Request &r : server.requests()) {
            if (r.path == u"add_prod.php")
                found.append(r);
        }
        return found;
    }

    // Queues one reply for one report. It has to be called before the click, and the delay keeps
    // the panel waiting for as long as a test needs.
    void answer(int status, int delayMs = 0)
    {
        StandIn::Reply reply;
        reply.status = status;
        reply.body = "OK";
        reply.delayMs = delayMs;
        server.queueReply(S::Product, QStringLiteral("add_prod.php"), reply);
    }

    Harness h;
    StandIn server;
};

// Covers the successful path twice: the report, the new row, the emptied panel, and finally both
// products in the saved file.
TEST_F(NewProducts, AddedProductIsReportedAppendedAndThePanelReset)
{
    answer(200);
    page()->BaseDisplay->setCurrentIndex(1);        // only dishes with a recipe
    panel()->sedit9->setText(QStringLiteral("40")); // before the energy: it recomputes it
    // The characters &, # and + have a meaning in a query string, so the name arrives whole only
    // if it is encoded.
    fill(QStringLiteral("Суп & хлеб #1+"), QStringLiteral("12"), QStringLiteral("208,5"),
         QStringLiteral("50"));
    panel()->button1->click();

    const QList<StandIn::Request> sent = reports();
    ASSERT_EQ(sent.size(), 1);
    // The figures for 50 g are doubled to give those for 100 g: 12 becomes 24 and 208,5 becomes
    // 417. The 40 from sedit9 does not depend on weight and stays. The list also fixes the order
    // of the parameters.
    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("name"), QStringLiteral("Суп & хлеб #1+")},
        {QStringLiteral("bel"), QStringLiteral("24")},
        {QStringLiteral("jir"), QStringLiteral("0")},
        {QStringLiteral("ugl"), QStringLiteral("0")},
        {QStringLiteral("kk"), QStringLiteral("417")},
        {QStringLiteral("gi"), QStringLiteral("40")},
        {QStringLiteral("im"), QStringLiteral("460")},
        {QStringLiteral("profile"), QStringLiteral("Анна")}};
    EXPECT_EQ(sent.at(0).query, expected);
    EXPECT_TRUE(sent.at(0).https);
    EXPECT_EQ(sent.at(0).method, "GET");

    EXPECT_EQ(user().row(1).mid(0, 9),
              QStringList({QStringLiteral("Суп & хлеб #1+"), QStringLiteral("24"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("417"),
                           QStringLiteral("40"), QString(), QString(), QStringLiteral("0")}));
    EXPECT_TRUE(state().userBaseModified);
    // The new product has no recipe, so the filter chosen at the start hides it; a visible row
    // would mean that the filter was not applied again. View row 0 is grid row 1.
    EXPECT_TRUE(page()->StringGrid4View->isRowHidden(0)) << "the display filter ran";
    EXPECT_EQ(panel()->Edit5->text(), QString());
    for (QLineEdit *edit : {panel()->edit6, panel()->Edit7, panel()->Edit8, panel()->edit9})
        EXPECT_EQ(edit->text(), QStringLiteral("0"));
    EXPECT_EQ(panel()->sedit9->text(), QString());
    EXPECT_EQ(panel()->edt1->text(), QStringLiteral("50")) << "the weight stays";
    EXPECT_FALSE(panel()->button1->isEnabled());

    // The second product goes below the first.
    answer(200);
    fill(QStringLiteral("Сырники"), QStringLiteral("12"), QStringLiteral("62,25"),
         QStringLiteral("50"));
    // Fat and carbohydrates change the energy computed by the panel, so the energy is entered once
    // more after them.
    panel()->Edit7->setText(QStringLiteral("1,025"));
    panel()->Edit8->setText(QStringLiteral("3,125"));
    panel()->edit9->setText(QStringLiteral("62,25"));
    panel()->button1->click();
    // The first product took the place of the empty row and the second added one: header and two
    // products.
    ASSERT_EQ(user().RowCount(), 3);
    ASSERT_TRUE(page()->sBitBtn6Click());
    // The second product shows how halves are treated: 1,025 doubles to 2,05 and is stored as 2,
    // 3,125 to 6,25 and as 6,2, and 62,25 to 124,5 and as 124. None of them is rounded up.
    EXPECT_EQ(TextFile::loadReadOnly(userBaseFile()).value_or(QStringList()),
              QStringList({QStringLiteral("Суп & хлеб #1+;24;0;0;417;40;0;;;;;;"),
                           QStringLiteral("Сырники;24;2;6,2;124;;0;;;;;;")}));
}

// Tells two failures apart. A server that answers with an error status has refused the product, so
// nothing is added. If no connection is possible the error is shown, but the product still goes
// into the user's base.
TEST_F(NewProducts, ServerRefusalAddsNothingAndAFailedConnectionStillAdds)
{
    answer(500);
    fill(QStringLiteral("Сырники"), QStringLiteral("12"), QStringLiteral("200"),
         QStringLiteral("100"));
    DialogService::queue(DialogService::Answer::ok());
    panel()->button1->click();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, serverError + QStringLiteral("500"));
    // The row below the header is still the empty one, and the panel keeps its contents so that
    // the user can try again.
    EXPECT_EQ(user().cell(0, 1), QString());
    EXPECT_FALSE(state().userBaseModified);
    EXPECT_EQ(panel()->Edit5->text(), QStringLiteral("Сырники")) << "the panel keeps the product";
    EXPECT_TRUE(panel()->button1->isEnabled());

    // From here on nobody accepts the connection, so the same click now fails without any HTTP
    // status.
    server.closeListener(S::Product, true);
    DialogService::queue(DialogService::Answer::ok());
    panel()->button1->click();
    ASSERT_EQ(DialogService::requests().size(), 2);
    const QString shown = DialogService::requests().at(1).text;
    EXPECT_TRUE(shown.startsWith(serverError)) << shown.toStdString();
    EXPECT_GT(shown.size(), serverError.size()) << "the client's error text follows";
    EXPECT_FALSE(shown.contains(QStringLiteral("add_prod"))) << "never the address";
    EXPECT_EQ(user().cell(0, 1), QStringLiteral("Сырники"));
    EXPECT_TRUE(state().userBaseModified);
}

// The report is awaited in an event loop, so the user can still type and click meanwhile; none of
// that may send or add the product twice.
TEST_F(NewProducts, ASecondClickDuringTheReportDoesNothing)
{
    answer(200, 400);
    fill(QStringLiteral("Сырники"), QStringLiteral("12"), QStringLiteral("200"),
         QStringLiteral("100"));
    bool disabledMeanwhile = false;
    // Fires 100 ms into the 400 ms wait, inside the click below. The handler is also called
    // directly, because click() on a disabled button does nothing and would not test the handler's
    // own protection.
    QTimer::singleShot(100, panel(), [&] {
        disabledMeanwhile = !panel()->button1->isEnabled();
        panel()->Edit5->setText(QStringLiteral("Сырники!")); // typing must not enable it
        panel()->button1->click();
        panel()->button1Click();
    });
    panel()->button1->click();
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_EQ(reports().size(), 1);
    EXPECT_EQ(user().RowCount(), 2);
    // The row carries the name from the moment of the click, not the one typed during the wait.
    EXPECT_EQ(user().cell(0, 1), QStringLiteral("Сырники"));
}

// Both checks come before the report, so a rejected product leaves no request on the server and no
// row in the grid.
TEST_F(NewProducts, DuplicatesAndEmptyNutrientsSendNothing)
{
    QStringList ownRow(FoodBase::userColumns);
    ownRow[0] = QStringLiteral("Кефир");
    user().setDataRows({ownRow});
    // The comparison ignores case and surrounding spaces and covers both bases: the first two
    // names meet "Молоко" in the general one, the third "Кефир" in the user's.
    for (const char *name : {"молоко", " Молоко", "КЕФИР"}) {
        SCOPED_TRACE(name);
        fill(QString::fromUtf8(name), QStringLiteral("3"), QStringLiteral("50"),
             QStringLiteral("100"));
        DialogService::queue(DialogService::Answer::ok());
        panel()->button1->click();
        EXPECT_EQ(DialogService::requests().last().text, taken);
        EXPECT_EQ(user().RowCount(), 2);
    }

    // Here the name is free but the protein is empty, which leads to a question. Cancel stops the
    // adding, though the empty edit has already been set to 0.
    fill(QStringLiteral("Вода газированная"), QString(), QStringLiteral("0"),
         QStringLiteral("100"));
    DialogService::queue(DialogService::Answer::cancel());
    panel()->button1->click();
    EXPECT_EQ(
        DialogService::requests().last().text,
        QStringLiteral("Вы уверены что хотите добавить продукт с незаполнеными параметрами?"));
    EXPECT_EQ(DialogService::requests().last().kind, DialogService::Kind::YesNo);
    EXPECT_EQ(panel()->edit6->text(), QStringLiteral("0")) << "an empty edit becomes 0";
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_EQ(user().RowCount(), 2);
}

// Four actions change the favourites: one on the general grid, one on the user grid and two on the
// search results. Names are compared without case, and the spelling already in the list is kept.
TEST_F(NewProducts, FavouritesAreKeptOnceAndTheFileIsWrittenEveryTime)
{
    QStringList ownRow(FoodBase::userColumns);
    ownRow[0] = QStringLiteral("Кефир");
    user().setDataRows({ownRow});
    state().favourites = {QStringLiteral("молоко")};

    page()->StringGrid1->setCurrent(0, 1);
    page()->N47->trigger();
    EXPECT_EQ(state().favourites, QStringList{QStringLiteral("молоко")});
    EXPECT_EQ(readBytes(favouritesFile()), crlfText({QStringLiteral("молоко")}))
        << "written also when nothing changed";

    // "Кефир" is new, so it is appended after the existing entry.
    page()->StringGrid4->setCurrent(0, 1);
    page()->N56->trigger();
    EXPECT_EQ(readBytes(favouritesFile()),
              crlfText({QStringLiteral("молоко"), QStringLiteral("Кефир")}));

    // The search results: L2 and N55 share the same rules.
    FoodSearch *search = h.form1()->meals->search;
    search->poisk->setDataRows({{QStringLiteral("Молоко")}, {QStringLiteral("Кефир")}});
    search->poiskView->setCurrentIndex(search->poiskView->model()->index(0, 0));
    // The file is removed first, so its return proves that the action wrote it although the list
    // did not change.
    QFile::remove(favouritesFile());
    search->L2->trigger();
    EXPECT_EQ(state().favourites, QStringList({QStringLiteral("молоко"), QStringLiteral("Кефир")}));
    EXPECT_TRUE(QFileInfo::exists(favouritesFile()));

    // The selected "Молоко" removes the favourite written as "молоко", and its row disappears from
    // the results too.
    search->N55->trigger();
    EXPECT_EQ(state().favourites, QStringList{QStringLiteral("Кефир")});
    EXPECT_EQ(search->poisk->cell(0, 1), QStringLiteral("Кефир")) << "the row is gone";
    EXPECT_EQ(readBytes(favouritesFile()), crlfText({QStringLiteral("Кефир")}));
}

// Typing selects the first hit, and Enter or the button then steps through the others.
TEST_F(NewProducts, FindSelectsEachHitInTurn)
{
    page()->StringGrid1->setDataRows(
        {generalRow(QStringLiteral("Абрикос")), generalRow(QStringLiteral("Рис белый")),
         generalRow(QStringLiteral("Рис бурый")), generalRow(QStringLiteral("Рис дикий")),
         generalRow(QStringLiteral("Ризотто")), generalRow(QStringLiteral("Ёрш"))});
    StringGrid &general = *page()->StringGrid1;
    EXPECT_EQ(page()->sedit5->placeholderText(), QStringLiteral("Найти..."));
    // The hint is put in as real text, which the edit has to recognise and clear when it gets the
    // focus; otherwise the hint itself would be searched for.
    page()->sedit5->setText(QStringLiteral("Найти..."));
    page()->sedit5->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->sedit5->hasFocus(); }, 2000));
    EXPECT_EQ(page()->sedit5->text(), QString()) << "entering empties the placeholder text";

    typeText(page()->sedit5, QStringLiteral("рис"));
    EXPECT_EQ(general.cell(0, general.currentRow()), QStringLiteral("Рис белый"));
    // The hits are rows 2, 3 and 4. Typing selected row 2, so Enter gives 3 and 4, stays on 4
    // once, and then goes on with 3 rather than with the first hit.
    const QStringList presses = {QStringLiteral("Рис бурый"), QStringLiteral("Рис дикий"),
                                 QStringLiteral("Рис дикий"), QStringLiteral("Рис бурый")};
    for (const QString &expected : presses) {
        QTest::keyClick(page()->sedit5, Qt::Key_Return);
        EXPECT_EQ(general.cell(0, general.currentRow()), expected);
    }
    // The button continues from where Enter stopped instead of starting anew.
    QTest::mouseClick(page()->sBitBtn2, Qt::LeftButton);
    EXPECT_EQ(general.cell(0, general.currentRow()), QStringLiteral("Рис дикий"));

    page()->sedit5->clear();
    // An empty text puts the selection back on the first product.
    EXPECT_EQ(general.currentRow(), 1);
    typeText(page()->sedit5, QStringLiteral("Е"));
    EXPECT_EQ(general.cell(0, general.currentRow()), QStringLiteral("Абрикос"))
        << "no name begins with е";
    page()->sedit5->setText(QStringLiteral("Ё"));
    EXPECT_EQ(general.currentRow(), 1) << "ё reads as е: still no hit";
    // The box belongs to the new product panel but governs this search too: "ДИК" is now found
    // inside a name, whatever its case.
    panel()->sCheckBox1->setChecked(true);
    page()->sedit5->setText(QStringLiteral("ДИК"));
    EXPECT_EQ(general.cell(0, general.currentRow()), QStringLiteral("Рис дикий"));
}

// An import rewrites the user base from what was loaded, so after a failed read it must stop, or
// the unread products would be lost.
TEST_F(NewProducts, AnImportNeverReplacesAUserBaseThatCouldNotBeRead)
{
    // A folder in the file's place cannot be read; the import would write the file afresh.
    QDir().mkpath(userBaseFile());
    // The failed load shows a message of its own. Together with the file choice and the import's
    // message that makes the three requests counted below.
    DialogService::queue(DialogService::Answer::ok());
    page()->loadbase();
    const QString file = h.root() + QStringLiteral("/import.csv");
    writeBytes(file, crlfText({userLine(QStringLiteral("C"))}));
    DialogService::queue(DialogService::Answer::file(file));
    DialogService::queue(DialogService::Answer::ok());
    page()->L1->trigger();
    ASSERT_EQ(DialogService::requests().size(), 3);
    EXPECT_EQ(
        DialogService::requests().at(2).text,
        QStringLiteral("Файл \"userbase.csv\" не удалось прочитать, изменения не сохранены."));
    // The folder is still there, so the import did not replace it with a file.
    EXPECT_TRUE(QFileInfo(userBaseFile()).isDir());
}

// Runs several imports in a row on the same base, each with other lines in the file, and compares
// the message, the grid and the stored file.
TEST_F(NewProducts, ImportAddsTheNewLinesOnceAndSkipsWhatDoesNotLoad)
{
    writeBytes(userBaseFile(),
               crlfText({userLine(QStringLiteral("A")), userLine(QStringLiteral("B"))}));
    page()->loadbase();
    const QString file = h.root() + QStringLiteral("/import.csv");
    writeBytes(file, crlfText({userLine(QStringLiteral("b")), userLine(QStringLiteral("C")),
                               userLine(QStringLiteral("D"))}));
    // Queues the two answers an import needs, first the file to read and then the closing message,
    // and returns the text of that message.
    const auto import = [&](const QString &path) {
        DialogService::queue(DialogService::Answer::file(path));
        DialogService::queue(DialogService::Answer::ok());
        page()->L1->trigger();
        return DialogService::requests().last().text;
    };
    // "b" is already there as "B", so only two of the three lines are new.
    EXPECT_EQ(import(file), QStringLiteral("База пополнена на 2 записей."));
    EXPECT_EQ(DialogService::requests().at(0).filter,
              QStringLiteral("Файлы базы программы (*.csv)"));
    // The existing lines come first and unchanged; the new ones follow in the order of the
    // imported file.
    const QStringList merged = {userLine(QStringLiteral("A")), userLine(QStringLiteral("B")),
                                userLine(QStringLiteral("C")), userLine(QStringLiteral("D"))};
    EXPECT_EQ(readBytes(userBaseFile()), crlfText(merged));
    EXPECT_EQ(column(user(), 0), QStringList({QStringLiteral("A"), QStringLiteral("B"),
                                              QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_FALSE(QFileInfo::exists(h.dataRoot() + QStringLiteral("copy_userbase.csv")));
    EXPECT_EQ(import(file), QStringLiteral("База пополнена на 0 записей."));

    // The file format uses a decimal comma, so the protein "2.5" keeps this line out of the grid.
    // It is reported as skipped and not as added.
    writeBytes(file, crlfText({userLine(QStringLiteral("E"), QStringLiteral("2.5"))}));
    EXPECT_EQ(import(file), QStringLiteral("База пополнена на 0 записей.\nПропущено строк: 1"));
    // The grid still has its header and four products, while the file now has five lines.
    EXPECT_EQ(user().RowCount(), 5);
    EXPECT_EQ(TextFile::loadReadOnly(userBaseFile()).value_or(QStringList()).size(), 5)
        << "kept in the file";

    // Unsaved edits are saved first, or the refill would drop them.
    user().setCell(1, 1, QStringLiteral("7"));
    // The cell is changed behind the page's back, so the flag that announces unsaved edits is set
    // by hand.
    state().userBaseModified = true;
    writeBytes(file, crlfText({userLine(QStringLiteral("F"))}));
    EXPECT_EQ(import(file), QStringLiteral("База пополнена на 1 записей."));
    // The import fills the grid again from the file, so the 7 survives only because it was written
    // there first.
    EXPECT_EQ(user().cell(1, 1), QStringLiteral("7"));
    EXPECT_FALSE(state().userBaseModified);
}

// Export copies the stored file and does not write the grid out again, so lines that are no valid
// product come through as well.
TEST_F(NewProducts, ExportCopiesTheFileByteForByte)
{
    const QString target = h.root() + QStringLiteral("/out/base.csv");
    QDir().mkpath(h.root() + QStringLiteral("/out"));
    page()->N13->trigger();
    EXPECT_TRUE(DialogService::requests().isEmpty()) << "nothing without \"userbase.csv\"";

    // The second line is too short for a product; a rebuilt file would not reproduce it.
    const QByteArray bytes = crlfText({userLine(QStringLiteral("Квас")), QStringLiteral("x;y;")});
    writeBytes(userBaseFile(), bytes);
    DialogService::queue(DialogService::Answer::file(target));
    // Accepting the question opens the exported file. ShellOpen records the address, which the
    // test compares with the target.
    DialogService::queue(DialogService::Answer::ok());
    page()->sBitBtn23->click();
    ASSERT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(DialogService::requests().at(0).startPath, QStringLiteral("userbase.csv"));
    EXPECT_EQ(DialogService::requests().at(1).text,
              QStringLiteral("Экспорт завершен, открыть файл?"));
    EXPECT_EQ(readBytes(target), bytes);
    ASSERT_EQ(ShellOpen::recorded().size(), 1);
    EXPECT_EQ(ShellOpen::recorded().at(0).toLocalFile(), target);

    // Choosing the base itself as the target ends the export after the file dialog, so only one
    // more request is added and the file keeps its contents.
    DialogService::queue(DialogService::Answer::file(userBaseFile()));
    page()->N13->trigger();
    EXPECT_EQ(DialogService::requests().size(), 3) << "no copy onto itself, no question";
    EXPECT_EQ(readBytes(userBaseFile()), bytes);
}

// The button on the meals search and the menu action must both lead to the products page with the
// name edit ready for typing.
TEST_F(NewProducts, TheSearchButtonAndN9OpenThePanel)
{
    for (const bool fromSearch : {true, false}) {
        SCOPED_TRACE(fromSearch);
        // Starts each round on another page, otherwise the second opener would find the right page
        // already open and prove nothing.
        h.form1()->sPageControl1->setCurrentIndex(1);
        if (fromSearch)
            h.form1()->meals->search->sBitBtn7->click();
        else
            h.form1()->N9->trigger();
        EXPECT_EQ(h.form1()->sPageControl1->currentIndex(), 3);
        // The focus may arrive only after pending events have run, so the test waits for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel()->Edit5->hasFocus(); }, 2000));
    }
}

// Repeats the second product of the first test with real keys and clicks, up to the save button.
TEST_F(NewProducts, TypedProductReachesTheFileAfterSave)
{
    answer(200);
    QTest::mouseClick(panel()->Edit5, Qt::LeftButton);
    typeText(panel()->Edit5, QStringLiteral("Сырники"));
    // The energy comes after the nutrients, since typing those recomputes it. The fat is typed
    // with a point, which the edit turns into a comma.
    for (auto [edit, text] : {std::pair{panel()->edit6, "12"}, std::pair{panel()->Edit7, "1.025"},
                              std::pair{panel()->Edit8, "3,125"},
                              std::pair{panel()->edit9, "62,25"}, std::pair{panel()->edt1, "50"}}) {
        QTest::mouseClick(edit, Qt::LeftButton);
        // Selects the old text, so that the typed number replaces it instead of being added to it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    QTest::mouseClick(panel()->button1, Qt::LeftButton);
    QTest::mouseClick(page()->sBitBtn6, Qt::LeftButton);
    // With 50 g entered the figures double: 12 to 24, 1,025 to 2, 3,125 to 6,2 and 62,25 to 124,
    // as when they were set directly.
    EXPECT_EQ(TextFile::loadReadOnly(userBaseFile()).value_or(QStringList()),
              QStringList{QStringLiteral("Сырники;24;2;6,2;124;;0;;;;;;")});
    EXPECT_EQ(reports().size(), 1);
}

} // namespace
