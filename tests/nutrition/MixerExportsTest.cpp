/*
 * Composes a small dish in the mixer window by clicks and typing, then sends it out as forum text,
 * plain text, CSV, print and screenshot. Dialogs are answered through DialogService: answers are
 * queued in the order the dialogs will appear, before the click that raises them, and the requests
 * are checked afterwards. Files the program would open are noted by ShellOpen. The clipboard
 * starts with a known text, so a test can tell a copy from none. Exports only read the dish, which
 * the first test checks by comparing the grid before and after.
 */
#include "nutrition/MixerExports.h"

#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/TForm10.h"
#include "nutrition/WeightSpinEdit.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/MixerDish.h"
#include "shell/TForm1.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString site = u"https://site.example/"_s;

// The figures are for 100 g: 50 g of a product with 90 kcal adds 45 to the dish.
QStringList product(const QString &name, const QString &p, const QString &f, const QString &c,
                    const QString &kcal)
{
    QStringList row(FoodBase::generalColumns);
    row[0] = name;
    row[1] = p;
    row[2] = f;
    row[3] = c;
    row[4] = kcal;
    return row;
}

class MixerExporting : public ::testing::Test
{
protected:
    // The site address is stored before a test can build the forum text, which ends with a link to
    // it. Recording starts before a test can agree to open an exported file.
    void SetUp() override
    {
        ProgramKey().writeString(u"siteurl"_s, site);
        h.openProfile(u"Анна"_s, QDate(2024, 3, 7));
        h.form1()->products->StringGrid1->setDataRows(
            {product(u"Рис"_s, u"10"_s, u"5"_s, u"20"_s, u"165"_s),
             product(u"Сок"_s, u"2"_s, u"0"_s, u"20"_s, u"90"_s)});
        h.form1()->show();
        ShellOpen::startRecording();
        QGuiApplication::clipboard()->setText(u"прежний текст"_s);
    }

    // The recorder and the clipboard are shared by the whole process and would carry over into the
    // next test.
    void TearDown() override
    {
        ShellOpen::stopRecording();
        QGuiApplication::clipboard()->clear();
    }

    TForm10 *mixer() const { return h.forms().form10; }
    StringGrid &sg() const { return *mixer()->sg; }
    ProfileSettings &settings() const { return h.form1()->state().settings; }
    QString target(const QString &name) const { return h.root() + u'/' + name; }

    // The button that opens the mixer sits on the products page, so that tab has to be current
    // before the click. Activating the mixer at the end lets its fields take the keyboard focus.
    void openMixer() const
    {
        ProductsPage *products = h.form1()->products;
        h.form1()->sPageControl1->setCurrentWidget(products);
        QTest::mouseClick(products->sBitBtn10, Qt::LeftButton);
        ASSERT_TRUE(mixer()->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mixer()));
        QApplication::setActiveWindow(mixer());
    }

    // selectAll() makes the typed digits replace the weight already there; without it they would
    // be joined to it. The button is checked before the click because a disabled one ignores the
    // mouse.
    void add(const QString &name, const QString &grams) const
    {
        mixer()->Edit2->setText(name);
        mixer()->gram1->edit()->selectAll();
        QTest::keyClicks(mixer()->gram1->edit(), grams);
        ASSERT_TRUE(mixer()->add_item->isEnabled()) << name.toStdString();
        QTest::mouseClick(mixer()->add_item, Qt::LeftButton);
    }

    // Рис 100 g and Сок 50 g, 50 g lost in cooking, named "Суп" with the note "вкусно".
    void composeSoup() const
    {
        // Рис gives 10/5/20 and 165 kcal, half a portion of Сок gives 1/0/10 and 45: together 150
        // g with 11/5/30 and 210. Losing 50 g leaves 100 g, so the figures for 100 g equal the
        // sums and Edit9 reads 210.
        openMixer();
        add(u"Рис"_s, u"100"_s);
        add(u"Сок"_s, u"50"_s);
        mixer()->sComboBox2->lineEdit()->selectAll();
        QTest::keyClicks(mixer()->sComboBox2->lineEdit(), u"50"_s);
        mixer()->sComboBox1->lineEdit()->setFocus();
        typeText(mixer()->sComboBox1->lineEdit(), u"Суп"_s);
        mixer()->zametka->setFocus();
        typeText(mixer()->zametka, u"вкусно"_s);
        // The captions, two ingredients and the total.
        ASSERT_EQ(sg().RowCount(), 4);
        ASSERT_EQ(mixer()->Edit9->text(), u"210"_s);
    }

    // Includes the caption row, so a comparison before and after covers the whole grid.
    QList<QStringList> gridRows() const
    {
        QList<QStringList> rows;
        for (int r = 0; r < sg().RowCount(); ++r)
            rows << sg().row(r);
        return rows;
    }

    // Opens the grid's menu and clicks one of its items with the mouse.
    void clickMenuItem(QAction *item) const
    {
        // The caller must already have made the menu open. The waits keep events running for up to
        // two seconds each: until the menu is visible there is no item to hit, and the caller
        // looks at the result after the menu has closed.
        QMenu *menu = mixer()->gridMenu;
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
    }

    static QStringList texts(const QList<DialogService::Request> &requests)
    {
        QStringList list;
        for (const DialogService::Request &r : requests)
            list << r.text;
        return list;
    }

    Harness h;
};

