#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/** The mixer's dish as its window shows it: what every export of the dish is made from. */
struct MixerSnapshot {
    QString name;
    // The per-100 g texts of the dish and its glycaemic index, as typed or computed.
    QString protein;
    QString fat;
    QString carbs;
    QString kcal;
    QString gi;
    QString note;
    /** The grid's rows: the header row, the ingredients, the totals row last. */
    QList<QStringList> rows;
};

/** The texts a composed dish is handed out as: CSV lines, clipboard texts and the print title. */
namespace MixerTexts {

/** The largest grid, header and totals rows included, that is exported. */
constexpr int maxExportRows = 50;

/** True when the first ingredient row has a name and the grid is small enough to export. */
bool canExport(const MixerSnapshot &dish);

/** The CSV lines: the column names, the dish per 100 g, an empty line, the grid's columns 0-7. */
QStringList csvLines(const MixerSnapshot &dish);

/** The name, the weights and names of the ingredients, the values per 100 g and the note. */
QString plainText(const MixerSnapshot &dish);

/** One line of forum markup: the title, the grid as a table and a link to the site. */
QString forumText(const MixerSnapshot &dish, const QString &siteUrl);

/** The line printed above the grid. */
QString printTitle(const MixerSnapshot &dish);

} // namespace MixerTexts
