#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <unordered_set>

/**
 * The statistics of the day files of a profile: one row a day with its weight, nutrients,
 * energy, deficit, burned energy, water and comment, the averages row, the weight change and
 * the search history the day files give. Fed one day at a time, newest first, so the caller may
 * let the message loop run between the files.
 */
class DayStatistics
{
public:
    static constexpr int columns = 15;
    static constexpr int iconColumn = 13;
    static constexpr int commentColumn = 14;

    /** What the statistics read of one day file. */
    struct DayLines {
        QString comment;
        QString kcal, weight, protein, fat, carbs; // the "1%%" values, empty when missing
        bool hasEnergyValues = false;              // lines follow "3%%"
        QString burned, water;                     // the "3%%" values
        QStringList meals;                         // the meal lines: name;grams;...
        QStringList activities;                    // the "2%%" lines: name;...
    };

    /** What the day chart draws of a day row: the numbers its cells read as. */
    struct ChartValues {
        QString dateText;
        QDate date;
        std::optional<double> weight;
        double kcal = 0, burned = 0, protein = 0, fat = 0, carbs = 0;
    };

    struct Options {
        double bodyWeight = 70;
        double dailyExpenditure = 0;
        /** The text of "Загружать последние:"; not a whole number counts as empty. */
        QString daysText;
        /** Inclusive limits; an invalid date sets none. */
        QDate from;
        QDate to;
    };

    /**
     * The dates of the day files among file names: "dd.mm.yyyy.txt" exactly, oldest first,
     * without ".txt".
     */
    static QStringList datedDays(const QStringList &fileNames);
    /** The same of the files in a folder. */
    static QStringList datedDaysIn(const QString &folder);
    /** The number "Загружать последние:" holds; absent when it is not a whole number. */
    static std::optional<int> dayLimit(const QString &daysText);
    /** The days to visit, newest first: the newest N of datedDays, then the range. */
    static QStringList consideredDays(const QStringList &datedDays, const Options &options);
    /** The needed lines of a day file; absent unless "2%%" occurs at line 1 or later. */
    static std::optional<DayLines> scan(const QStringList &lines);

    explicit DayStatistics(const Options &options);

    /** Adds the next older day: its row and its history. */
    void add(const QString &date, const DayLines &day);

    /** The number of day rows. */
    qsizetype dayCount() const { return m_days.size(); }
    /** Day row i, newest first (`columns` cells), its texts made now. */
    QStringList row(qsizetype i) const;
    /** All day rows. */
    QList<QStringList> rows() const;
    ChartValues chartValues(qsizetype i) const;
    /** The averages row; all empty when no day was added. */
    QStringList averagesRow() const;
    /**
     * Newest weight minus oldest weight, to the decimals of the finer of the two; 0 without a
     * weighed day.
     */
    double weightChange() const;
    /**
     * The status text after the goal text: the number of dated day files and the weight change
     * over D days.
     */
    QString statusText(int datedDayCount) const;

    const QStringList &historyNames() const { return m_historyNames; }
    const QStringList &historyGrams() const { return m_historyGrams; }
    const QStringList &historyActivities() const { return m_historyActivities; }
    /** True when a lower-cased name is one of historyNames. */
    bool inHistory(const QString &lowerName) const { return m_historyKeys.contains(lowerName); }
    /** The same for a name as written, in the usual case without a lower-cased copy of it. */
    bool inHistoryIgnoringCase(const QString &name) const;

    /** The number at the start of a cell ("75|80" gives 75); 0 when there is none. */
    static double leadingNumber(const QString &cell);

private:
    // A day kept as numbers; its row's texts are made when asked for.
    struct Day {
        QString date;
        QDate day;
        QString comment;
        QString weightText; // set when it is a number
        std::optional<double> kcal;
        double protein = 0, fat = 0, carbs = 0;
        bool hasEnergyValues = false;
        std::optional<int> burned, water;
    };
    // Hash and equality of names as their lower-case forms, made a character at a time.
    struct LowerHash {
        size_t operator()(QStringView text) const noexcept;
    };
    struct LowerEqual {
        bool operator()(QStringView a, QStringView b) const noexcept;
    };
    using KeySet = std::unordered_set<QString, LowerHash, LowerEqual>;
    // Adds a name to a history unless it is there already, as written or in other letter case.
    static bool addName(QStringView name, QStringList &written, QSet<QStringView> &seen,
                        KeySet &keys, QStringList &names);

    Options m_options;
    QList<Day> m_days;
    double m_weightSum = 0;
    int m_weightCount = 0;
    std::optional<double> m_newestWeight;
    std::optional<double> m_oldestWeight;
    int m_newestDecimals = 0;
    int m_oldestDecimals = 0;
    double m_proteinSum = 0, m_fatSum = 0, m_carbsSum = 0;
    double m_proteinPerKgSum = 0, m_fatPerKgSum = 0, m_carbsPerKgSum = 0;
    double m_deficitSum = 0;
    double m_kcalSum = 0;
    int m_kcalDays = 0;
    double m_burnedSum = 0;
    int m_burnedDays = 0;
    double m_waterSum = 0;
    QStringList m_historyNames;
    QStringList m_historyGrams;
    QStringList m_historyActivities;
    // The lower-cased names of the histories.
    KeySet m_historyKeys;
    KeySet m_activityKeys;
    // Names as written that are already in a history, viewed in `m_written...`: most days
    // repeat them, and these need neither a copy nor lower-casing.
    QStringList m_writtenNames;
    QStringList m_writtenActivities;
    QSet<QStringView> m_historySeen;
    QSet<QStringView> m_activitySeen;
};
