/*
 * Follows body measurements from the grid to file lines and back, through export and import, and
 * into chart series. A row holds the date in column 0 and the values after it, and rows without a
 * date are left out of the file in both directions. File lines carry the measurements without a
 * header, whereas exported lines begin with the header row, which import returns as its first row.
 * For the chart each value column becomes a series, numbered one below its column.
 */
#include "fitness/core/MeasurementsCore.h"

#include "app/core/StringGrid.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace MC = MeasurementsCore;

namespace {

// Fills only the given columns and leaves the others empty, so a test names just the cells it is
// about.
QStringList row(const QString &date, std::initializer_list<std::pair<int, QString>> values)
{
    QStringList cells(MC::columnCount);
    cells[0] = date;
    for (const auto &[column, text] : values)
        cells[column] = text;
    return cells;
}

} // namespace

TEST(MeasurementsCore, FileLinesSkipRowsWithoutDateAndEndWithoutSeparator)
{
    StringGrid grid(MC::columnCount);
    grid.setDataRows({row(QStringLiteral("10.01.2024"),
                          {{1, QStringLiteral("80,5")}, {15, QStringLiteral("72,3")}}),
                      row(QStringLiteral("  "), {{1, QStringLiteral("1")}}),
                      row(QStringLiteral("05.01.2024"), {{1, QStringLiteral("81")}})});
    // Column 17 is outside the stored part: the "x" must not turn up in the lines, which hold
    // columns 0 to 16.
    grid.setCell(17, 1, QStringLiteral("x"));
    // The ";" after 72,3 leads to the empty column 16, and nothing closes that last field. The
    // date of blanks counts as none.
    EXPECT_EQ(MC::fileLines(grid),
              (QStringList{QStringLiteral("10.01.2024;80,5;;;;;;;;;;;;;;72,3;"),
                           QStringLiteral("05.01.2024;81;;;;;;;;;;;;;;;")}));
}

TEST(MeasurementsCore, FileRowsSkipLinesWithoutDateAndKeepFieldsInPlace)
{
    const QList<QStringList> rows =
        MC::fileRows({QStringLiteral("05.01.2024;81;;;;;;;;;;;;;;;"), QStringLiteral(";99;1"),
                      QStringLiteral("01.12.2023;abc; ;3")});
    // The size is checked with ASSERT because the lines below index into the list.
    ASSERT_EQ(rows.size(), 2);
    // 17 fields match the columns 0 to 16 that a file line stores.
    EXPECT_EQ(rows[0].size(), 17);
    EXPECT_EQ(rows[0][1], QStringLiteral("81"));
    EXPECT_EQ(rows[1][0], QStringLiteral("01.12.2023"));
    EXPECT_EQ(rows[1][1], QStringLiteral("abc"));
    EXPECT_EQ(rows[1][2], QString()) << "a lone blank reads as empty";
    EXPECT_EQ(rows[1][3], QStringLiteral("3"));
}

TEST(MeasurementsCore, ExportImportRoundTripKeepsHeaderAndRows)
{
    StringGrid grid(MC::columnCount);
    const QStringList names = {
        QStringLiteral("Дата"),      QStringLiteral("Талия"),     QStringLiteral("Грудь"),
        QStringLiteral("Живот"),     QStringLiteral("Шея"),       QStringLiteral("Ягодицы"),
        QStringLiteral("Плечи"),     QStringLiteral("П. бицепс"), QStringLiteral("Л. бицепс"),
        QStringLiteral("П. бедро"),  QStringLiteral("Л. бедро"),  QStringLiteral("П. голень"),
        QStringLiteral("Л. голень"), QStringLiteral("% жира"),    QString(),
        QStringLiteral("Мой вес")};
    // The header is written straight into row 0 and survives setDataRows, which replaces the rows
    // below it.
    for (int c = 0; c < names.size(); ++c)
        grid.setCell(c, 0, names[c]);
    grid.setDataRows({row(QStringLiteral("10.01.2024"), {{1, QStringLiteral("80,5")}})});
    const QStringList lines = MC::exportLines(grid);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Дата;Талия;Грудь;Живот;Шея;Ягодицы;Плечи;П. бицепс;Л. "
                                       "бицепс;П. бедро;Л. бедро;П. голень;Л. голень;% "
                                       "жира;;Мой вес;;"));
    // An exported line ends with one separator more than a file line does.
    EXPECT_EQ(lines[1], QStringLiteral("10.01.2024;80,5;;;;;;;;;;;;;;;;"));

    const std::optional<QList<QStringList>> rows = MC::importRows(lines);
    // Stops here when the import is refused, since an empty optional must not be dereferenced
    // below.
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2);
    // The unnamed column 14 is compared too, so an empty header cell has to keep its place for
    // "Мой вес" to stay in column 15.
    EXPECT_EQ(rows->at(0).mid(0, 16), names);
    EXPECT_EQ(rows->at(1)[1], QStringLiteral("80,5"));
}

