/*
 * Drives a meals page through its buttons and menu actions and checks what leaves the program:
 * clipboard text and pictures, CSV, PNG and PDF files, and the day file after an import. The
 * fixture opens a profile on a fixed day, and its helpers fill the grid and read the results back.
 * Dialogs are answered from a queue, so a test queues its answers before the click or trigger that
 * opens them. The requests pile up during a test, so checks either count from a remembered size or
 * look at the first or last one. The clipboard starts with a known text, which shows whether a
 * command touched it.
 */
#include "nutrition/MealExports.h"

#include "app/core/AppState.h"
#include "app/core/Codec1251.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/WindowPicture.h"
#include "nutrition/MealsPage.h"
#include "nutrition/core/MealTotals.h"
#include "shell/TForm1.h"
#include "shell/TForm28.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/MealRow.h"
#include "tests/support/PdfText.h"
#include "tests/support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Appears as 01.03.2024 in the forum text and as the name proposed for the picture.
const QDate day(2024, 3, 1);
const QString site = u"https://site.example/"_s;
// Marks an untouched clipboard: a command that fails or has nothing to copy must leave exactly
// this text behind.
const QString before = u"прежний текст"_s;

// Earlier of the two foods, yet listed below kefir, because the grid shows the latest food first.
// With kefir it makes one meal whose subtotal keeps one decimal: proteins 18,9 + 6 = 24,9, fats
// 4,95 + 5 = 9,95 shown as 10, carbohydrates 93,15 + 8 = 101,15 shown as 101,2.
QStringList buckwheat()
{
    return food(u"08:00"_s, u"Гречка"_s,
                {u"150"_s, u"18,9"_s, u"4,95"_s, u"93,15"_s, u"470"_s, u"7,76"_s});
}

// Half an hour after the buckwheat, still in the same meal. The day's total rounds proteins, fats
// and carbohydrates to whole numbers (25, 10, 101), while ХЕ keeps a decimal: 7,76 + 0,66 = 8,42,
// shown as 8,4. The balance 17/15/68 agrees with energy shares at 4, 9 and 4 kcal per gram: 99,6,
// 89,55 and 404,6 of 593,75.
QStringList kefir()
{
    return food(u"08:30"_s, u"Кефир"_s, {u"200"_s, u"6"_s, u"5"_s, u"8"_s, u"106"_s, u"0,66"_s});
}

// The day as the CSV export writes it, the derived rows included.
const QStringList dayCsv = {
    u"Время;Название (выделять через Ctrl + Лкм);Грамм;Белки;Жиры;Углеводы;Ккал;ГИ;ХЕ;ГН;;"
    u"Комментарий;;1;2;3;;;"_s,
    u"08:30;Кефир;200;6;5;8;106;;0,66;;1;;;;;;;;"_s,
    u"08:00;Гречка;150;18,9;4,95;93,15;470;;7,76;;1;;;;;;;;"_s,
    u";Итого за 1-й прием пищи:;350;24,9;10;101,2;576;;8,4;;1;;;;;;;;"_s,
    u";Баланс 17/15/68  |  Итого за день: ;350;25;10;101;576;;8,4;;;;;;;;;;"_s,
};

class MealExportsTest : public ::testing::Test
{
protected:
    // The window has to be exposed before a test sends mouse clicks to it. If that wait fails, the
    // ASSERT ends the setup and googletest skips the test body, though TearDown still runs.
    void SetUp() override
    {
        // Stored before the profile opens, so the forum link, the HTML link and the picture's
        // caption are built with the test's address.
        ProgramKey().writeString(u"siteurl"_s, site);
        h.openProfile(u"Анна"_s, day);
        form1()->sPageControl1->setCurrentWidget(meals());
        form1()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
        QApplication::setActiveWindow(form1());
        QGuiApplication::clipboard()->setText(before);
    }
    // The clipboard outlives the fixture; clearing it keeps one test's text or image out of the
    // next.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    TForm1 *form1() const { return h.form1(); }
    MealsPage *meals() const { return form1()->meals; }
    StringGrid &sg() const { return *meals()->sg; }
    StringGridView *view() const { return meals()->sgView; }
    ProfileSettings &settings() const { return form1()->state().settings; }
    QString target(const QString &name) const { return h.root() + u'/' + name; }
    QString clipboardText() const { return QGuiApplication::clipboard()->text(); }

    // Takes the foods in whatever order and leaves the grid as a user would see it: eatDay passes
    // 08:00 before 08:30, and afterwards Кефир stands in row 1, with the subtotal and total rows
    // added. The rows must be in the grid before the two calls that work on them.
    void eat(const QList<QStringList> &rows) const
    {
        sg().setDataRows(rows);
        meals()->peresch1();
        form1()->C1Click();
    }
    void eatDay() const { eat({buckwheat(), kefir()}); }

    // A snapshot by value, header row 0 and derived rows included, so a test can compare the grid
    // before and after a command.
    QList<QStringList> gridRows() const
    {
        QList<QStringList> rows;
        for (int r = 0; r < sg().RowCount(); ++r)
            rows << sg().row(r);
        return rows;
    }

