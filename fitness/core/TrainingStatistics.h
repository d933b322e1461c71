#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class StringGrid;

/** One training day file: its date ("dd.mm.yyyy") and its lines. */
struct TrainingDaySource {
    QString date;
    QStringList lines;
};

/** What choosing one exercise shows: its sets, the days with it, the chart and the totals. */
struct ExerciseView {
    QString exercise;
    /** trentable's data rows, newest day first. */
    QList<QStringList> trentable;
    /** The stat rows of the days with the exercise, in stat's order. */
    QList<QStringList> filtr;
    /** The chart's points, x the day's position (oldest day 0); minutes skip the "0" days. */
    QList<QPointF> repetitions;
    QList<QPointF> maxWeight;
    QList<QPointF> minutes;
    /** The day of each position ("dd.mm.yyyy"), oldest day first. */
    QStringList labels;
    QString maxWeightText = QStringLiteral("0");
    QString maxRepetitionsText = QStringLiteral("0");
    QString repetitionsText = QStringLiteral("0");
    QString minutesText = QStringLiteral("0");
    QString setsText = QStringLiteral("0");
    QString daysText = QStringLiteral("0");
};

/**
 * The statistics of all training days: one stat row per day with its program, sets,
 * repetitions, volume and minutes; every training row in trenlist (no header, the last row
 * always empty); alltren with one row per day and exercise; and the exercise list.
 */
class TrainingStatistics
{
public:
    enum StatColumn { Date, Program, Sets, Repetitions, Volume, Minutes, Delete };
    static constexpr int statColumns = 7;
    static constexpr int trenlistColumns = 10;
    static constexpr int alltrenColumns = 7;
    static constexpr int trentableColumns = 9;

    /** The grids are the caller's; they get the right column counts. */
    TrainingStatistics(StringGrid &stat, StringGrid &trenlist, StringGrid &alltren);

    /** The dates of the names "dd.mm.yyyy.txt", newest first; any other name is left out. */
    static QStringList dayDates(const QStringList &fileNames);

    /**
     * Reads the day files of a folder and builds from them. Returns the errors of files that
     * could not be read (those days count as empty), empty when all were read.
     */
    QString refresh(const QString &dir, int codePageMode);
    /** Builds from days given newest first; no day empties the grids and the list. */
    void build(const QList<TrainingDaySource> &days);

    /** The distinct exercise names, sorted by the Russian collation ignoring case. */
    const QStringList &exercises() const { return m_exercises; }
    /** Whether the last build found any training day file. */
    bool hasDays() const { return m_hasDays; }

    /** The view of one exercise, matched exactly, from the grids as they are. */
    ExerciseView exercise(const QString &name) const;

private:
    StringGrid &m_stat;
    StringGrid &m_trenlist;
    StringGrid &m_alltren;
    QStringList m_exercises;
    bool m_hasDays = false;
};
