#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class StringGrid;

/** The totals a day file stores under "1%%" and "3%%". */
struct DayTotals {
    double eatenKcal = 0;
    double eatenProtein = 0;
    double eatenFat = 0;
    double eatenCarbs = 0;
    double burnedKcal = 0;
    int waterMl = 0;
};

/** What a day file holds, as rows ready for the grids. */
struct DayContent {
    QString comment;
    QList<QStringList> meals;       // 20 meal-grid columns
    std::optional<QString> weight;  // only when "1%%" directly follows the meals
    QList<QStringList> activities;  // 7 activity-grid columns
    std::optional<int> waterMl;     // absent when the water line is missing or empty
    QList<QStringList> oldReadings; // the "4%%" section of older files, 5 columns
    QList<QStringList> water;       // 2 water-log columns
};

/** The training diary's day: its header line and its rows. */
struct TrainingDay {
    QString program;
    QString start;
    QString end;
    QString mood;
    QString notes;
    QList<QStringList> rows; // 11 diary columns, column 0 left empty
};

/** The day file, the readings day file and the training day file of one day. */
class DayFile
{
public:
    static constexpr int mealColumns = 20;
    static constexpr int activityColumns = 7;

    /** No day file of a person's day comes near this size; a larger one is damaged. */
    static constexpr qint64 maxFileBytes = 2 << 20;

    /** The day file's lines, from the meal grid, the activity grid and the water log. */
    static QStringList build(const QString &comment, const StringGrid &meals, const QString &weight,
                             const DayTotals &totals, const StringGrid &activities,
                             const StringGrid &water);
    static DayContent parse(const QStringList &lines);
    /**
     * True when some line that is not blank would not come back from a load and the save after
     * it: a meal, water or old reading without a time, an activity without a name, or a line
     * outside the sections.
     */
    static bool losesLines(const QStringList &lines);
    /** A line that opens a section: "1%%" .. "6%%", blanks around allowed. */
    static bool isSectionMarker(const QString &line);

    /** One line per reading with a time; empty when the day has none. */
    static QStringList readingLines(const StringGrid &readings);
    static QList<QStringList> parseReadings(const QStringList &lines);

    /**
     * The training day file: the header, whose notes may go on over the lines after it up to
     * the first that ends with ";", then one row per line (field 0, the number, is not read).
     */
    static TrainingDay parseTraining(const QStringList &lines);

    /** The undo snapshot a save appends, and the one a load starts the log with. */
    static QStringList saveSnapshot(const StringGrid &meals);
    static QStringList loadSnapshot(const StringGrid &meals);
};