    QStringList mealLines(const QDate &date) const
    {
        const QStringList lines = TextFile::loadReadOnly(h.dayFile(date)).value_or(QStringList());
        const qsizetype end = lines.indexOf(u"1%%"_s);
        return end > 0 ? lines.mid(1, end - 1) : QStringList();
    }

    // Requests from the index on: their texts.
    static QStringList textsFrom(qsizetype first)
    {
        QStringList texts;
        // An index equal to the number of requests gives an empty list, so callers can pass a size
        // remembered earlier.
        for (const DialogService::Request &r : DialogService::requests().mid(first))
            texts << r.text;
        return texts;
    }

    // A right click on the grid's cell opens its menu; the item is clicked with the mouse.
    void clickGridMenuItem(int col, int row, QAction *item) const
    {
        // Grid rows count the header as row 0, while the model starts at the first data row: grid
        // row 2 is model row 1.
        const QModelIndex index = sg().index(row - 1, col);
        // visualRect is in the viewport's coordinates, so the click has to go to the viewport and
        // not to the view.
        QTest::mouseClick(view()->viewport(), Qt::RightButton, {},
                          view()->visualRect(index).center());
        QMenu *menu = meals()->PopupMenu1;
        // The popup may appear a little after the click, hence the wait of up to two seconds. A
        // failed ASSERT leaves just this helper; the calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
    }

    // googletest builds a new fixture for each test, so every test gets its own harness.
    Harness h;
};

// Keeps the menu's order. An action without an object name gives an empty string, which would show
// up in the exact lists the menu test compares.
QStringList objectNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (const QAction *a : actions)
        names << a->objectName();
    return names;
}

} // namespace

// The grid runs from late to early but the forum text from early to late, so the order has to be
// turned for the copy without showing in the grid or in the sort option. Three ways of starting
// the command must give the same text.
TEST_F(MealExportsTest, ForumTextReadsEarlyToLateAndLeavesTheGridAsShown)
{
    eatDay();
    const QList<QStringList> shown = gridRows();
    ASSERT_EQ(sg().cell(MealColumn::Name, 1), u"Кефир"_s) << "the latest food first";

    const struct {
        const char *name;
        std::function<void()> run;
    } triggers[] = {
        {"the button", [this] { QTest::mouseClick(meals()->sBitBtn44, Qt::LeftButton); }},
        {"the grid's menu", [this] { meals()->N15->trigger(); }},
        {"the tab's menu", [this] { meals()->R6->trigger(); }},
    };
    for (const auto &t : triggers) {
        SCOPED_TRACE(t.name);
        // Reset in each round, so a trigger that copies nothing can't pass on the text of the
        // round before.
        QGuiApplication::clipboard()->setText(before);
        DialogService::queue(DialogService::Answer::ok());
        t.run();
        const QString forum = clipboardText();
        // Just the first food of the meal carries a time: Кефир follows with an empty time cell,
        // although its grid row says 08:30. The name column has a shorter caption than in the
        // grid, and ГИ and ГН are left out.
        EXPECT_TRUE(forum.startsWith(
            u"[b]01.03.2024[/b][table][tr][td][b]Время[/b][/td][td][b]Название[/b][/td][td][b]"
            u"Грамм[/b][/td][td][b]Белки[/b][/td][td][b]Жиры[/b][/td][td][b]Углеводы[/b][/td][td]"
            u"[b]Ккал[/b][/td][td][b]ХЕ[/b][/td][/tr][tr][td]08:00[/td][td]Гречка[/td][td]150[/td]"
            u"[td]18,9[/td][td]4,95[/td][td]93,15[/td][td]470[/td][td]7,76[/td][/tr][tr][td][/td]"
            u"[td]Кефир[/td]"_s))
            << forum.toStdString();
        EXPECT_TRUE(forum.contains(
            u"[tr][td][b][/b][/td][td][b]Итого за 1-й прием пищи:[/b][/td][td][b]350[/b][/td]"
            u"[td][b]24,9[/b][/td][td][b]10[/b][/td][td][b]101,2[/b][/td]"_s));
        EXPECT_TRUE(
            forum.contains(u"[tr][td][/td][td][color=red][b]Баланс 17/15/68  |  Итого за день: "
                           u"[/b][/color][/td][td][color=red][b]350[/b][/color][/td]"_s));
        EXPECT_TRUE(forum.endsWith(u"[/tr][/table]Отчет составлен в программе "
                                   u"[URL=https://site.example/]Virozedoror eduvoza Вомо "
                                   u"[4.60][/URL]"_s));
        EXPECT_EQ(DialogService::requests().last().text,
                  u"Рацион скопирован в буфер обмена (CTRL+V для вставки)."_s);
    }
    EXPECT_EQ(gridRows(), shown);
    EXPECT_FALSE(settings().sCheckBox2) << "the sort option stays as it was";
}

