/*
 * Checks the three ways a day's meals leave the table, as forum markup, HTML and CSV lines, and
 * the way CSV lines come back in. Day builds a small grid and runs the recalculation, which orders
 * the foods and adds the subtotal and total rows; the exports then read that grid. The profile
 * settings decide which columns the forum and HTML texts show, and counting the cells of each row
 * confirms that a column disappears from all rows together.
 */
#include "nutrition/core/MealExport.h"

#include "app/core/ProfileSettings.h"
#include "app/core/StringGrid.h"
#include "nutrition/core/MealTotals.h"
#include "tests/support/MealRow.h"
#include "tests/support/Printers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString site = u"https://site.example/"_s;

// The day of two foods in one meal, recounted in the given order.
struct Day {
    explicit Day(bool earlyToLate, const QString &kefirComment = {},
                 const QString &kefirName = u"Кефир"_s)
        : grid(MealColumn::Count)
    {
        // The name heading includes a hint about selecting rows. The forum text is expected to
        // drop that hint and the HTML to keep it, so the full wording matters here.
        grid.setRow(0, {u"Время"_s, u"Название (выделять через Ctrl + Лкм)"_s, u"Грамм"_s,
                        u"Белки"_s, u"Жиры"_s, u"Углеводы"_s, u"Ккал"_s, u"ГИ"_s, u"ХЕ"_s, u"ГН"_s,
                        u""_s, u"Комментарий"_s});
        QStringList kefir =
            food(u"08:30"_s, kefirName, {u"200"_s, u"6"_s, u"5"_s, u"8"_s, u"106"_s, u"0,66"_s});
        kefir[MealColumn::Comment] = kefirComment;
        // The foods are given earliest first; with earlyToLate false the recalculation puts the
        // 08:30 kefir on top.
        grid.setDataRows({food(u"08:00"_s, u"Гречка"_s,
                               {u"150"_s, u"18,9"_s, u"4,95"_s, u"93,15"_s, u"470"_s, u"7,76"_s}),
                          kefir});
        MealTotalsInput input;
        input.earlyToLate = earlyToLate;
        // Adds the subtotal and the day total, so the grid ends up with five rows including the
        // header.
        MealTotals::recalculate(grid, input);
    }
    StringGrid grid;
};

// The cells of every table row of a text, counted.
QList<int> cellsPerRow(const QString &text, const QString &rowTag, const QString &cellTag)
{
    QList<int> counts;
    // Puts a slash after the opening bracket, which works for both notations: "[tr]" becomes
    // "[/tr]" and "<tr>" becomes "</tr>".
    const QString closeTag = QString(rowTag).insert(1, u'/');
    // The tags are escaped because square brackets have a meaning of their own in a pattern. The
    // lazy group stops at the first closing tag; a greedy one would take the whole table as a
    // single row.
    const QRegularExpression row(QRegularExpression::escape(rowTag) + u"(.*?)"_s +
                                 QRegularExpression::escape(closeTag));
    for (auto it = row.globalMatch(text); it.hasNext();)
        counts.append(int(it.next().captured(1).count(cellTag)));
    return counts;
}

} // namespace

