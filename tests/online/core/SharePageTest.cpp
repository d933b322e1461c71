/*
 * Checks the HTML that SharePage builds for a day's meals, a training programme and a training
 * diary, and the bytes a page is turned into. A meal test puts food rows into a Ration, whose
 * lines() recounts the grid, copies the totals into the state and asks for the page, so grid and
 * settings may change between two calls. The page comes back as a list: opening div, bars with the
 * table, a water bar if there is one, closing div. The tests take the table from entry 1 and split
 * it into rows by regular expression. The training tests fill a plain grid and need no recount.
 */
#include "online/core/SharePage.h"

#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "nutrition/core/MealTotals.h"
#include "tests/support/MealRow.h"
#include "tests/support/Printers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The values after the name run grams, protein, fat, carbohydrates, kcal and ХЕ, with a decimal
// comma. The fractions in 6,2 and 30,1 show where the page keeps them and where it rounds.
QStringList porridge()
{
    QStringList cells =
        food(u"08:00"_s, u"Каша"_s, {u"200"_s, u"6,2"_s, u"2"_s, u"30,1"_s, u"170"_s, u"2,5"_s});
    return cells;
}

// Half an hour after the porridge, near enough to be counted in the same meal. It adds weight but
// no nutrients, so the subtotal becomes 450 g while its other figures stay those of the porridge.
QStringList tea()
{
    return food(u"08:30"_s, u"Чай"_s, {u"250"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s});
}

// The shown day as the share sees it: recounted early to late, its globals set.
class Ration
{
public:
    explicit Ration(const QList<QStringList> &foods)
        : grid(MealColumn::Count)
    {
        // The name header carries a hint in brackets, which the page is expected to cut down to
        // the bare Название.
        grid.setRow(0, {u"Время"_s, u"Название (выделять через Ctrl + Лкм)"_s, u"Грамм"_s,
                        u"Белки"_s, u"Жиры"_s, u"Углеводы"_s, u"Ккал"_s, u"ГИ"_s, u"ХЕ"_s, u"ГН"_s,
                        QString(), u"Комментарий"_s});
        grid.setDataRows(foods);
        // The norms are what the bars divide by, so they must be in place before lines() recounts.
        // The 250 ml of water makes the water bar appear.
        state.kcalNorm = 2000;
        state.proteinNorm = 90;
        state.fatNorm = 60;
        state.carbsNorm = 250;
        state.waterMl = 250;
        state.settings.sCheckBox2 = true;
    }

    // Recounts on each call, so a test can alter the grid, the settings or the water and call
    // again to see the effect. The water limit is text because the tests pass words and markup as
    // well as numbers.
    QStringList lines(const QString &waterLimit = u"2000"_s, const QString &date = u"07.03.2024"_s)
    {
        const MealTotalsResult totals = MealTotals::recalculate(grid, MealTotals::inputFrom(state));
        // The page is given the state and not the totals, so these copies carry the eaten amounts
        // and percentages to it. Without them it would show what the state held before the
        // recount.
        state.eatenKcal = totals.eatenKcal;
        state.eatenProtein = totals.eatenProtein;
        state.eatenFat = totals.eatenFat;
        state.eatenCarbs = totals.eatenCarbs;
        state.kcalPercent = totals.kcalPercent;
        state.proteinPercent = totals.proteinPercent;
        state.fatPercent = totals.fatPercent;
        state.carbsPercent = totals.carbsPercent;
        return SharePage::rationLines(grid, state, date, waterLimit);
    }

    StringGrid grid;
    AppState state;
};

// Returns the table rows with their tags. The lazy .*? ends a match at the nearest closing tag; a
// greedy one would take everything from the first row to the last as a single match. The dot does
// not match a newline, so a row has to lie within one line.
QStringList tableRows(const QString &line)
{
    static const QRegularExpression row(u"<tr[^>]*>.*?</tr>"_s);
    QStringList rows;
    for (auto it = row.globalMatch(line); it.hasNext();)
        rows << it.next().captured(0);
    return rows;
}

// Returns the opening tags alone, for checking the class of each row without regard to its cells.
QStringList rowStarts(const QString &line)
{
    static const QRegularExpression start(u"<tr[^>]*>"_s);
    QStringList starts;
    for (auto it = start.globalMatch(line); it.hasNext();)
        starts << it.next().captured(0);
    return starts;
}