// Unlike the forum text, the HTML keeps the grid's order, its full captions and the time of each
// food, so Кефир at 08:30 comes directly after the header.
TEST_F(MealExportsTest, HtmlFromTheGridsRightButtonMenu)
{
    eatDay();
    // The message opens while the menu item runs, so its answer must be waiting before the click.
    DialogService::queue(DialogService::Answer::ok());
    clickGridMenuItem(MealColumn::Name, 2, meals()->N17);
    const QString html = clipboardText();
    EXPECT_TRUE(html.startsWith(u"<table border=\"1\"><tr><td><b>Время</b></td><td><b>Название "
                                u"(выделять через Ctrl + Лкм)</b></td>"_s))
        << html.toStdString();
    EXPECT_TRUE(
        html.contains(u"<td><b>Комментарий</b></td></tr><tr><td>08:30</td><td>Кефир</td>"_s));
    EXPECT_TRUE(html.contains(u"<td><font color=\"red\"><b>350</b></font></td>"_s));
    EXPECT_TRUE(html.endsWith(u"</table>Отчет составлен в программе <a "
                              u"href=\"https://site.example/\">Virozedoror eduvoza Vomo "
                              u"[4.60]</a>"_s));
    EXPECT_EQ(DialogService::requests().last().text,
              u"HTML код рациона скопирован в буфер обмена."_s);
}

// Both copy commands must stop at the same message. The profile is freshly opened and nothing was
// eaten, so the two requests are the only ones and can be read from index 0.
TEST_F(MealExportsTest, AnEmptyDayHasNoTextsAndTheClipboardKeepsItsOwn)
{
    DialogService::queue(DialogService::Answer::ok());
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(meals()->sBitBtn44, Qt::LeftButton);
    meals()->N17->trigger();
    EXPECT_EQ(textsFrom(0), QStringList(2, u"Список продуктов пуст!"_s));
    EXPECT_EQ(clipboardText(), before);
}

// Exports the same day twice: first under a name without an extension, which gains .csv, and with
// the file opened afterwards; then over that file in the other encoding, with the question
// cancelled. A name that already ends in .csv is not extended again.
TEST_F(MealExportsTest, CsvExportWritesEveryGridRowInTheExportEncoding)
{
    eatDay();
    settings().exportEncoding = 1;
    DialogService::queue(DialogService::Answer::file(target(u"день"_s)));
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(meals()->sBitBtn74, Qt::LeftButton);
    EXPECT_EQ(readBytes(target(u"день.csv"_s)), crlfText(dayCsv));
    const DialogService::Request save = DialogService::requests().first();
    EXPECT_EQ(save.kind, DialogService::Kind::SaveFile);
    EXPECT_EQ(save.filter, u"Excel CSV (*.csv);;TXT (*.txt)"_s);
    // Request 0 is the save dialog, so the texts are read from index 1.
    EXPECT_EQ(textsFrom(1), QStringList{u"Экспорт завершен, открыть файл?"_s});
    EXPECT_EQ(ShellOpen::recorded(), QList<QUrl>{QUrl::fromLocalFile(target(u"день.csv"_s))});

    settings().exportEncoding = 0;
    DialogService::queue(DialogService::Answer::file(target(u"день.csv"_s)));
    DialogService::queue(DialogService::Answer::cancel());
    QTest::mouseClick(meals()->sBitBtn74, Qt::LeftButton);
    const QByteArray ansi = readBytes(target(u"день.csv"_s));
    EXPECT_TRUE(ansi.startsWith("\xC2\xF0\xE5\xEC\xFF\x3B")) << "Время; without a mark";
    // Lines end in CR LF, the last one too, which is why a line end is added after the join.
    EXPECT_EQ(ansi, Codec1251::encode(dayCsv.join(u"\r\n"_s) + u"\r\n"_s));
    EXPECT_EQ(ShellOpen::recorded().size(), 1) << "Cancel opens nothing";
}

