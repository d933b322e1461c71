#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

/** One gauge of the exercise display: a muscle and how much the exercise loads it. */
struct MuscleGauge {
    bool visible = false;
    int percent = 0;
    QString color; // "#RRGGBB", empty for an empty gauge
    QString text;

    bool operator==(const MuscleGauge &) const = default;
};

/**
 * The exercise base: the built-in records sorted ignoring case, then the user's lines of
 * "userex2.csv". Each record is name;muscles;picture;description;link; the muscles are
 * "degree.muscle" items joined by ",". Lower-cased names and muscles are kept from the load so
 * a search keystroke only compares.
 */
class ExerciseBase
{
public:
    static constexpr int gaugeCount = 9;
    static constexpr int userColumns = 6;

    static QString allExercises() { return QStringLiteral("Все упражнения"); }
    static QString userFile() { return QStringLiteral("userex2.csv"); }

    /** The built-in records in base order: ascending, ignoring case (Russian collation). */
    static QStringList sorted(QStringList builtIn);
    /** The sorted built-in records, then the user's lines in file order; nameless ones left out. */
    void load(const QStringList &sortedBuiltIn, const QStringList &userLines);

    const QStringList &records() const { return m_records; }
    QStringList names() const { return m_names; }
    qsizetype size() const { return m_records.size(); }

    /** The first record named text ignoring case, or -1. */
    qsizetype exact(const QString &text) const;
    /**
     * Names, in base order, of the records whose name contains text ignoring case or whose
     * muscles contain it: as a main load ("1." + text) unless anyDegree.
     */
    QStringList search(const QString &text, bool anyDegree) const;
    /** Names of the records loading group G mainly ("1." + G, exact case). */
    QStringList group(const QString &group) const;

    /** The nine gauges of a muscles field. */
    static QList<MuscleGauge> gauges(const QString &muscles);
    /** The description hint: the name underlined, a line break, the description; both escaped. */
    static QString descriptionHint(const QString &name, const QString &description);
    /** Only an absolute http or https address is ever opened. */
    static bool openableLink(const QString &link);
    /**
     * The picture file of a record, looked up in dataRoot's and then programDir's "data/ex/";
     * empty when there is none or the field is not a bare file name.
     */
    static QString picturePath(const QString &dataRoot, const QString &programDir,
                               const QString &picture);
    /**
     * The same picture drawn at twice the pixels beside path ("grud@2x.png" beside "grud.png"),
     * for screens of twice the pixels; empty when there is none.
     */
    static QString doublePicturePath(const QString &path);
    /** A record line: each field made a field and followed by ";". */
    static QString recordLine(const QStringList &fields);

private:
    QStringList m_records;
    QStringList m_names;
    std::vector<QString> m_lowerNames;
    std::vector<QString> m_lowerMuscles;
    std::vector<QString> m_muscles;
};
