#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class StringGrid;

/** Row edits of the training grids that need no widget: techniques, clipboard lines, moves. */
class TrainingRows
{
public:
    static constexpr int exerciseColumn = 1;
    static constexpr int firstSet = 2;
    static constexpr int lastSet = 7;
    static constexpr int deleteColumn = 8;
    static constexpr int commentColumn = 9;
    static constexpr int techniqueColumn = 10;

    /** The ten technique names in the lists' order (the lists put an empty item first). */
    static const QStringList &techniqueNames();
    /** The background (0xRRGGBB) of a cell holding a technique name; none for other text. */
    static std::optional<unsigned> techniqueColor(const QString &text);

    /** The 11 fields; with trailing, each followed by ";", else only between them. */
    static QString copyLine(const QStringList &cells, bool trailing);
    /** Fields 0 to 9, each followed by ";": a cut row leaves its technique behind. */
    static QString cutLine(const QStringList &cells);
    /** The copy lines of every row with an exercise, one per line feed. */
    static QString copyAll(const StringGrid &grid);

    /** The rows of a pasted text (CR LF or LF): lines with an exercise, fields 0 to 10. */
    static QList<QStringList> pastedRows(const QString &text);
    /**
     * Inserts rows at index in their order, above the rows there; then drops a last row that
     * has no exercise. Returns the index after the inserted rows.
     */
    static int insertRows(StringGrid &grid, int index, const QList<QStringList> &rows);
    /** Appends rows at the end, filling an empty first row before adding any. */
    static void appendRows(StringGrid &grid, const QList<QStringList> &rows);
    /** Moves a data row to another place; the rows between shift by one. */
    static bool moveRow(StringGrid &grid, int from, int to);
};