// Pins the limit from both sides. The count is of grid rows, not foods: 47 foods with three other
// rows make 50 and pass, and one more food makes 51 and is refused.
TEST_F(MealExportsTest, FiftyRowsExportAndFiftyOneDoNot)
{
    // One meal of 47 foods: with the header, its subtotal and the total, 50 rows.
    QList<QStringList> foods;
    // The minutes are padded to two digits, so i = 7 gives 08:07. The foods run from 08:00 to
    // 08:46, a minute apart, and stay one meal with one subtotal.
    for (int i = 0; i < 47; ++i)
        foods << food(u"08:%1"_s.arg(i, 2, 10, QLatin1Char('0')), u"П%1"_s.arg(i),
                      {u"10"_s, u"1"_s, u"1"_s, u"1"_s, u"17"_s, u"0"_s});
    eat(foods);
    ASSERT_EQ(sg().RowCount(), 50);
    // Starts with the opposite of the expected value, so the check proves that exportRation wrote
    // to it.
    bool tooLong = true;
    ASSERT_EQ(form1()->exportRation(target(u"50.csv"_s), &tooLong), QString());
    EXPECT_FALSE(tooLong);
    EXPECT_EQ(TextFile::loadReadOnly(target(u"50.csv"_s)).value_or(QStringList()).size(), 50);

    foods << food(u"08:47"_s, u"П47"_s, {u"10"_s, u"1"_s, u"1"_s, u"1"_s, u"17"_s, u"0"_s});
    eat(foods);
    ASSERT_EQ(sg().RowCount(), 51);
    const QByteArray written = readBytes(target(u"50.csv"_s));
    // One name is new and the other belongs to the 50-row file: a refused export must neither
    // create the first nor change the second. The refusal comes through the flag; the returned
    // error text stays empty.
    for (const QString &name : {u"51.csv"_s, u"50.csv"_s}) {
        tooLong = false;
        EXPECT_EQ(form1()->exportRation(target(name), &tooLong), QString());
        EXPECT_TRUE(tooLong) << name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(target(u"51.csv"_s)));
    EXPECT_EQ(readBytes(target(u"50.csv"_s)), written) << "nothing written over the old file";
    // No answer is queued here, because both the menu item and the button must give up before
    // asking for a file name.
    form1()->G3->trigger();
    QTest::mouseClick(meals()->sBitBtn74, Qt::LeftButton);
    EXPECT_TRUE(DialogService::requests().isEmpty()) << "no dialog for a grid that is too long";
}

// Covers the direct call and the menu command. In both, the target folder doesn't exist, and the
// error must name the file that could not be written.
TEST_F(MealExportsTest, AFailedWriteIsShownAndNeverReportedAsDone)
{
    eatDay();
    bool tooLong = true;
    const QString error = form1()->exportRation(target(u"нет/папки/share.csv"_s), &tooLong);
    EXPECT_TRUE(error.contains(u"share.csv"_s)) << error.toStdString();
    // A failed write and a grid that is too long are told apart: here the error text is set and
    // the flag is cleared.
    EXPECT_FALSE(tooLong);

    // The error is acknowledged; the question after it would be an unexpected dialog.
    DialogService::queue(DialogService::Answer::file(target(u"нет/папки/день.csv"_s)));
    DialogService::queue(DialogService::Answer::ok());
    meals()->N31->trigger();
    const QList<DialogService::Request> asked = DialogService::requests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(1).kind, DialogService::Kind::Error);
    EXPECT_TRUE(asked.at(1).text.contains(u"день.csv"_s)) << asked.at(1).text.toStdString();
    EXPECT_TRUE(ShellOpen::recorded().isEmpty());
}

// Exports one day, moves to the next, which has a food of its own, and imports there, so a
// replaced day can be told from one that was merely left alone.
TEST_F(MealExportsTest, ImportReplacesTheDayWithTheExportedMealsAndSavesIt)
{
    QStringList marked = buckwheat();
    const QStringList extras = {u"1"_s, u"a"_s, u"b"_s, u"c"_s, u"101"_s, u"1"_s, u"2,5"_s};
    // Fills seven neighbouring columns from Reminder on, so a column lost or shifted on the way
    // through the file shows up in the comparison.
    for (int i = 0; i < extras.size(); ++i)
        marked[MealColumn::Reminder + i] = extras.at(i);
    marked[MealColumn::Comment] = u"вкусно"_s;
    marked[MealColumn::Selected] = u"1"_s;
    eat({marked, kefir()});
    const QList<QStringList> exported = gridRows();
    const QString file = target(u"рацион.csv"_s);
    ASSERT_EQ(form1()->exportRation(file), QString());

    meals()->sBitBtn45->click();
    ASSERT_EQ(meals()->sDateEdit1->date(), day.addDays(1));
    eat({food(u"12:00"_s, u"Суп"_s, {u"300"_s, u"5"_s, u"5"_s, u"20"_s, u"150"_s, u"1"_s})});
    // A single answer is enough: the import replaces the day's foods without asking for
    // confirmation.
    DialogService::queue(DialogService::Answer::file(file));
    QTest::mouseClick(meals()->sBitBtn75, Qt::LeftButton);

    const DialogService::Request open = DialogService::requests().first();
    EXPECT_EQ(open.kind, DialogService::Kind::OpenFile);
    EXPECT_EQ(open.filter, u"Excel CSV, Text (*.csv *.txt)"_s);
    QList<QStringList> expected = exported;
    // Row 2 is Гречка, below the header and Кефир. Its selection mark is the one thing that
    // doesn't come back from the file.
    expected[2][MealColumn::Selected].clear();
    EXPECT_EQ(gridRows(), expected) << "the same meals, the header kept, the derived rows rebuilt";
    const QStringList saved = mealLines(day.addDays(1));
    // Two lines for two foods: the subtotal and total rows are not among the saved ones. Гречка is
    // second because the saved lines follow the grid's order.
    ASSERT_EQ(saved.size(), 2);
    EXPECT_TRUE(saved.at(1).startsWith(u"Гречка;150;18,9;4,95;93,15;470;;7,76;;08:00;вкусно;1;a;b;"
                                       u"c;101;1;2,5"_s))
        << saved.at(1).toStdString();

    // No question was asked; undo brings the replaced day back.
    meals()->N63->trigger();
    // Суп was the day's food before the import, so finding it in row 1 shows that undo went back
    // past the whole replacement.
    EXPECT_EQ(sg().cell(MealColumn::Name, 1), u"Суп"_s);
}

