#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class StringGrid;

/** Line 0 of a training day file: the diary's header controls. */
struct TrainingDayHeader {
    QString program;
    QString start; // "hh:mm"
    QString end;   // "hh:mm"
    QString mood;  // "1" .. "10" or empty
    QString notes;
};

/** The lines of the training program files and training day files, and the program list. */
class TrainingFiles
{
public:
    static constexpr int columns = 11;
    /** Fields a built-in program gives: it brings no technique. */
    static constexpr int builtInFields = 10;
    /** The exercise's field: a line without one is no row and is not written again. */
    static constexpr int exerciseField = 1;

    /** The 11 cells of a row, each made one field and followed by ";". */
    static QString rowLine(const QStringList &cells);
    /** One line per data row that has an exercise, in grid order. */
    static QStringList programLines(const StringGrid &grid);
    static QString headerLine(const TrainingDayHeader &header);
    /** The header and the rows; empty when no row has an exercise (the day has no file). */
    static QStringList dayLines(const TrainingDayHeader &header, const StringGrid &diary);
    static bool hasExercise(const StringGrid &grid);

    /** One row per line, fields 0 to fields - 1 into the columns of the same number. */
    static QList<QStringList> programRows(const QStringList &lines, int fields = columns);

    /**
     * The program list from the file names of the profile's folder and of the built-in folder,
     * each in listing order: the profile's names without ".csv", then the built-in names not
     * yet listed; a name is listed once, compared ignoring case.
     */
    static QStringList programNames(const QStringList &profileFiles,
                                    const QStringList &builtInFiles);

    /** The name listed for a program, ignoring case; empty when none is. */
    static QString listedName(const QStringList &names, const QString &name);
    /** The file of the list that is fileName, exactly, or else ignoring case; empty when none. */
    static QString findFile(const QStringList &fileNames, const QString &fileName);
};
