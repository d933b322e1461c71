#pragma once

#include "app/core/StringHash.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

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
        QList<std::pair<QString, QString>> meals;  // name and grams of each meal line
        QStringList activities;                    // names of the "2%%" lines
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
    /** The number "Загружать последние:" holds; absent when it is not a whole number. */
    static std::optional<int> dayLimit(const QString &daysText);
    /** The days to visit, newest first: the newest N of datedDays, then the range. */
    static QStringList consideredDays(const QStringList &datedDays, const Options &options);
    /** The needed lines of a day file; absent unless "2%%" occurs at line 1 or later. */
    static std::optional<DayLines> scan(const QStringList &lines);

    explicit DayStatistics(const Options &options);

    /** Adds the next older day: its row and its history. */
    void add(const QString &date, const DayLines &day);

    /** The day rows, newest first (each of `columns` cells). */
    const QList<QStringList> &rows() const { return m_rows; }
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

    /** The number at the start of a cell ("75|80" gives 75); 0 when there is none. */
    static double leadingNumber(const QString &cell);

private:
    Options m_options;
    QList<QStringList> m_rows;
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
    QSet<QString> m_historyKeys;
    QSet<QString> m_activityKeys;
    // Names as written that are already in the history: most days repeat them, and these need
    // no lower-casing.
    std::unordered_set<QString, StringHash> m_historySeen;
    std::unordered_set<QString, StringHash> m_activitySeen;
};