TEST(MeasurementsCore, ImportOfFewerThanTwoLinesIsRefused)
{
    // The first line is taken as the header, so a single line holds no data; the refusal is an
    // empty optional and not an empty list.
    EXPECT_FALSE(MC::importRows({}));
    EXPECT_FALSE(MC::importRows({QStringLiteral("Дата;Талия;")}));
}

TEST(MeasurementsCore, ChartPointsFollowTheAddPositionAndSkipNonNumbers)
{
    const QList<QStringList> rows = {
        row(QStringLiteral("10.01.2024"), {{1, QStringLiteral("80,5")}}),
        row(QStringLiteral("05.01.2024"), {{1, QStringLiteral("81")}, {2, QStringLiteral("abc")}}),
        row(QString(), {})};
    // With true the points keep the order of the rows, and with false they run from the last row
    // to the first, so here 05.01 comes to the front.
    const MC::SeriesPoints top = MC::chartPoints(rows, true);
    ASSERT_EQ(top[0].size(), 2);
    EXPECT_EQ(top[0][0].value, 80.5);
    EXPECT_EQ(top[0][0].label, QStringLiteral("10.01.2024"));
    EXPECT_EQ(top[0][1].value, 81.0);
    // Series 1 is column 2, whose only entry is "abc"; a text that is no number leaves no point
    // behind.
    EXPECT_TRUE(top[1].isEmpty());

    const MC::SeriesPoints bottom = MC::chartPoints(rows, false);
    ASSERT_EQ(bottom[0].size(), 2);
    EXPECT_EQ(bottom[0][0].label, QStringLiteral("05.01.2024"));
}

TEST(MeasurementsCore, OneDateLiesAtOneXInEverySeries)
{
    const QList<QStringList> rows = {
        row(QStringLiteral("10.01.2024"),
            {{1, QStringLiteral("80,5")}, {15, QStringLiteral("70")}}),
        row(QStringLiteral("07.01.2024"), {{2, QStringLiteral("abc")}}),
        row(QStringLiteral("05.01.2024"), {{1, QStringLiteral("81")}}),
        row(QStringLiteral("01.01.2024"), {{15, QStringLiteral("71")}})};
    // The x is counted over rows with at least one number, for all series together: 10.01 gets 0,
    // 05.01 gets 1 and 01.01 gets 2, while 07.01 with its "abc" is passed over. Counting per
    // series instead would put the weight of 01.01 at 1, under the date of another row.
    const MC::SeriesPoints points = MC::chartPoints(rows, true);
    ASSERT_EQ(points[0].size(), 2);
    // Series 14 is column 15, the weight, which has no value on 05.01.
    ASSERT_EQ(points[14].size(), 2);
    EXPECT_EQ(points[0][1].x, 1) << "a row without a number takes no place";
    EXPECT_EQ(points[14][0].x, 0);
    EXPECT_EQ(points[14][1].x, 2) << "the weight of 01.01 lies right of the waist of 05.01";
}
