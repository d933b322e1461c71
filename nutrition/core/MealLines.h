#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class StringGrid;

/**
 * The text forms of a meal row: the clipboard, template and CSV lines and the readings of a
 * pasted line, a template line, a CSV line and a day-file meal line. Every form is one entry of a
 * table, so writer and reader of a form cannot drift apart.
 */
class MealLines
{
public:
    /** The line forms a row is written in. */
    enum class Written { Clipboard, Template, Csv };
    /** The line forms a row is read from. */
    enum class Read { Paste, Template, Csv, DayFile };

    /** The row's cells of the form joined by ";" (no trailing ";"); each cell passes toField. */
    static QString line(Written form, const QStringList &cells);
    static QString line(Written form, const StringGrid &meals, int row);
    /** A meal row (every column) filled from a line of the form. */
    static QStringList row(Read form, const QString &line);

    /** Clipboard lines of several rows, one per line, joined by line feeds. */
    static QString clipboardText(const QStringList &lines);
    /**
     * The rows a paste adds, in the clipboard's order: lines with a name. With mealTime set,
     * a line also needs a time, and every row gets mealTime as its time.
     */
    static QList<QStringList> pastedRows(const QString &clipboard, const QString &mealTime = {});
    /**
     * The meal rows of a day file's lines: after the first line, up to the first section line
     * ("1%%".."6%%") or the end.
     */
    static QList<QStringList> dayMealRows(const QStringList &dayLines);
};