// What composeSoup() must export. The dish line has the 100 g left after cooking and the total
// line the 150 g put in, with equal nutrients, since cooking takes away weight alone.
const QList<QByteArray> soupCsv = {"Название;Грамм;Белки;Жиры;Углеводы;Калории;ГИ",
                                   "Суп;100;11;5;30;210;",
                                   "",
                                   "Ингредиенты;грамм;Белки;Жиры;Углеводы;ккал;ГИ;;",
                                   "Рис;100;10;5;20;165;;;",
                                   "Сок;50;1;0;10;45;;;",
                                   "Итого:;150;11;5;30;210;;;"};

} // namespace

TEST_F(MixerExporting, ForumTextFromTheMenuButtonAndCsvFromTheExportButton)
{
    composeSoup();
    const QList<QStringList> before = gridRows();

    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(mixer()->sBitBtn9, Qt::LeftButton);
    clickMenuItem(mixer()->R2);
    const QString forum = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(forum.startsWith(
        u"[b][color=blue]Суп[/color][/b] /  Белки [b]11[/b]  Жиры: [b]5[/b]  Углеводы: "
        u"[b]30[/b]  |  ккал: [b]210[/b][table][tr][td][b]Ингредиенты[/b][/td]"_s))
        << forum.toStdString();
    EXPECT_TRUE(forum.contains(
        u"[tr][td]Рис[/td][td]100[/td][td]10[/td][td]5[/td][td]20[/td][td]165[/td][td][/td][/tr]"_s));
    EXPECT_TRUE(forum.endsWith(u"[td][color=red][b]210[/b][/color][/td][td][color=red][b][/b]"
                               u"[/color][/td][/tr][/table]Микс составлен в программе "
                               u"[URL=https://site.example/]Virozedoror eduvoza Vomo[/URL]"_s));
    // The text is a single line; the rows of the table are told apart by their tags.
    EXPECT_FALSE(forum.contains(u'\n'));
    EXPECT_EQ(
        texts(DialogService::requests()).last(),
        u"Микс скопирован в буфер обмена, теперь его можно вставить в сообщение на форуме."_s);

    // Setting 1 gives the UTF-8 text of soupCsv; setting 0, further down, gives one byte a letter.
    settings().exportEncoding = 1;
    // Chosen without an extension, the file is written as суп.csv. The second export names суп.csv
    // itself, which gets no second extension, and overwrites the first.
    DialogService::queue(DialogService::Answer::file(target(u"суп"_s)));
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(mixer()->sBitBtn23, Qt::LeftButton);
    EXPECT_EQ(readBytes(target(u"суп.csv"_s)), crlfFile(soupCsv));
    const QList<DialogService::Request> asked = DialogService::requests();
    // Guards the index size() - 2 below: the last two requests are the save dialog and then the
    // question about opening the file.
    ASSERT_GE(asked.size(), 2);
    const DialogService::Request &save = asked.at(asked.size() - 2);
    EXPECT_EQ(save.kind, DialogService::Kind::SaveFile);
    EXPECT_EQ(save.startPath, u"Суп"_s);
    EXPECT_EQ(save.filter, u"Excel CSV (*.csv);;TXT (*.txt)"_s);
    EXPECT_EQ(asked.last().text, u"Экспорт завершен, открыть файл?"_s);
    EXPECT_EQ(ShellOpen::recorded(), QList<QUrl>{QUrl::fromLocalFile(target(u"суп.csv"_s))});

    settings().exportEncoding = 0;
    DialogService::queue(DialogService::Answer::file(target(u"суп.csv"_s)));
    DialogService::queue(DialogService::Answer::cancel());
    QTest::mouseClick(mixer()->sBitBtn23, Qt::LeftButton);
    const QByteArray ansi = readBytes(target(u"суп.csv"_s));
    // Eight bytes for the eight letters of "Название", then the semicolon.
    EXPECT_TRUE(ansi.startsWith("\xCD\xE0\xE7\xE2\xE0\xED\xE8\xE5;")) << "no byte-order mark";
    EXPECT_TRUE(ansi.endsWith("\xC8\xF2\xEE\xE3\xEE:;150;11;5;30;210;;;\r\n")) << "Итого:";
    // Recorded files add up over the test: the one from the first export is still the only one.
    EXPECT_EQ(ShellOpen::recorded().size(), 1) << "Cancel opens nothing";

    EXPECT_EQ(gridRows(), before) << "no action changes the dish";
    EXPECT_EQ(mixer()->sComboBox1->currentText(), u"Суп"_s);
    EXPECT_EQ(mixer()->zametka->text(), u"вкусно"_s);
}

