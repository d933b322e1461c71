/*
 * Writes the meal grid out as CSV lines, forum markup or an HTML table, and turns imported lines
 * back into rows. The CSV side hands each line to MealLines. Both table forms run the same
 * TableWriter over the columns from valueColumns() and differ in their markup, in how texts are
 * cleaned and in how the comment column is chosen. The row limit is only answered by canExport();
 * the writers do not apply it, so a caller has to ask first.
 */
#include "nutrition/core/MealExport.h"

#include "app/core/ProfileSettings.h"
#include "app/core/ProgramVersion.h"
#include "app/core/StringGrid.h"
#include "nutrition/core/MealLines.h"
#include "nutrition/core/MealTotals.h"

namespace {

// The pointers refer to string literals, which last for the whole run, so the constant markups can
// hold them without owning anything.
struct Tags {
    const char16_t *open;
    const char16_t *close;
};

// The cell markup of a text: plain for food rows, bold for the header and the subtotals, red
// for the day total.
struct Markup {
    const char16_t *rowOpen;
    const char16_t *rowClose;
    Tags plain;
    Tags bold;
    Tags total;
    // Decides how text() prepares a cell: escaped for HTML, or with the selection hint cut from
    // the name header for the forum.
    bool html;
};

constexpr Markup forumMarkup = {
    u"[tr]",
    u"[/tr]",
    {u"[td]", u"[/td]"},
    {u"[td][b]", u"[/b][/td]"},
    {u"[td][color=red][b]", u"[/b][/color][/td]"},
    false,
};

constexpr Markup htmlMarkup = {
    u"<tr>",
    u"</tr>",
    {u"<td>", u"</td>"},
    {u"<td><b>", u"</b></td>"},
    {u"<td><font color=\"red\"><b>", u"</b></font></td>"},
    true,
};

// The forum's header keeps only the column's name.
const QString selectionHint = QStringLiteral(" (выделять через Ctrl + Лкм)");

// The order of the list is the order of the table's columns. A set n29 leaves out both Gi and Gn,
// a set n28 leaves out Xe. Time is not listed because TableWriter writes it itself as the first
// cell of each row.
QList<int> valueColumns(const ProfileSettings &settings, bool comments)
{
    QList<int> columns = {MealColumn::Name, MealColumn::Grams, MealColumn::Protein,
                          MealColumn::Fat,  MealColumn::Carbs, MealColumn::Kcal};
    if (!settings.n29)
        columns.append(MealColumn::Gi);
    if (!settings.n28)
        columns.append(MealColumn::Xe);
    if (!settings.n29)
        columns.append(MealColumn::Gn);
    if (comments)
        columns.append(MealColumn::Comment);
    return columns;
}

// Keeps references to the grid and the markup, so both must outlive the writer. The text grows in
// m_text and is not cleared, so a second rows() call would return the first table again with the
// new one behind it; each export uses a fresh writer.
class TableWriter
{
public:
    TableWriter(const StringGrid &meals, const Markup &markup)
        : m_meals(meals)
        , m_markup(markup)
    {
    }

    QString rows(const QList<int> &columns, bool timeOnEveryRow)
    {
        const int last = m_meals.RowCount() - 1;
        for (int r = 0; r <= last; ++r) {
            m_text += QString::fromUtf16(m_markup.rowOpen);
            // The day total is recognised by position alone, so the grid is expected to end with
            // that row. The check on r keeps a grid holding nothing but its header from being
            // written as a total.
            if (r == last && r > 0) {
                // The empty cell stands in the time column and keeps the totals under their own
                // headings.
                put(m_markup.plain, QString());
                putAll(m_markup.total, columns, r);
            } else if (r == 0 || m_meals.cell(MealColumn::Time, r).isEmpty()) {
                // On a subtotal row the time is empty, so this writes a blank bold cell; on the
                // header it writes the column's title.
                put(m_markup.bold, text(MealColumn::Time, r));
                putAll(m_markup.bold, columns, r);
            } else {
                // Only a meal's first row shows its time, unless every row is to show it.
                const bool newMeal =
                    m_meals.cell(MealColumn::MealNo, r) != m_meals.cell(MealColumn::MealNo, r - 1);
                put(m_markup.plain,
                    timeOnEveryRow || newMeal ? text(MealColumn::Time, r) : QString());
                putAll(m_markup.plain, columns, r);
            }
            m_text += QString::fromUtf16(m_markup.rowClose);
        }
        return m_text;
    }

private:
    QString text(int col, int row) const
    {
        QString cell = m_meals.cell(col, row);
        if (m_markup.html)
            return cell.toHtmlEscaped();
        // The hint is removed only where it matches the constant exactly, and only from the
        // header, so a food name containing the same words stays whole.
        if (row == 0 && col == MealColumn::Name)
            cell.remove(selectionHint);
        return cell;
    }

    void put(const Tags &tags, const QString &cell)
    {
        m_text += QString::fromUtf16(tags.open) + cell + QString::fromUtf16(tags.close);
    }

    void putAll(const Tags &tags, const QList<int> &columns, int row)
    {
        for (int col : columns)
            put(tags, text(col, row));
    }

    const StringGrid &m_meals;
    const Markup &m_markup;
    QString m_text;
};

} // namespace

bool MealExport::hasComments(const StringGrid &meals)
{
    // Starts below the header, whose column title would otherwise count as a comment.
    for (int r = 1; r < meals.RowCount(); ++r) {
        if (!meals.cell(MealColumn::Comment, r).trimmed().isEmpty())
            return true;
    }
    return false;
}

bool MealExport::canExport(const StringGrid &meals)
{
    // The count includes the header, so 50 rows mean the header and 49 rows beneath it.
    return meals.RowCount() <= maxExportRows;
}

QStringList MealExport::csvLines(const StringGrid &meals)
{
    QStringList lines;
    lines.reserve(meals.RowCount());
    for (int r = 0; r < meals.RowCount(); ++r)
        lines.append(MealLines::line(MealLines::Written::Csv, meals, r));
    return lines;
}

QList<QStringList> MealExport::importedRows(const QStringList &lines)
{
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const QString &line : lines)
        rows.append(MealLines::row(MealLines::Read::Csv, line));
    return rows;
}

QString MealExport::forumText(const StringGrid &meals, const QString &dateText,
                              const ProfileSettings &settings, const QString &siteUrl)
{
    // The forum table has a comment column only if some row has a comment.
    const QList<int> columns = valueColumns(settings, hasComments(meals));
    return QStringLiteral("[b]") + dateText + QStringLiteral("[/b][table]") +
           TableWriter(meals, forumMarkup).rows(columns, settings.sCheckBox3) +
           QStringLiteral("[/table]Отчет составлен в программе [URL=") + siteUrl +
           QStringLiteral("]Virozedoror eduvoza Вомо [") + programVersion() +
           QStringLiteral("][/URL]");
}

QString MealExport::htmlText(const StringGrid &meals, const ProfileSettings &settings,
                             const QString &siteUrl)
{
    // Here the setting alone decides: with D3 unset the comment column appears even if every
    // comment is blank.
    const QList<int> columns = valueColumns(settings, !settings.D3);
    return QStringLiteral("<table border=\"1\">") +
           TableWriter(meals, htmlMarkup).rows(columns, settings.sCheckBox3) +
           QStringLiteral("</table>Отчет составлен в программе <a href=\"") +
           siteUrl.toHtmlEscaped() + QStringLiteral("\">Virozedoror eduvoza Vomo [") +
           programVersion() + QStringLiteral("]</a>");
}