// Feeds the import files that it did not write itself. Those with food lines replace the day,
// whatever their encoding or lack of a header; the others must leave the grid and the day file as
// they were.
TEST_F(MealExportsTest, ImportTakesAnyLinesOfMealsAndRefusesAFileWithout)
{
    const struct Case {
        const char *name;
        QByteArray bytes;
        // Listed in the grid's order, latest first: Суп at 13:00 comes before Гречка at 08:00
        // although the file has them the other way round.
        QStringList names; // empty: the file holds no meal
    } cases[] = {
        {"two lines without a header",
         crlfText(
             {u"08:00;Гречка;150;18,9;4,95;93,15;470;;7,76"_s, u"13:00;Суп;300;5;5;20;150;;1"_s}),
         {u"Суп"_s, u"Гречка"_s}},
        {"Windows-1251",
         Codec1251::encode(u"08:00;Гречка;150;18,9;4,95;93,15;470;;7,76\r\n"_s),
         {u"Гречка"_s}},
        {"an empty file", QByteArray(), {}},
        {"only the header", crlfText({dayCsv.first()}), {}},
        {"unrelated text", "hello;world\r\n\r\n", {}},
    };
    eat({kefir()});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        eat({kefir()});
        const QByteArray dayBytes = readBytes(h.dayFile(day));
        const QString file = target(u"in.csv"_s);
        writeBytes(file, c.bytes);
        // Requests add up over the cases. The file dialog takes this index, so a refusal's message
        // is at asked + 1.
        const qsizetype asked = DialogService::requests().size();
        DialogService::queue(DialogService::Answer::file(file));
        // The message appears just for a file without meals, so the second answer is queued for
        // those cases alone.
        if (c.names.isEmpty())
            DialogService::queue(DialogService::Answer::ok());
        form1()->N21->trigger();
        if (c.names.isEmpty()) {
            EXPECT_EQ(textsFrom(asked + 1), QStringList{u"В файле нет приемов пищи."_s});
            EXPECT_EQ(readBytes(h.dayFile(day)), dayBytes);
            EXPECT_EQ(sg().cell(MealColumn::Name, 1), u"Кефир"_s);
            continue;
        }
        QStringList names;
        for (int r = 1; r < sg().RowCount(); ++r) {
            // Subtotal and total rows have an empty time, which leaves the foods.
            if (!sg().cell(MealColumn::Time, r).isEmpty())
                names << sg().cell(MealColumn::Name, r);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(mealLines(day).size(), c.names.size());
    }

    // An unreadable file: the loader's error, the day as it was.
    const QByteArray dayBytes = readBytes(h.dayFile(day));
    DialogService::queue(DialogService::Answer::file(target(u"нет.csv"_s)));
    DialogService::queue(DialogService::Answer::ok());
    meals()->N32->trigger();
    const DialogService::Request error = DialogService::requests().last();
    EXPECT_EQ(error.kind, DialogService::Kind::Error);
    EXPECT_TRUE(error.text.contains(u"нет.csv"_s)) << error.text.toStdString();
    EXPECT_EQ(readBytes(h.dayFile(day)), dayBytes);
}