TEST_F(MixerExporting, PlainTextFromTheGridsRightButtonMenu)
{
    composeSoup();
    StringGridView *view = mixer()->sgView;
    // The view's model leaves out the caption row, so its row 1 is row 2 of the grid, Сок.
    const QPoint cell = view->visualRect(view->model()->index(1, MixerColumn::Name)).center();
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cell);
    // The click from QTest brings only the press and the release, so the context menu event that
    // goes with a real right click is sent by hand at the same point.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, cell,
                                view->viewport()->mapToGlobal(cell));
    QApplication::sendEvent(view->viewport(), &menuEvent);
    EXPECT_EQ(sg().currentRow(), 2) << "the right button selects the row first";
    clickMenuItem(mixer()->r1);
    // The ingredients keep the weights put in, 100 and 50, while the nutrients are for 100 g of
    // the finished dish. The note comes last.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              u"Суп\n\nграмм   Ингредиенты\n100   Рис\n50   Сок\n\nНа 100 грамм микса (белки: 11 "
              u"гр. жиры: 5 гр. углеводы:30 гр. калорийность: 210 ккал)\n\nвкусно"_s);
    EXPECT_TRUE(DialogService::requests().isEmpty()) << "the plain text asks nothing";
}

TEST_F(MixerExporting, ExportSkipsAnEmptyOrTooLongGridAndShowsAFailedWrite)
{
    openMixer();
    QTest::mouseClick(mixer()->sBitBtn23, Qt::LeftButton);
    EXPECT_TRUE(DialogService::requests().isEmpty()) << "no ingredient: nothing at all";

    // The caption and total rows count towards the limit: 49 ingredients make 51 rows and are
    // refused without a dialog, 48 make 50 and are exported. The refused case runs first because
    // the requests add up and must still number zero then.
    for (int ingredients : {49, 48}) {
        QList<QStringList> rows;
        for (int i = 0; i < ingredients; ++i)
            rows << QStringList{u"П%1"_s.arg(i), u"10"_s};
        // setDataRows() replaces the total row as well, so it is put back by hand.
        rows << QStringList{u"Итого:"_s};
        sg().setDataRows(rows);
        ASSERT_EQ(sg().RowCount(), ingredients + 2);
        // Answers are queued just for the case that asks, so none is left over to answer a later
        // dialog.
        if (ingredients == 48) {
            DialogService::queue(DialogService::Answer::file(target(u"long.csv"_s)));
            DialogService::queue(DialogService::Answer::cancel());
        }
        QTest::mouseClick(mixer()->sBitBtn23, Qt::LeftButton);
        EXPECT_EQ(DialogService::requests().size(), ingredients == 48 ? 2 : 0) << ingredients;
        EXPECT_EQ(QFile::exists(target(u"long.csv"_s)), ingredients == 48) << ingredients;
    }

    // The requests made so far, which mid() cuts off below.
    const qsizetype asked = DialogService::requests().size();
    // The error is acknowledged; a question after it would be an unexpected dialog.
    DialogService::queue(DialogService::Answer::file(target(u"нет/папки/x.csv"_s)));
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(mixer()->sBitBtn23, Qt::LeftButton);
    const QList<DialogService::Request> requests = DialogService::requests().mid(asked);
    // The save dialog and then the error, because the folders in the chosen path do not exist.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(1).kind, DialogService::Kind::Error);
    // Holds for the whole test: the 48-row export was answered with Cancel, and the failed one has
    // nothing to open.
    EXPECT_TRUE(ShellOpen::recorded().isEmpty());
}

