#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct ProfileSettings;
class StringGrid;

/**
 * The meal grid as it leaves the program: CSV lines (and the rows read back from them), the
 * forum text with BBCode tags and the HTML table. Each takes the grid as given, subtotal and
 * day-total rows included.
 */
namespace MealExport {

/** The largest grid, header and derived rows included, that is exported. */
constexpr int maxExportRows = 50;

/** True when the grid has no more rows than an export takes. */
bool canExport(const StringGrid &meals);

/** True when a row below the header has a comment that is not blank. */
bool hasComments(const StringGrid &meals);

/** One CSV line per grid row from the header down: cols 0-11 and 13-19. */
QStringList csvLines(const StringGrid &meals);

/** A meal row for every line of an imported file, header lines too (the recount drops them). */
QList<QStringList> importedRows(const QStringList &lines);

/**
 * The forum text: the date in bold, the grid as a BBCode table and the credit line, in one
 * line. The comment column is there when a data row has a comment.
 */
QString forumText(const StringGrid &meals, const QString &dateText, const ProfileSettings &settings,
                  const QString &siteUrl);

/** The HTML table of the grid and the credit line; every text is escaped. */
QString htmlText(const StringGrid &meals, const ProfileSettings &settings, const QString &siteUrl);

} // namespace MealExport
