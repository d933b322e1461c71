/*
 * Carries training tables out of and into the program: the diary as text lines, a program from
 * imported lines, and either grid as a forum table. Line formats are left to TrainingFiles, so
 * this code decides just which rows and columns take part. Row 0 is the header throughout: it is
 * exported, dropped again on import if recognised, and set in bold in the forum text.
 */
#include "fitness/core/TrainingExchange.h"

#include "app/core/Fields.h"
#include "app/core/StringGrid.h"
#include "fitness/core/TrainingFiles.h"

namespace {

constexpr int exerciseColumn = 1;
constexpr int firstSetColumn = 2;
constexpr int lastSetColumn = 7;
constexpr int commentColumn = 9;

QList<int> shownColumns(bool commentsOff)
{
    QList<int> columns;
    // Columns 0 to 7 are always shown. Column 8 is left out, and column 9 follows unless comments
    // are off.
    for (int c = 0; c <= lastSetColumn; ++c)
        columns.append(c);
    if (!commentsOff)
        columns.append(commentColumn);
    return columns;
}

} // namespace

QStringList TrainingExchange::diaryCsvLines(const StringGrid &diary)
{
    QStringList lines;
    lines.reserve(diary.RowCount());
    for (int r = 0; r < diary.RowCount(); ++r)
        lines.append(TrainingFiles::rowLine(diary.row(r)));
    return lines;
}

QList<QStringList> TrainingExchange::importRows(const QStringList &lines)
{
    QStringList body = lines;
    // Both captions must match before the line is dropped, so a file that starts directly with
    // data loses nothing.
    if (!body.isEmpty() && getparam(body.first(), 0) == QStringLiteral("№") &&
        getparam(body.first(), 1) == QStringLiteral("Упражнение"))
        body.removeFirst();
    return TrainingFiles::programRows(body);
}

QString TrainingExchange::forumText(const StringGrid &grid, Grid kind, bool commentsOff,
                                    const QString &siteRoot, const QString &version)
{
    // A grid without an exercise gives an empty string, not an empty table.
    if (!TrainingFiles::hasExercise(grid))
        return {};
    const QList<int> columns = shownColumns(commentsOff);
    QString text = QStringLiteral("[table]");
    for (int r = 0; r < grid.RowCount(); ++r) {
        text += QStringLiteral("[tr]");
        if (r == 0) {
            for (int c : columns)
                text += QStringLiteral("[td][b]") + grid.cell(c, 0) + QStringLiteral("[/b][/td]");
        } else {
            // A program row counts as filled if it names an exercise, a row of the other kind if
            // its first set has an entry.
            const int keyColumn = kind == Grid::Program ? exerciseColumn : firstSetColumn;
            // A row that fails this test still adds an empty "[tr][/tr]" pair.
            if (!grid.cell(keyColumn, r).isEmpty()) {
                for (int c : columns)
                    text += QStringLiteral("[td]") + grid.cell(c, r) + QStringLiteral("[/td]");
            }
        }
        text += QStringLiteral("[/tr]");
    }
    // The table is closed first, so the sentence with the link stands below it.
    text += QStringLiteral("[/table]Тренировка составлена в программе [URL=") + siteRoot +
            QStringLiteral("]Virozedoror eduvoza Вомо [") + version + QStringLiteral("][/URL]");
    return text;
}
