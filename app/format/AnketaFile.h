#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

/** The client questionnaire of a profile, as its window shows it. */
struct AnketaFields {
    QString fullName;  // sEdit1
    QString address;   // sEdit2
    QString phone;     // sEdit3
    QString email;     // sEdit4
    QString illnesses; // sEdit5
    QString sport;     // sEdit6
    QString phone2;    // sEdit7
    // The number fields as typed: written back as they were read, never reformatted.
    QString startWeight; // sSpinEdit1
    QString weightNow;   // sSpinEdit2
    QString age;         // sSpinEdit3
    QDate date;          // sDateEdit1; null: no date
    QDate date2;         // sDateEdit2; null: no date
    QStringList memo;    // sMemo1, one entry a line
    QString printTitle;  // sEdit8

    bool operator==(const AnketaFields &) const = default;
};

/** "anketa.ini": 14 lines by position, the memo's lines joined into line 12. */
class AnketaFile
{
public:
    static constexpr int lineCount = 14;

    /**
     * The file's lines. A line break inside a field becomes a blank, so no field can shift the
     * lines after it; a date is "dd.mm.yyyy", no date an empty line.
     */
    static QStringList build(const AnketaFields &fields);
    /**
     * The fields of a file's lines; a missing line reads as empty, line 13 is taken only from
     * a file of more than 13 lines, and a line that is no date leaves no date.
     */
    static AnketaFields parse(const QStringList &lines);

    /** Memo lines each preceded by "~" ("a", "b" gives "~a~b"; none gives ""). */
    static QString joinMemo(const QStringList &lines);
    /** The memo lines of line 12: split at every "~", empty pieces dropped. */
    static QStringList splitMemo(const QString &line);
};