// Checks the saved PNG against a fresh grab of the grid, then against the clipboard, and finally
// looks at the strip added below the grid.
TEST_F(MealExportsTest, PictureOfTheGridWithItsCaptionStripAlsoOnTheClipboard)
{
    eatDay();
    // From the header's top left to the viewport's bottom right, both in the view's coordinates,
    // so the frame around them stays out.
    const QRect client(view()->horizontalHeader()->geometry().topLeft(),
                       view()->viewport()->geometry().bottomRight());
    // The extension test minds the case: day.PNG still gets .png added. A date's last part is not
    // taken for an extension either, so 01.03.2024 becomes 01.03.2024.png.
    const struct {
        QString chosen;
        QString written;
    } names[] = {{u"day"_s, u"day.png"_s},
                 {u"day.PNG"_s, u"day.PNG.png"_s},
                 {u"01.03.2024"_s, u"01.03.2024.png"_s}};
    for (const auto &n : names) {
        SCOPED_TRACE(n.chosen.toStdString());
        QGuiApplication::clipboard()->setText(before);
        DialogService::queue(DialogService::Answer::file(target(n.chosen)));
        DialogService::queue(DialogService::Answer::ok());
        clickGridMenuItem(MealColumn::Name, 1, meals()->N58);
        // Images of different formats don't compare equal, so the grab, the file and the clipboard
        // are all brought to RGB32 first.
        const QImage grid = view()->grab(client).toImage().convertToFormat(QImage::Format_RGB32);
        const QByteArray bytes = readBytes(target(n.written));
        ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1A\n"));
        const QImage written = QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(written.size(), QSize(client.width(), client.height() + 20));
        EXPECT_EQ(written.copy(0, 0, client.width(), client.height()), grid);
        // zlib's level 6 is its level class 2, bits 6-7 of the stream's second byte.
        const qsizetype idat = bytes.indexOf("IDAT");
        ASSERT_GT(idat, 0);
        // The chunk's name takes four bytes, so the stream starts at idat + 4 and its second byte
        // is at idat + 5. The cast matters where char is signed: 0x9C is 156 and gives 2 when
        // shifted by 6, but as a negative char it would not.
        EXPECT_EQ(quint8(bytes.at(idat + 5)) >> 6, 2);
        EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                  written);
        EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText()) << "the image alone";
        EXPECT_EQ(DialogService::requests().last().text,
                  u"Скриншот сохранен и скопирован в буфер обмена. (Ctrl+V для вставки)"_s);
    }
    const DialogService::Request save = DialogService::requests().first();
    EXPECT_EQ(save.startPath, u"01.03.2024"_s);
    EXPECT_EQ(save.filter, u"Png (*.png);;All Files (*)"_s);

    // The strip: white, and the caption's blue at its left.
    const QImage picture = QImage::fromData(readBytes(target(u"day.png"_s)), "PNG");
    int blue = 0;
    for (int y = client.height(); y < picture.height(); ++y) {
        // Counts pixels of pure blue; the blended ones at the edges of smoothed letters don't
        // match.
        for (int x = 0; x < picture.width(); ++x)
            blue += picture.pixel(x, y) == qRgb(0, 0, 255);
    }
    EXPECT_GT(blue, 20);
    // Two pixels in from the right and bottom edges, clear of the caption. The next check looks at
    // the left margin, halfway down the 20-pixel strip.
    EXPECT_EQ(picture.pixel(picture.width() - 2, picture.height() - 2), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(5, client.height() + 10), qRgb(255, 255, 255));
}

// The clipboard must change only after the file is written. Cancelling ends with the one save
// dialog; a failed write adds a second save dialog and an error, which makes three requests in
// all.
TEST_F(MealExportsTest, ACancelledOrFailedPictureLeavesTheClipboard)
{
    eatDay();
    DialogService::queue(DialogService::Answer::cancel());
    meals()->N58->trigger();
    EXPECT_EQ(DialogService::requests().size(), 1);

    DialogService::queue(DialogService::Answer::file(target(u"нет/папки/day"_s)));
    DialogService::queue(DialogService::Answer::ok());
    meals()->N58->trigger();
    const QList<DialogService::Request> requests = DialogService::requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests.last().kind, DialogService::Kind::Error);
    EXPECT_TRUE(requests.last().text.contains(u"day.png"_s)) << requests.last().text.toStdString();
    EXPECT_EQ(clipboardText(), before);
}

TEST_F(MealExportsTest, CaptionNamesTheProgramItsVersionAndTheSite)
{
    EXPECT_EQ(WindowPicture::caption(), u"Virozedoror eduvoza Вомо 4.60 https://site.example/"_s);
}

// Prints to a PDF and reads back where each text landed. The title comes from an edit field on
// another form. A cancelled print goes first, so two print dialogs and nothing else are expected
// by the end.
TEST_F(MealExportsTest, PrintsTheTitleAndTheGridWithoutTheMealNumber)
{
    eatDay();
    h.forms().form28->sEdit8->setText(u"Рацион на неделю"_s);
    // Taken before both prints, to show that laying out the page leaves the column widths on
    // screen alone.
    const QList<int> widths = [this] {
        QList<int> w;
        for (int c = 0; c < MealColumn::Count; ++c)
            w << sg().colWidth(c);
        return w;
    }();
    DialogService::queue(DialogService::Answer::cancel());
    QTest::mouseClick(meals()->sBitBtn12, Qt::LeftButton);
    EXPECT_EQ(DialogService::requests().last().kind, DialogService::Kind::Print);

    const QString pdf = target(u"рацион.pdf"_s);
    DialogService::queue(DialogService::Answer::printToFile(pdf));
    QTest::mouseClick(meals()->sBitBtn12, Qt::LeftButton);
    EXPECT_EQ(DialogService::requests().size(), 2) << "no error";
    EXPECT_EQ(pdfPageCount(pdf), 1);

    const QList<PdfText> texts = pdfTexts(pdf);
    const auto title = std::find_if(texts.cbegin(), texts.cend(), [](const PdfText &t) {
        return t.text == u"Рацион на неделю"_s;
    });
    ASSERT_NE(title, texts.cend());
    // Prints nothing; it serves as a measuring device, so that the font metrics come out in the
    // units of the positions read from the PDF.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QFont titleFont = view()->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    EXPECT_DOUBLE_EQ(title->x, 200);
    // The PDF gives the baseline, so the ascent is taken off to get the title's top edge, expected
    // at 100.
    EXPECT_NEAR(title->baseline - QFontMetricsF(titleFont, &printer).ascent(), 100, 1);
    // Points become device units through the resolution: at 1200 dots per inch, 12 * 1200 / 72 =
    // 200.
    EXPECT_NEAR(title->size, 12.0 * printer.resolution() / 72, 0.5);
    EXPECT_TRUE(title->font.contains(u"Bold"_s)) << title->font.toStdString();

    QStringList cells;
    for (const PdfText &t : texts)
        cells << t.text;
    EXPECT_TRUE(cells.contains(u"Кефир"_s));
    EXPECT_TRUE(cells.contains(u"Комментарий"_s));
    // None of the day's food values is a bare 1. The grid's header also has a column captioned 1
    // after the comment, so that caption must be missing from the page too.
    EXPECT_FALSE(cells.contains(u"1"_s)) << "the meal numbers stay off the paper";
    for (const PdfText &t : texts) {
        if (t.text == u"Время"_s) {
            // Puts the table's header row below the title.
            EXPECT_GT(t.baseline, 300);
        }
    }
    QList<int> after;
    for (int c = 0; c < MealColumn::Count; ++c)
        after << sg().colWidth(c);
    EXPECT_EQ(after, widths);
}

