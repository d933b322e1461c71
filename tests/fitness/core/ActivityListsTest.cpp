/*
 * Exercises the text side of the activity grid: rows become lines of name;minutes;kcal;comment;id,
 * and such lines come back by pasting or from a template. The remaining tests cover template file
 * paths, the conversion between a rate and the energy per hour for a given weight, and the saved
 * form of the user's own activities. Separators and line breaks inside a cell have to be replaced
 * on the way out, since a line is split at them when it is read again.
 */
#include "fitness/core/ActivityLists.h"

#include "app/core/StringGrid.h"
#include "fitness/core/ActivityTotals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace ActivityColumn;

// Name, minutes, kcal, comment, mark and id of activity rows, grid rows 1 on.
void setRows(StringGrid &grid, const QList<QStringList> &rows)
{
    // value() gives an empty string past the end of a short row, so a test may leave out trailing
    // cells, and {} makes a blank row.
    QList<QStringList> cells;
    for (const QStringList &r : rows) {
        QStringList row(7);
        row[Name] = r.value(0);
        row[Minutes] = r.value(1);
        row[Kcal] = r.value(2);
        row[Comment] = r.value(3);
        row[Selected] = r.value(4);
        row[ActivityId] = r.value(5);
        cells.append(row);
    }
    grid.setDataRows(cells);
}

QStringList names(const StringGrid &grid)
{
    // Row 0 is the header, so data starts at row 1.
    QStringList out;
    for (int row = 1; row < grid.RowCount(); ++row)
        out.append(grid.cell(Name, row));
    return out;
}

TEST(ActivityLists, LinesHoldTheFiveStoredColumnsMadeSafe)
{
    StringGrid grid(7);
    setRows(grid, {{u"Бег"_s, u"30"_s, u"250"_s, QString(), u"1"_s, u"12"_s},
                   {u"Ходьба"_s, u"20"_s, u"70"_s, u"парк; озеро\r\nи лес"_s, QString(), QString()},
                   {}});
    // The ";" in the comment becomes a comma and the \r\n a single space, which keeps the record
    // at five fields on one line. A blank row is still written, as four separators.
    EXPECT_EQ(ActivityLists::allLines(grid),
              (QStringList{u"Бег;30;250;;12"_s, u"Ходьба;20;70;парк, озеро и лес;"_s, u";;;;"_s}));
    // The mark decides which rows are taken but is not part of the line itself.
    EXPECT_EQ(ActivityLists::markedLines(grid), QStringList{u"Бег;30;250;;12"_s});
    ActivityLists::clearMarks(grid);
    EXPECT_TRUE(ActivityLists::markedLines(grid).isEmpty());
}

TEST(ActivityLists, PastedLinesStandReversedAtTheCurrentRow)
{
    StringGrid grid(7);
    setRows(grid, {{u"R1"_s, u"1"_s, u"1"_s},
                   {u"R2"_s, u"2"_s, u"2"_s},
                   {u"R3"_s, u"3"_s, u"3"_s},
                   {u"R4"_s, u"4"_s, u"4"_s},
                   {u"R5"_s, u"5"_s, u"5"_s},
                   {u"R6"_s, u"6"_s, u"6"_s}});
    // Windows line ends, an empty line and one without a name are all taken in stride.
    const int pasted =
        ActivityLists::paste(grid, 5, u"R1;1;1;;\r\n\r\n;9;9;;\r\nR3;3;3;;\nБег;;250;;7"_s);
    // Each line is inserted at the same row 5 and pushes the earlier ones down: R1 goes in first,
    // then R3 above it, then "Бег" on top. R5 and R6 end up below all three, and the two skipped
    // lines do not count.
    EXPECT_EQ(pasted, 3);
    EXPECT_EQ(names(grid), (QStringList{u"R1"_s, u"R2"_s, u"R3"_s, u"R4"_s, u"Бег"_s, u"R3"_s,
                                        u"R1"_s, u"R5"_s, u"R6"_s}));
    // Pasting turns the empty minutes into 0, while the empty comment stays empty.
    EXPECT_EQ(grid.row(5),
              (QStringList{u"Бег"_s, u"0"_s, u"250"_s, QString(), QString(), QString(), u"7"_s}));
}

