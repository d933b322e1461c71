#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/**
 * The activity bases of the burner: the built-in records and the user's "userburn.csv", each
 * record "name;rate;id" with the rate in kcal per kg of body weight per hour. Holds the
 * lower-cased lines the search box walks, made once per load.
 */
class ActivityBase
{
public:
    /** The last item of every suggestion list: it shows all activities. */
    static QString showAll() { return QStringLiteral("показать весь список.."); }

    /** Built-in records sorted by name ascending, ignoring case (Russian collation). */
    static QStringList sortedBuiltIn(QStringList records);
    /** "userburn.csv" lines as user records: line i becomes field 0;field 1;i + 1. */
    static QStringList userRecords(const QStringList &fileLines);
    /** The names of the built-in records, then of the user records. */
    static QStringList names(const QStringList &builtIn, const QStringList &user);

    struct BurnId {
        QString id;              // empty unless the matched record's id is a whole number
        bool custombase = false; // the match is a user activity
    };
    /** The id of an activity by its exact (case-sensitive) name: built-in first, then user. */
    static BurnId getBurnId(const QStringList &builtIn, const QStringList &user,
                            const QString &name);

    ActivityBase() = default;
    ActivityBase(const QStringList &builtIn, const QStringList &user);

    struct Search {
        QStringList items;              // ending in showAll()
        double rate = 0;                // the rate the box's text names, 0 when none
        std::optional<double> energyAt; // the rate the energy is computed with, when it is
        QString chosenId;               // field 2 of the last exact match, empty when none
    };
    /**
     * The suggestions for a text of three or more characters: every record whose lower-cased
     * line begins with it, and once each those that hold it further on; used activities
     * (history, ignoring case) go to the top, the others follow in base order.
     */
    Search search(const QString &text, const QStringList &history) const;

    /**
     * The energy of an activity row whose minutes are set to `minutes` through the number
     * popup, looked up by the row's name lower-cased; `rate` is the box's current rate and gets
     * that of a match. Absent when the energy stays.
     */
    std::optional<QString> energyForMinutes(const QString &name, int minutes,
                                            const QString &oldMinutes, const QString &oldEnergy,
                                            double bodyWeight, double &rate) const;

    /** The energy text of minutes at a rate for a body weight, rounded half to even. */
    static QString energy(qint64 minutes, double rate, double bodyWeight);

    /**
     * The rate learned from a burn: energy / minutes x 60 / weight; absent unless a finite
     * number above 0.
     */
    static std::optional<double> learnedRate(const QString &energy, qint64 minutes,
                                             const QString &weight);
    /**
     * "userburn.csv" after learning a rate: a user activity rewrites every line whose name
     * equals it with only A to Z compared without case; any other name is appended.
     */
    static QStringList learn(QStringList fileLines, const QString &name, double rate,
                             bool userActivity);

private:
    // The record shares the list's text; only its lower-cased copy is made at load.
    struct Entry {
        QString record;
        QString lowerLine;
        qsizetype nameLength = 0; // of the name in both texts; -1 when lower-casing moved it
        bool user = false;
        QString name() const;
        QString lowerName() const;
    };
    void add(const QStringList &records, bool user);

    QList<Entry> m_entries;
};