TEST_F(MealExportsTest, APrintedDayFitsAnA4PageAndNoHeaderRunsIntoItsNeighbour)
{
    eatDay();
    QPrinter printer(QPrinter::HighResolution);
    // The page width used below comes from this printer and not from the one that prints, so the
    // paper size is pinned first.
    ASSERT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    const QString pdf = target(u"день.pdf"_s);
    DialogService::queue(DialogService::Answer::printToFile(pdf));
    QTest::mouseClick(meals()->sBitBtn12, Qt::LeftButton);
    ASSERT_EQ(pdfPageCount(pdf), 1);

    QFont font = view()->font();
    font.setPointSize(10);
    const QFontMetricsF metrics(font, &printer);
    const double pageWidth = printer.width();
    QList<PdfText> header;
    // Stays negative if the caption is not on the page, and the ASSERT after the loop then stops
    // the test.
    double headerBaseline = -1;
    const QList<PdfText> texts = pdfTexts(pdf);
    for (const PdfText &t : texts) {
        if (t.text == u"Время"_s)
            headerBaseline = t.baseline;
    }
    ASSERT_GT(headerBaseline, 0);
    for (const PdfText &t : texts) {
        SCOPED_TRACE(t.text.toStdString());
        // The right end of a text is its start plus its width in the 10-point font. It must keep
        // 200 units from the page's edge, the same distance at which the title starts on the left.
        EXPECT_LE(t.x + metrics.horizontalAdvance(t.text), pageWidth - 200) << "off the page";
        // Texts of one row share a baseline, which is how the header's captions are picked out.
        if (t.baseline == headerBaseline)
            header << t;
    }
    // Texts needn't come out of the PDF from left to right, and the check for neighbours below
    // relies on that order.
    std::sort(header.begin(), header.end(),
              [](const PdfText &a, const PdfText &b) { return a.x < b.x; });
    QStringList captions;
    for (int i = 0; i < header.size(); ++i) {
        captions << header.at(i).text;
        if (i + 1 < header.size()) {
            // Each caption has to end before the next begins, with half a unit allowed for
            // rounding.
            EXPECT_LE(header.at(i).x + metrics.horizontalAdvance(header.at(i).text),
                      header.at(i + 1).x + 0.5)
                << header.at(i).text.toStdString() << " runs into "
                << header.at(i + 1).text.toStdString();
        }
    }
    // Captions are compared whole, so one that was cut short to fit would fail here.
    EXPECT_TRUE(captions.contains(u"Комментарий"_s)) << captions.join(u' ').toStdString();
    EXPECT_TRUE(captions.contains(u"Углеводы"_s));
}

// Three different causes must all end in the same kind of error, naming the file with the
// platform's own separators.
TEST_F(MealExportsTest, APrintThatCannotBeWrittenShowsWhy)
{
    eatDay();
    const QString inPlace = target(u"папка.pdf"_s);
    // The inner folder creates папка.pdf as a folder too, and keeps it from being empty.
    ASSERT_TRUE(QDir().mkpath(inPlace + u"/inside"_s));
    const struct {
        const char *what;
        QString pdf;
        std::optional<qint64> spaceLeft;
    } cases[] = {
        {"a missing folder", target(u"нет/папки/рацион.pdf"_s), std::nullopt},
        {"a folder in the file's place", inPlace, std::nullopt},
        {"a full disk", target(u"рацион.pdf"_s), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A number of requests here, hiding the clipboard text of the same name declared at the
        // top.
        const qsizetype before = DialogService::requests().size();
        DialogService::queue(DialogService::Answer::printToFile(c.pdf));
        DialogService::queue(DialogService::Answer::ok());
        TextFile::setSpaceLeft(c.spaceLeft);
        QTest::mouseClick(meals()->sBitBtn12, Qt::LeftButton);
        // Lifted right after the click and ahead of the ASSERT, which would otherwise leave the
        // test with the limit still set for those that follow.
        TextFile::setSpaceLeft(std::nullopt);
        const QList<DialogService::Request> shown = DialogService::requests().mid(before);
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown.at(1).kind, DialogService::Kind::Error);
        EXPECT_TRUE(shown.at(1).text.startsWith(u"Не удалось записать файл "_s +
                                                QDir::toNativeSeparators(c.pdf)))
            << shown.at(1).text.toStdString();
    }
    EXPECT_TRUE(QFileInfo(inPlace).isDir());
    // The full disk must not leave a partly written PDF behind.
    EXPECT_FALSE(QFile::exists(target(u"рацион.pdf"_s)));
}