// The training grid's header above the rows.
void fillTraining(StringGrid &grid, const QList<QStringList> &rows)
{
    // Eleven headers for a grid of eleven columns. The pages leave out the ninth, which is blank,
    // and the last.
    grid.setRow(0, {u"№"_s, u"Упражнение"_s, u"1 подход"_s, u"2 подход"_s, u"3 подход"_s,
                    u"4 подход"_s, u"5 подход"_s, u"6 подход"_s, QString(), u"Комментарий"_s,
                    u"PRO тренинг"_s});
    grid.setDataRows(rows);
}

// The comment holds an ampersand and quotes to exercise escaping. The last cell is filled so that
// a page printing that column would fail the exact row comparison.
const QStringList benchPress = {
    u"1"_s,           u"Жим лёжа"_s, u"50x10"_s, u"52,5x8"_s, QString(),
    QString(),        QString(),     QString(),  QString(),   u"тяжело & \"быстро\""_s,
    u"DS Дроп-сеты"_s};

} // namespace

TEST(SharePage, TheRationPageHasTheBarsAndTheTableOfTheShownDay)
{
    Ration day({porridge(), tea()});
    const QStringList lines = day.lines();
    // The checks below index up to entry 3, so a wrong count has to end the test here.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), u"<div class=\"contentall\">");
    EXPECT_EQ(lines.at(3), u"</div>");
    // Bars show whole grams and whole percents: 6,2 g becomes 6, and 6 of 90 is 6,7 %, so the
    // width is 7. Fat is 2 of 60, or 3,3 %, so 3.
    EXPECT_TRUE(lines.at(1).startsWith(
        u"<div class=\"date-div\">07.03.2024</div><div class=\"progress\" "
        u"style=\"margin-left:0px\"><div class=\"progress-bar progress-bar-prot\" "
        u"role=\"progressbar\" aria-valuenow=\"6\" aria-valuemin=\"0\" aria-valuemax=\"90\" "
        u"style=\"width: 7%;\">Белки&nbsp;6/90</div></div>"_s))
        << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(1).contains(
        u"<div class=\"progress\"><div class=\"progress-bar progress-bar-fat\" "
        u"role=\"progressbar\" aria-valuenow=\"2\" aria-valuemin=\"0\" aria-valuemax=\"60\" "
        u"style=\"width: 3%;\">Жиры&nbsp;2/60</div></div>"_s));
    // 170 of 2000 is 8,5 %, rounded to even.
    EXPECT_TRUE(lines.at(1).contains(
        u"<div class=\"progress\"><div class=\"progress-bar progress-bar-kkal\" "
        u"role=\"progressbar\" aria-valuenow=\"170\" aria-valuemin=\"0\" "
        u"aria-valuemax=\"2000\" style=\"width: 8%;\">Калории&nbsp;170/2000</div></div>"
        u"<table class=\"simple-little-table\" cellspacing=\"0\">"_s));
    EXPECT_TRUE(lines.at(1).endsWith(u"</table>"));
    // 250 of 2000 is 12,5 %, which goes to the even 12.
    EXPECT_EQ(lines.at(2),
              u"<div class=\"progress\" style=\"width: 100%; margin-left: 0px;\"><div "
              u"class=\"progress-bar progress-bar-water\" role=\"progressbar\" "
              u"aria-valuenow=\"250\" aria-valuemin=\"0\" aria-valuemax=\"2000\" style=\"width: "
              u"12%;\">Вода&nbsp;250/2000</div></div>");

    // The tea's time cell is blank because it follows in the same meal. The subtotal keeps 6,2 and
    // 30,1, while the day total shows 6 and 30 but still 2,5 for ХЕ. The balance 15/11/74 agrees
    // with shares of energy at 4, 9 and 4 kcal per gram: 24,8, 18 and 120,4 of 163,2.
    const QStringList expected = {
        u"<tr class=\"onerow\"><td><b>Время</b></td><td><b>Название</b></td><td><b>Грамм</b>"
        u"</td><td><b>Белки</b></td><td><b>Жиры</b></td><td><b>Углеводы</b></td><td><b>Ккал</b>"
        u"</td><td><b>ХЕ</b></td></tr>"_s,
        u"<tr class=\"even\"><td>08:00</td><td>Каша</td><td>200</td><td>6,2</td><td>2</td>"
        u"<td>30,1</td><td>170</td><td>2,5</td></tr>"_s,
        u"<tr class=\"even\"><td></td><td>Чай</td><td>250</td><td>0</td><td>0</td><td>0</td>"
        u"<td>0</td><td>0</td></tr>"_s,
        u"<tr class=\"even\"><td></td><td><b>1-й прием пищи:</b></td><td><b>450</b></td>"
        u"<td><b>6,2</b></td><td><b>2</b></td><td><b>30,1</b></td><td><b>170</b></td>"
        u"<td><b>2,5</b></td></tr>"_s,
        u"<tr><td bgcolor=\"yellow\"></td><td bgcolor=\"yellow\"><b>Баланс 15/11/74  |  Итого "
        u"за день: </b></td><td bgcolor=\"yellow\"><b>450</b></td><td bgcolor=\"yellow\"><b>6"
        u"</b></td><td bgcolor=\"yellow\"><b>2</b></td><td bgcolor=\"yellow\"><b>30</b></td>"
        u"<td bgcolor=\"yellow\"><b>170</b></td><td bgcolor=\"yellow\"><b>2,5</b></td></tr>"_s,
    };
    EXPECT_EQ(tableRows(lines.at(1)), expected);

    // With sCheckBox3 set, the tea prints its own 08:30. It is row 2, after the header and the
    // porridge.
    day.state.settings.sCheckBox3 = true;
    EXPECT_EQ(tableRows(day.lines().at(1)).at(2),
              u"<tr class=\"even\"><td>08:30</td><td>Чай</td><td>250</td><td>0</td><td>0</td>"
              u"<td>0</td><td>0</td><td>0</td></tr>");
}