TEST_F(MixerExporting, PrintsTheTitleAndTheGridOnOnePage)
{
    composeSoup();
    DialogService::queue(DialogService::Answer::cancel());
    QTest::mouseClick(mixer()->sBitBtn12, Qt::LeftButton);
    EXPECT_EQ(DialogService::requests().last().kind, DialogService::Kind::Print);

    const QString pdf = target(u"mix.pdf"_s);
    DialogService::queue(DialogService::Answer::printToFile(pdf));
    QTest::mouseClick(mixer()->sBitBtn12, Qt::LeftButton);
    EXPECT_EQ(pdfPageCount(pdf), 1);
    // One print dialog for each of the two attempts; an error message would have been a third
    // request.
    EXPECT_EQ(DialogService::requests().size(), 2) << "no error";
}

TEST_F(MixerExporting, ScreenshotIsAJpegWithACaptionStripAlsoOnTheClipboard)
{
    composeSoup();
    const QSize client = mixer()->size();
    // The check for an extension minds the case: ".jpg" is kept, but after ".JPG" another ".jpg"
    // is added.
    const struct {
        QString chosen;
        QString written;
    } names[] = {
        {u"суп"_s, u"суп.jpg"_s}, {u"суп.JPG"_s, u"суп.JPG.jpg"_s}, {u"суп.jpg"_s, u"суп.jpg"_s}};
    for (const auto &n : names) {
        // Text again before each round, so the image found afterwards was copied in this round and
        // not left from the last.
        QGuiApplication::clipboard()->setText(u"прежний текст"_s);
        DialogService::queue(DialogService::Answer::file(target(n.chosen)));
        DialogService::queue(DialogService::Answer::ok());
        QTest::mouseClick(mixer()->sBitBtn78, Qt::LeftButton);
        const QByteArray bytes = readBytes(target(n.written));
        // The bytes a JPEG file begins with, so the format is checked apart from the name.
        EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF")) << n.written.toStdString();
        const QImage written = QImage::fromData(bytes, "JPG");
        // The 20 extra rows are the caption strip under the picture of the window.
        EXPECT_EQ(written.size(), QSize(client.width(), client.height() + 20));
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), written.size());
        EXPECT_EQ(DialogService::requests().last().text,
                  u"Скриншот сохранен и скопирован в буфер обмена. (Ctrl+V для вставки)"_s);
    }
    const DialogService::Request save = DialogService::requests().first();
    EXPECT_EQ(save.startPath, u"Суп"_s);
    EXPECT_EQ(save.filter, u"Png (*.png);;All Files (*)"_s);

    // The strip is white with the caption in blue at its left.
    const QImage picture = QImage::fromData(readBytes(target(u"суп.jpg"_s)), "JPG");
    const int stripTop = client.height();
    // A point near the right edge, beyond the caption. It is compared with 240 and not with 255
    // because JPEG does not keep colours exactly.
    EXPECT_GT(qGray(picture.pixel(picture.width() - 3, stripTop + 17)), 240);
    // Smoothed letters and JPEG blur the caption's colour, so one clearly blue pixel is enough.
    // The search covers columns 10 to 199 of the strip at most and stops at the first hit.
    bool blue = false;
    for (int x = 10; x < qMin(picture.width(), 200) && !blue; ++x) {
        for (int y = stripTop; y < stripTop + 20 && !blue; ++y) {
            const QColor c = picture.pixelColor(x, y);
            blue = c.blue() > 180 && c.red() < 90 && c.green() < 90;
        }
    }
    EXPECT_TRUE(blue) << "the caption";
}

TEST_F(MixerExporting, ACancelledOrFailedScreenshotLeavesTheClipboard)
{
    composeSoup();
    DialogService::queue(DialogService::Answer::cancel());
    QTest::mouseClick(mixer()->sBitBtn78, Qt::LeftButton);
    EXPECT_EQ(DialogService::requests().size(), 1);

    DialogService::queue(DialogService::Answer::file(target(u"нет/папки/суп"_s)));
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(mixer()->sBitBtn78, Qt::LeftButton);
    const QList<DialogService::Request> requests = DialogService::requests();
    // The cancelled save dialog, the second save dialog and the error.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests.last().kind, DialogService::Kind::Error);
    // The extension is added before the write, so the error names the full file name and not the
    // "суп" that was chosen.
    EXPECT_TRUE(requests.last().text.contains(u"суп.jpg"_s)) << requests.last().text.toStdString();
    // The copy is made only once the file is written: after a cancel and a failure the text from
    // SetUp() is still there.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"прежний текст"_s);
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}
