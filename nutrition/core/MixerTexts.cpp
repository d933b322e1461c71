/*
 * Formats a dish snapshot as CSV lines, plain text, forum markup or a print title. The functions
 * are independent and keep no state; they take the snapshot's texts as they are and calculate
 * nothing. Rows are read by MixerColumn position, with the first row as the heading and the last
 * as the totals. None of them calls canExport(), so the caller has to ask it beforehand.
 */
#include "nutrition/core/MixerTexts.h"

#include "app/core/Fields.h"
#include "nutrition/core/MixerDish.h"

namespace {

// Columns 0-6 go to the forum table; the CSV adds the always empty column 7.
constexpr int forumColumns = MixerColumn::Delete;
constexpr int csvColumns = MixerColumn::Delete + 1;

QString cell(const QStringList &row, int col)
{
    // QStringList::value() gives an empty text for a missing column, so short rows need no
    // padding.
    return row.value(col);
}

} // namespace

bool MixerTexts::canExport(const MixerSnapshot &dish)
{
    // The size test comes first because at(1) needs a second row. In a grid without ingredients
    // row 1 is the totals row, whose name MixerDish::totals() blanks, so such a dish is refused.
    // The limit of 50 rows leaves room for 48 ingredients.
    return dish.rows.size() > 1 && !cell(dish.rows.at(1), MixerColumn::Name).isEmpty() &&
           dish.rows.size() <= maxExportRows;
}

QStringList MixerTexts::csvLines(const MixerSnapshot &dish)
{
    const QChar sep = u';';
    QStringList lines;
    // Three more lines than the grid has rows: the column names, the dish itself and the empty
    // line.
    lines.reserve(dish.rows.size() + 3);
    lines << QStringLiteral("Название;Грамм;Белки;Жиры;Углеводы;Калории;ГИ");
    // The weight is a fixed 100 because the dish's values are per 100 g. The texts pass through
    // toField() because a semicolon inside one would otherwise shift the fields after it.
    lines << toField(dish.name) + QStringLiteral(";100;") + toField(dish.protein) + sep +
                 toField(dish.fat) + sep + toField(dish.carbs) + sep + toField(dish.kcal) + sep +
                 toField(dish.gi);
    lines << QString();
    for (const QStringList &row : dish.rows) {
        QString line;
        // Each cell is followed by a separator, the last one included, so a grid line ends with a
        // semicolon, unlike the two lines at the top.
        for (int c = 0; c < csvColumns; ++c)
            line += toField(cell(row, c)) + sep;
        lines << line;
    }
    return lines;
}

QString MixerTexts::plainText(const MixerSnapshot &dish)
{
    QStringList lines;
    lines << dish.name << QString();
    // The totals row is left out; the header row gives the line "грамм   Ингредиенты".
    for (qsizetype r = 0; r + 1 < dish.rows.size(); ++r) {
        const QStringList &row = dish.rows.at(r);
        lines << cell(row, MixerColumn::Grams) + QStringLiteral("   ") +
                     cell(row, MixerColumn::Name);
    }
    lines << QString();
    lines << QStringLiteral("На 100 грамм микса (белки: ") + dish.protein +
                 QStringLiteral(" гр. жиры: ") + dish.fat + QStringLiteral(" гр. углеводы:") +
                 dish.carbs + QStringLiteral(" гр. калорийность: ") + dish.kcal +
                 QStringLiteral(" ккал)");
    // The note is set off by an empty line; without a note the text ends at the values, since
    // join() adds no final line break.
    if (!dish.note.isEmpty())
        lines << QString() << dish.note;
    return lines.join(u'\n');
}

QString MixerTexts::forumText(const MixerSnapshot &dish, const QString &siteUrl)
{
    QString text = QStringLiteral("[b][color=blue]") + dish.name +
                   QStringLiteral("[/color][/b] /  Белки [b]") + dish.protein +
                   QStringLiteral("[/b]  Жиры: [b]") + dish.fat +
                   QStringLiteral("[/b]  Углеводы: [b]") + dish.carbs +
                   QStringLiteral("[/b]  |  ккал: [b]") + dish.kcal + QStringLiteral("[/b]");
    text += QStringLiteral("[table]");
    // For a snapshot without rows this is -1, so the loop is skipped and the table stays empty.
    const qsizetype last = dish.rows.size() - 1;
    for (qsizetype r = 0; r <= last; ++r) {
        QString open = QStringLiteral("[td]");
        QString close = QStringLiteral("[/td]");
        // The heading is tested before the totals, so a single row is drawn as a heading. The
        // chosen tags then wrap each of the row's seven cells.
        if (r == 0) {
            open = QStringLiteral("[td][b]");
            close = QStringLiteral("[/b][/td]");
        } else if (r == last) {
            open = QStringLiteral("[td][color=red][b]");
            close = QStringLiteral("[/b][/color][/td]");
        }
        text += QStringLiteral("[tr]");
        for (int c = 0; c < forumColumns; ++c)
            text += open + cell(dish.rows.at(r), c) + close;
        text += QStringLiteral("[/tr]");
    }
    text += QStringLiteral("[/table]");
    text += QStringLiteral("Микс составлен в программе [URL=") + siteUrl +
            QStringLiteral("]Virozedoror eduvoza Vomo[/URL]");
    return text;
}

QString MixerTexts::printTitle(const MixerSnapshot &dish)
{
    // The numbers are the per-100 g texts of the snapshot, not the sums in the totals row.
    return dish.name + QStringLiteral(" | Белки: ") + dish.protein + QStringLiteral("  Жиры: ") +
           dish.fat + QStringLiteral("  Углеводы: ") + dish.carbs + QStringLiteral("  Калории: ") +
           dish.kcal;
}