TEST(SharePage, TheFileIsUtf8WithoutMarkAndEveryLineEndsInCrLf)
{
    // Comparing the whole array catches a leading byte order mark as well as a missing CR LF after
    // the last line.
    const QByteArray bytes = SharePage::bytes({u"<div class=\"contentall\">"_s, u"Вода"_s});
    EXPECT_EQ(bytes, QByteArray("<div class=\"contentall\">\r\n") + u"Вода"_s.toUtf8() + "\r\n");
}

TEST(SharePage, BarsAreCappedAtAHundredButShowTheTrueValues)
{
    // 100,4 of 90 is over 111 %, so the width has to stop at 100 while the caption still reads
    // 100/90.
    Ration day({food(u"08:00"_s, u"Творог"_s,
                     {u"400"_s, u"100,4"_s, u"20"_s, u"10"_s, u"640"_s, u"0"_s})});
    const QString line = day.lines().at(1);
    EXPECT_TRUE(line.contains(u"aria-valuenow=\"100\" aria-valuemin=\"0\" aria-valuemax=\"90\" "
                              u"style=\"width: 100%;\">Белки&nbsp;100/90</div>"_s))
        << line.toStdString();
    // The cap is already in the percentage from the recount, not just in the page. Fat, at 20 of
    // 60, stays below it.
    EXPECT_EQ(day.state.proteinPercent, 100);
    EXPECT_EQ(day.state.fatPercent, 33);
}