TEST(MealExport, ForumTextShowsTheColumnsTheOptionsLeaveOn)
{
    // The default eight columns are time, name, grams, protein, fat, carbohydrates, kcal and bread
    // units. A comment adds one, the glycaemic index brings the load with it and so adds two, and
    // switching bread units off removes one. The two switches run opposite ways: n29 set to false
    // shows its columns, n28 set to true hides its own. By default a food that follows another in
    // the same meal has an empty time cell.
    const struct Case {
        const char *name;
        QString comment;
        std::function<void(ProfileSettings &)> set;
        int cells;
        QStringList has;
        QStringList hasNot;
    } cases[] = {
        {"defaults",
         {},
         [](ProfileSettings &) {},
         8,
         {u"[tr][td][b]Время[/b][/td][td][b]Название[/b][/td]"_s,
          u"[tr][td]08:00[/td][td]Гречка[/td][td]150[/td][td]18,9[/td][td]4,95[/td]"
          u"[td]93,15[/td][td]470[/td][td]7,76[/td][/tr][tr][td][/td][td]Кефир[/td]"_s},
         {u"Комментарий"_s, u"08:30"_s, u"Ctrl"_s}},
        {"a comment adds its column to every row",
         u"свежий"_s,
         [](ProfileSettings &) {},
         9,
         {u"[td][b]Комментарий[/b][/td][/tr]"_s, u"[td]7,76[/td][td][/td][/tr]"_s,
          u"[td]0,66[/td][td]свежий[/td][/tr]"_s,
          u"[td][color=red][b][/b][/color][/td][/tr][/table]"_s},
         {}},
        {"a blank comment is none", u"   "_s, [](ProfileSettings &) {}, 8, {}, {u"Комментарий"_s}},
        {"the glycaemic index on adds it and the load",
         {},
         [](ProfileSettings &s) { s.n29 = false; },
         10,
         {u"[td][b]ГИ[/b][/td][td][b]ХЕ[/b][/td][td][b]ГН[/b][/td]"_s},
         {}},
        {"bread units off", {}, [](ProfileSettings &s) { s.n28 = true; }, 7, {}, {u"ХЕ"_s}},
        {"every row's time",
         {},
         [](ProfileSettings &s) { s.sCheckBox3 = true; },
         8,
         {u"[tr][td]08:30[/td][td]Кефир[/td]"_s},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh settings for each case, so that one case's switch does not carry over to the next.
        ProfileSettings settings;
        c.set(settings);
        const Day day(true, c.comment);
        const QString text = MealExport::forumText(day.grid, u"01.03.2024"_s, settings, site);
        // Header, two foods, the subtotal and the total: each as wide as the others.
        EXPECT_EQ(cellsPerRow(text, u"[tr]"_s, u"[td]"_s), QList<int>(5, c.cells))
            << text.toStdString();
        for (const QString &part : c.has)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in " << text.toStdString();
        for (const QString &part : c.hasNot)
            EXPECT_FALSE(text.contains(part)) << part.toStdString() << " in " << text.toStdString();
        EXPECT_TRUE(text.startsWith(u"[b]01.03.2024[/b][table][tr]"_s)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(u"[/tr][/table]Отчет составлен в программе "
                                  u"[URL=https://site.example/]Virozedoror eduvoza Вомо "
                                  u"[4.60][/URL]"_s))
            << text.toStdString();
    }
}

TEST(MealExport, HtmlIsEscapedAndKeepsTheCommentColumnUnlessSwitchedOff)
{
    ProfileSettings settings;
    // The kefir gets a name and a comment with characters that are special in HTML. As the later
    // food it comes first, directly below the header.
    const Day day(false, u"a<b"_s, u"Суп <b>&\""_s);
    // The address goes into a quoted attribute, so its ampersand and quotes have to be escaped as
    // well.
    const QString html =
        MealExport::htmlText(day.grid, settings, u"https://site.example/?a=1&b=\"2\""_s);
    EXPECT_TRUE(html.startsWith(u"<table border=\"1\"><tr><td><b>Время</b></td><td><b>Название "
                                u"(выделять через Ctrl + Лкм)</b></td>"_s))
        << html.toStdString();
    EXPECT_TRUE(html.contains(u"<tr><td>08:30</td><td>Суп &lt;b&gt;&amp;&quot;</td>"_s))
        << html.toStdString();
    EXPECT_TRUE(html.contains(u"<td>a&lt;b</td></tr>"_s)) << html.toStdString();
    // Catches the raw food name, which would open a tag in the middle of a cell.
    EXPECT_FALSE(html.contains(u"<b>&"_s));
    EXPECT_TRUE(html.endsWith(u"</table>Отчет составлен в программе <a "
                              u"href=\"https://site.example/?a=1&amp;b=&quot;2&quot;\">"
                              u"Virozedoror eduvoza Vomo [4.60]</a>"_s))
        << html.toStdString();
    EXPECT_EQ(cellsPerRow(html, u"<tr>"_s, u"<td>"_s), QList<int>(5, 9));

    // The kefir still has its comment; the switch alone takes the column away, from nine cells per
    // row to eight.
    settings.D3 = true;
    const QString noComments = MealExport::htmlText(day.grid, settings, site);
    EXPECT_EQ(cellsPerRow(noComments, u"<tr>"_s, u"<td>"_s), QList<int>(5, 8));
    EXPECT_FALSE(noComments.contains(u"Комментарий"_s));
}

TEST(MealExport, CsvLinesTakeEveryRowAndReadBackAsMeals)
{
    // The comment holds a semicolon and a line break, which would split a field and a line if
    // written as they are.
    const Day day(false, u"x;y\r\nz"_s);
    const QStringList lines = MealExport::csvLines(day.grid);
    ASSERT_EQ(lines.size(), 5);
    // Eighteen separators make nineteen fields, the same for the header, the foods and the derived
    // rows.
    for (const QString &line : lines)
        EXPECT_EQ(line.count(u';'), 18) << line.toStdString();
    // The semicolon has become a comma and the two-character line break a single blank.
    EXPECT_EQ(lines.at(1), u"08:30;Кефир;200;6;5;8;106;;0,66;;1;x,y z;;;;;;;"_s);
    // The subtotal adds up the weights, 200 + 150 = 350.
    EXPECT_TRUE(lines.at(3).startsWith(u";Итого за 1-й прием пищи:;350;"_s))
        << lines.at(3).toStdString();

    // Reading back yields one row for each line, header and totals included; keepsRow then tells
    // which of them are meals.
    const QList<QStringList> rows = MealExport::importedRows(lines);
    ASSERT_EQ(rows.size(), 5);
    QList<bool> kept;
    for (const QStringList &cells : rows)
        kept.append(MealTotals::keepsRow(cells));
    EXPECT_EQ(kept, (QList<bool>{false, true, true, false, false}))
        << "the header and the derived rows are no meals";
    // The replaced characters do not come back, so an exported comment can differ from the one
    // entered.
    EXPECT_EQ(rows.at(1).at(MealColumn::Comment), u"x,y z"_s);
    EXPECT_TRUE(MealExport::importedRows({}).isEmpty());
}

TEST(MealExport, FiftyRowsAreTheMostAnExportTakes)
{
    StringGrid grid(MealColumn::Count);
    // The limit is tested on its two sides: 50 rows are accepted and 51 refused. Empty rows will
    // do, since only the count matters.
    grid.setRowCount(50);
    EXPECT_TRUE(MealExport::canExport(grid));
    grid.setRowCount(51);
    EXPECT_FALSE(MealExport::canExport(grid));
}