TEST(ActivityLists, PasteAndTemplatesFillAnEmptyGridFromItsFirstRow)
{
    StringGrid grid(7);
    // The pasted row is the only one afterwards; no blank row is left from the empty grid.
    EXPECT_EQ(ActivityLists::paste(grid, 1, u"Йога;60;180;;"_s), 1);
    EXPECT_EQ(names(grid), QStringList{u"Йога"_s});

    StringGrid day(7);
    ActivityLists::appendTemplate(day, {u"Бег;30;250;;12"_s, u"Ходьба;;70;парк;"_s});
    EXPECT_EQ(names(day), (QStringList{u"Бег"_s, u"Ходьба"_s}));
    EXPECT_EQ(day.cell(ActivityId, 1), u"12"_s);
    // A template keeps empty minutes; the totals deal with them.
    EXPECT_EQ(day.cell(Minutes, 2), QString());
    EXPECT_EQ(day.cell(Comment, 2), u"парк"_s);
    // A stored blank line comes back as a nameless row, whereas paste skips lines without a name.
    ActivityLists::appendTemplate(day, {u";;;;"_s});
    EXPECT_EQ(names(day), (QStringList{u"Бег"_s, u"Ходьба"_s, QString()}));
}

TEST(ActivityLists, TemplatePathsStayInTheirFolderAndFindFilesIgnoringCase)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/template2/"_s;
    QDir().mkpath(folder);
    // An empty file is enough, as only its name matters to the lookup.
    QFile existing(folder + u"Утро.csv"_s);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    // An existing file wins with its own spelling, so saving as "утро" does not create a second
    // file beside "Утро.csv" where the file system tells case apart.
    EXPECT_EQ(ActivityLists::templatePath(folder, u"утро"_s), folder + u"Утро.csv"_s);
    // Slashes and leading dots are taken out of the name, so what is left lies directly in the
    // folder.
    EXPECT_EQ(ActivityLists::templatePath(folder, u"Утро/вечер"_s), folder + u"Утровечер.csv"_s);
    EXPECT_EQ(ActivityLists::templatePath(folder, u"../../x"_s), folder + u"x.csv"_s);
    // Names with nothing usable left give an empty path, not a file called just ".csv".
    for (const QString &empty : {QString(), u"  "_s, u"/.."_s, u"..."_s})
        EXPECT_EQ(ActivityLists::templatePath(folder, empty), QString()) << empty.toStdString();
}

TEST(ActivityLists, RateAndEnergyPerHourFollowTheWeight)
{
    struct Case {
        QString weight, rate, energy;
    };
    // rate -> energy per hour, rounded half to even
    for (const Case &c : {Case{u"70"_s, u"12,9"_s, u"903"_s}, Case{u"65"_s, u"0,5"_s, u"32"_s},
                          Case{u"65"_s, u"1,5"_s, u"98"_s}, Case{u"0"_s, u"12,9"_s, QString()},
                          Case{QString(), u"12,9"_s, QString()}, Case{u"70"_s, u","_s, QString()},
                          Case{u"70"_s, u"0"_s, QString()}, Case{u"абв"_s, u"3"_s, QString()}})
        EXPECT_EQ(ActivityLists::energyPerHour(c.rate, c.weight), c.energy)
            << c.weight.toStdString() << " " << c.rate.toStdString();
    // energy per hour -> rate, cut to one decimal
    for (const Case &c : {Case{u"70"_s, u"12,9"_s, u"903"_s}, Case{u"70"_s, u"9,2"_s, u"650"_s},
                          Case{u"70"_s, u"10"_s, u"703"_s}, Case{u"0"_s, QString(), u"903"_s},
                          Case{QString(), QString(), u"903"_s}, Case{u"70"_s, QString(), u"0,0"_s}})
        EXPECT_EQ(ActivityLists::rateOf(c.energy, c.weight), c.rate)
            << c.weight.toStdString() << " " << c.energy.toStdString();
    for (const QString &rate : {u"12,9"_s, u"0,1"_s, u"3"_s})
        EXPECT_TRUE(ActivityLists::isRate(rate)) << rate.toStdString();
    // A rate must be above zero and use the decimal comma, so "1.5" is refused.
    for (const QString &rate : {QString(), u"0"_s, u","_s, u"0,0"_s, u"-1"_s, u"1.5"_s})
        EXPECT_FALSE(ActivityLists::isRate(rate)) << rate.toStdString();
}

TEST(ActivityLists, UserActivitiesAreSortedIgnoringCaseWithoutNamelessRows)
{
    const QStringList lines = ActivityLists::userActivityLines({{u"Ходьба"_s, u"3,5"_s},
                                                                {u"бег"_s, u"8"_s},
                                                                {QString(), u"5"_s},
                                                                {u"Аэробика"_s, u"6,5"_s},
                                                                {u"Танцы; зумба"_s, u"7"_s},
                                                                {u"Бег"_s, QString()}});
    // "Бег;" stands before "бег;8" although it was entered later, and it is kept without a rate;
    // only a missing name drops a row. The ";" inside a name becomes a comma, as in the grid
    // lines.
    EXPECT_EQ(lines, (QStringList{u"Аэробика;6,5"_s, u"Бег;"_s, u"бег;8"_s, u"Танцы, зумба;7"_s,
                                  u"Ходьба;3,5"_s}));
}

} // namespace