TEST(SharePage, TheWaterBarFollowsTheLimitEditsText)
{
    // aria-valuemax repeats the limit's text, escaped, while caption and width use its number, or
    // 1500 when the text is not one: 250 of 1500 is 16,7 %, so 17. 750 of 2000 is 37,5 %, and the
    // even neighbour is 38. Unlike the food bars, this one may pass 100. The two huge amounts,
    // times 100, exceed a 32-bit int, so the percentage needs a wider type. A limit of 0 must give
    // 0 % and not a division by zero.
    const struct {
        const char *name;
        int waterMl;
        QString limit;
        QString bar; // empty: no water line
    } cases[] = {
        {"not a number", 250, u"abc"_s,
         u"aria-valuenow=\"250\" aria-valuemin=\"0\" aria-valuemax=\"abc\" style=\"width: 17%;\">"
         u"Вода&nbsp;250/1500</div>"_s},
        {"rounded half to even", 750, u"2000"_s,
         u"aria-valuemax=\"2000\" style=\"width: 38%;\">Вода&nbsp;750/2000</div>"_s},
        {"not capped", 3000, u"2000"_s,
         u"aria-valuemax=\"2000\" style=\"width: 150%;\">Вода&nbsp;3000/2000</div>"_s},
        {"past any int", 99999999, u"1"_s,
         u"aria-valuemax=\"1\" style=\"width: 9999999900%;\">Вода&nbsp;99999999/1</div>"_s},
        {"the largest day value", 2147483647, u"1"_s,
         u"style=\"width: 214748364700%;\">Вода&nbsp;2147483647/1</div>"_s},
        {"no norm", 250, u"0"_s, u"style=\"width: 0%;\">Вода&nbsp;250/0</div>"_s},
        {"escaped", 250, u"<i>"_s,
         u"aria-valuemax=\"&lt;i&gt;\" style=\"width: 17%;\">Вода&nbsp;250/1500</div>"_s},
        {"nothing drunk", 0, u"2000"_s, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Ration day({porridge()});
        day.state.waterMl = c.waterMl;
        const QStringList lines = day.lines(c.limit);
        // With nothing drunk the whole line is dropped, so the closing div moves up to entry 2.
        if (c.bar.isEmpty()) {
            EXPECT_EQ(lines.size(), 3);
            EXPECT_EQ(lines.last(), u"</div>");
            continue;
        }
        // A failed ASSERT leaves the whole test and skips the remaining cases too.
        ASSERT_EQ(lines.size(), 4);
        EXPECT_TRUE(lines.at(2).contains(c.bar)) << lines.at(2).toStdString();
    }
}

// Markup enters in three places: the name, the comment and the date. Filling the comment also
// brings in its column, without which the quotes would not be printed at all.
TEST(SharePage, TextsFromTheDataAreEscaped)
{
    QStringList odd = porridge();
    odd[MealColumn::Name] = u"<b>X&Y</b>"_s;
    odd[MealColumn::Comment] = u"\"сладко\""_s;
    Ration day({odd});
    const QString line = day.lines(u"2000"_s, u"<07.03.2024>"_s).at(1);
    EXPECT_TRUE(line.startsWith(u"<div class=\"date-div\">&lt;07.03.2024&gt;</div>"_s));
    EXPECT_TRUE(line.contains(u"<td>&lt;b&gt;X&amp;Y&lt;/b&gt;</td>"_s)) << line.toStdString();
    EXPECT_TRUE(line.contains(u"<td>&quot;сладко&quot;</td>"_s));
    EXPECT_FALSE(line.contains(u"<b>X"_s));
}

TEST(SharePage, GlycaemicIndexAndLoadAreColouredByTheirThresholds)
{
    // The values sit on both sides of each limit: the index turns yellow at 30 and red at 60, the
    // load at 10 and 20. Entries with the same position belong together, so one expected colour
    // serves both cells.
    const QString gi[] = {u"29"_s, u"30"_s, u"59"_s, u"60"_s};
    const QString gl[] = {u"9,9"_s, u"10"_s, u"19,9"_s, u"20"_s};
    const QString colours[] = {u"lime"_s, u"yellow"_s, u"yellow"_s, u"#ff6666"_s};
    QList<QStringList> foods;
    for (int i = 0; i < 4; ++i) {
        // Two hours apart: a meal each, so each subtotal carries one load.
        QStringList cells = food(QStringLiteral("%1:00").arg(8 + 2 * i, 2, 10, QLatin1Char('0')),
                                 u"Еда"_s, {u"100"_s, u"1"_s, u"1"_s, u"1"_s, u"10"_s, u"0"_s});
        cells[MealColumn::Gi] = gi[i];
        cells[MealColumn::Gn] = gl[i];
        foods << cells;
    }
    Ration day(foods);
    // Clearing n29 brings the ГИ and ГН columns into the table.
    day.state.settings.n29 = false;
    const QStringList rows = tableRows(day.lines().at(1));
    // One header, four pairs of food and subtotal, and the day total. The total load is 9,9 + 10 +
    // 19,9 + 20 = 59,8, which the limits alone would colour red.
    ASSERT_EQ(rows.size(), 10);
    EXPECT_TRUE(rows.at(0).contains(u"<td><b>ГИ</b></td><td><b>ХЕ</b></td><td><b>ГН</b></td>"_s));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Food i is row 1 + 2i and its subtotal the next one: rows 5 and 6 for i = 2.
        const QString &foodRow = rows.at(1 + 2 * i);
        const QString &subtotal = rows.at(2 + 2 * i);
        EXPECT_TRUE(foodRow.endsWith(u"<td bgcolor=\""_s + colours[i] + u"\">"_s + gi[i] +
                                     u"</td><td>0</td><td bgcolor=\""_s + colours[i] + u"\">"_s +
                                     gl[i] + u"</td></tr>"_s))
            << foodRow.toStdString();
        // A subtotal leaves the index cell empty and uncoloured, but its load follows the same
        // limits as the food's.
        EXPECT_TRUE(subtotal.endsWith(u"<td></td><td><b>0</b></td><td bgcolor=\""_s + colours[i] +
                                      u"\"><b>"_s + gl[i] + u"</b></td></tr>"_s))
            << subtotal.toStdString();
    }
    // The day total is yellow throughout, its load too.
    EXPECT_TRUE(rows.last().endsWith(u"<td bgcolor=\"yellow\"><b>59,8</b></td></tr>"_s))
        << rows.last().toStdString();
}

