#pragma once

#include <QObject>
#include <QString>

class QAction;
class QHBoxLayout;
class QPushButton;
class StringGrid;
class TrainingPage;
struct AppState;

/**
 * The buttons at the foot of the two training pages: CSV export and import of the program and
 * of the shown day's diary, their forum texts (also the grids' menu items), printing and the
 * share buttons.
 */
class TrainingExports : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrainingExports)

public:
    TrainingExports(AppState &state, TrainingPage *page, QHBoxLayout *programFoot,
                    QHBoxLayout *diaryFoot);

    /** Writes the diary CSV to path in the export encoding; returns the error, empty if none. */
    QString exportTrenka(const QString &path) const;
    /**
     * Copies the current program's own file byte for byte to path; returns the error, empty if
     * none. missing, when given, tells whether the program has no file of its own.
     */
    QString copyProgram(const QString &path, bool *missing = nullptr) const;

    void sBitBtn52Click(); // program export
    void sBitBtn56Click(); // program import
    void sBitBtn22Click(); // program forum text
    void sBitBtn19Click(); // program print
    void sBitBtn68Click(); // diary export
    void sBitBtn69Click(); // diary import
    void sBitBtn64Click(); // diary forum text
    void sBitBtn66Click(); // diary print

    QPushButton *sBitBtn52 = nullptr;
    QPushButton *sBitBtn56 = nullptr;
    QPushButton *sBitBtn22 = nullptr;
    QPushButton *sBitBtn19 = nullptr;
    QPushButton *sBitBtn68 = nullptr;
    QPushButton *sBitBtn69 = nullptr;
    QPushButton *sBitBtn64 = nullptr;
    QPushButton *sBitBtn66 = nullptr;
    /** The shares of the program and of the day, connected by the main window. */
    QPushButton *sBitBtn21 = nullptr;
    QPushButton *sBitBtn65 = nullptr;
    QAction *N46 = nullptr;        // the program menu's "Копировать для форума"
    QAction *MenuItem11 = nullptr; // the diary menu's "Копировать для форума"

private:
    // The save dialog's path, ".csv" added to a bare name; empty when cancelled.
    QString askExportPath() const;
    // The open dialog's file read whole; false when cancelled or unreadable (shown).
    bool askImportLines(QStringList &lines) const;
    // False (and the hint at the name box) when no program is named.
    bool programNamed() const;
    // Shows a failed save; true when the training was saved.
    bool saved() const;
    void offerToOpen(const QString &path) const;
    void copyForumText(const StringGrid &grid, bool diary) const;

    AppState &m_state;
    TrainingPage *m_page;
};