// Right-clicks the tab's background and then the grid, since two menus share the page and each
// area has to open its own.
TEST_F(MealExportsTest, TheTabsMenuOpensOnItsBackgroundAndItsItemsRun)
{
    eatDay();
    // Through the window, so the press and the context menu come as from a real mouse.
    const auto rightClick = [this](QWidget *widget, const QPoint &at) {
        // The point is converted to the window's coordinates, and Qt then finds the widget under
        // it, as it would for a user's click.
        QTest::mouseClick(form1()->windowHandle(), Qt::RightButton, {}, widget->mapTo(form1(), at));
    };
    QMenu *menu = meals()->PopupMenu5;
    auto *label = meals()->findChild<QWidget *>(u"sPanel36Label"_s);
    ASSERT_NE(label, nullptr);
    rightClick(label, label->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    // Cancelling is enough: the save dialog alone shows that the item ran its command.
    DialogService::queue(DialogService::Answer::cancel());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(meals()->N31).center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().first().kind, DialogService::Kind::SaveFile);

    // The grid keeps its own menu.
    QMenu *gridMenu = meals()->PopupMenu1;
    rightClick(view()->viewport(), view()->visualRect(sg().index(0, MealColumn::Name)).center());
    ASSERT_TRUE(QTest::qWaitFor([gridMenu] { return gridMenu->isVisible(); }, 2000));
    EXPECT_FALSE(menu->isVisible());
    gridMenu->close();
}

// Fixes where the commands sit and what they are called, then runs an export and an import from
// the main menu to show that its items do the same work as the page's buttons.
TEST_F(MealExportsTest, CommandsSitInTheirMenusAndTheMainMenuRunsExportAndImport)
{
    EXPECT_EQ(meals()->sBitBtn74->toolTip(), u"Экспортировать приемы пищи в Excel (*.csv)"_s);
    EXPECT_EQ(meals()->sBitBtn75->toolTip(), u"Импортировать приемы пищи из Excel (*.csv)"_s);
    EXPECT_EQ(meals()->sBitBtn12->text(), u"Печать"_s);
    EXPECT_EQ(meals()->sBitBtn44->toolTip(), u"Копировать для форума [bbcode]"_s);
    const QStringList grid = objectNames(meals()->PopupMenu1->actions());
    // Compared from J2 on, so entries above it can change without touching this test.
    EXPECT_EQ(grid.mid(grid.indexOf(u"J2"_s)),
              (QStringList{u"J2"_s, u"N15"_s, u"N17"_s, u"N58"_s, u"N63"_s}));
    EXPECT_EQ(objectNames(meals()->PopupMenu5->actions()),
              (QStringList{u"N16"_s, u"N31"_s, u"N32"_s, u"R6"_s}));
    const QStringList menu = objectNames(form1()->menuBar()->actions().first()->menu()->actions());
    EXPECT_LT(menu.indexOf(u"F2"_s), menu.indexOf(u"G3"_s));
    // Import must directly follow export; the checks around it fix only which entry comes first.
    EXPECT_EQ(menu.indexOf(u"N21"_s), menu.indexOf(u"G3"_s) + 1);
    EXPECT_LT(menu.indexOf(u"N21"_s), menu.indexOf(u"N4"_s));
    EXPECT_EQ(form1()->G3->text(), u"Экспортировать приемы пищи в Excel"_s);
    EXPECT_EQ(form1()->N21->text(), u"Импортировать приемы пищи из Excel"_s);

    eatDay();
    settings().exportEncoding = 1;
    DialogService::queue(DialogService::Answer::file(target(u"меню.csv"_s)));
    DialogService::queue(DialogService::Answer::cancel());
    form1()->G3->trigger();
    EXPECT_EQ(readBytes(target(u"меню.csv"_s)), crlfText(dayCsv));

    // Emptied so that the import starts from a grid without foods and has to bring both back from
    // the file just written.
    eat({});
    DialogService::queue(DialogService::Answer::file(target(u"меню.csv"_s)));
    form1()->N21->trigger();
    EXPECT_EQ(mealLines(day).size(), 2);
}