TEST(SharePage, OddMealsAreEvenRowsAndTheCommentColumnComesWithAComment)
{
    QList<QStringList> foods;
    for (int i = 0; i < 5; ++i)
        foods << food(QStringLiteral("%1:00").arg(8 + 2 * i, 2, 10, QLatin1Char('0')), u"Еда"_s,
                      {u"100"_s, u"1"_s, u"1"_s, u"1"_s, u"10"_s, u"0"_s});
    // A comment of blanks counts as none and must not bring in the column.
    foods[1][MealColumn::Comment] = u"  "_s;
    Ration day(foods);
    QString line = day.lines().at(1);
    QStringList starts;
    starts << u"<tr class=\"onerow\">"_s;
    // Each start goes in twice, since a meal's food row and its subtotal share the class. Meals 1,
    // 3 and 5 are marked even, meals 2 and 4 are not.
    for (const char16_t *start :
         {u"<tr class=\"even\">", u"<tr>", u"<tr class=\"even\">", u"<tr>", u"<tr class=\"even\">"})
        starts << QString::fromUtf16(start) << QString::fromUtf16(start);
    starts << u"<tr>"_s;
    EXPECT_EQ(rowStarts(line), starts);
    EXPECT_FALSE(line.contains(u"Комментарий"_s));

    // One real comment is enough to add the column.
    day.grid.setCell(MealColumn::Comment, 3, u"после тренировки"_s);
    line = day.lines().at(1);
    EXPECT_TRUE(line.contains(u"<td><b>ХЕ</b></td><td><b>Комментарий</b></td></tr>"_s));
    EXPECT_TRUE(line.contains(u"<td>0</td><td>после тренировки</td></tr>"_s));
    // Eight usual columns and the comment. Header, subtotals and total need the extra cell too, or
    // the rows would differ in length. Searching for the tag without its closing bracket also
    // counts coloured cells.
    for (const QString &row : tableRows(line))
        EXPECT_EQ(row.count(u"<td"_s), 9) << row.toStdString();
}

TEST(SharePage, TrainingPagesShowTheTableWithItsCommentsUnlessTheyAreOff)
{
    // A full exercise, a number alone, an exercise without a number and a blank row. The blank one
    // still gets its place in the table, hence five rows with the header.
    StringGrid program(11);
    fillTraining(program,
                 {benchPress, {u"2"_s}, {u""_s, u"Планка"_s, u"1 мин"_s}, {QString(), QString()}});
    QStringList lines = SharePage::programLines(program, false);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), u"<div class=\"contentall\">");
    EXPECT_EQ(lines.at(2), u"</div>");
    EXPECT_TRUE(lines.at(1).startsWith(u"<table class=\"simple-little-table\" cellspacing=\"0\">"
                                       u"<tr class=\"onerow\"><td><b>№</b></td><td><b>Упражнение"
                                       u"</b></td><td><b>1 подход</b></td>"_s));
    EXPECT_TRUE(lines.at(1).endsWith(u"</table>"));
    const QStringList rows = tableRows(lines.at(1));
    ASSERT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows.at(0).endsWith(u"<td><b>6 подход</b></td><td><b>Комментарий</b></td></tr>"));
    EXPECT_EQ(rows.at(1), u"<tr><td>1</td><td>Жим лёжа</td><td>50x10</td><td>52,5x8</td><td></td>"
                          u"<td></td><td></td><td></td><td>тяжело &amp; &quot;быстро&quot;</td>"
                          u"</tr>");
    // Rows without an exercise are header rows.
    EXPECT_EQ(rows.at(2), u"<tr><td><b>2</b></td><td></td><td></td><td></td><td></td><td></td>"
                          u"<td></td><td></td><td></td></tr>");
    EXPECT_EQ(rows.at(3), u"<tr><td></td><td>Планка</td><td>1 мин</td><td></td><td></td><td></td>"
                          u"<td></td><td></td><td></td></tr>");

    // Passing true drops the comment column, which leaves the number, the exercise and six sets.
    for (const QString &row : tableRows(SharePage::programLines(program, true).at(1)))
        EXPECT_EQ(row.count(u"<td"_s), 8) << row.toStdString();

    // The diary page has the same three entries, with the date placed before the table.
    lines = SharePage::diaryLines(program, false, u"05.03.2024"_s);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(1).startsWith(u"<div class=\"date-div\">05.03.2024</div><table "_s));
}
