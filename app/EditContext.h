#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class StringGrid;

/** The edit-context codes (the main window's Tag); the numbers are those the program uses. */
enum class EditCode : int {
    Meal = 0,              // meal grid: grams, time, comments
    MixerOrReading = 1,    // mixer grams, cost price, reading time and comment
    ActivityOrAlarm = 2,   // activity minutes, reminder time and comment
    TrainingClick = 3,     // any click on the training grids; reading value
    PhotoComment = 4,      //
    ActivityComment = 5,   //
    StatisticsComment = 6, // modal
    DayComment = 7,        // modal
    DiaryComment = 13,     //
    ProgramComment = 14,   //
    RenameProgram = 15,    //
    RenamePhoto = 16,      //
    RenameTemplate = 17,   //
    None = 777             // left by the text popup on every close
};

/** What a popup edits: the code, and the grid cell taken when the popup opens. */
class EditContext
{
public:
    EditContext() = default;
    /**
     * Takes the grid's current cell and its row's cells; columns the grid recomputes by itself
     * (a meal number, a selection mark) are left out when the row is looked for again.
     */
    explicit EditContext(EditCode code, StringGrid *grid = nullptr, QString itemName = {},
                         QList<int> derivedColumns = {});

    EditCode code = EditCode::None;
    QPointer<StringGrid> grid;
    int row = -1;
    int col = -1;
    QString itemName; // compared with the bases' names when grams or minutes change

    /**
     * Where the captured row is now: its old index while it still holds the same row, else the
     * first row that does (rows added or re-sorted meanwhile); -1 when it is gone.
     */
    int targetRow() const;
    bool hasTarget() const { return targetRow() >= 0; }

private:
    bool sameRow(int r) const;

    QStringList m_cells;
    QList<int> m_derivedColumns;
};
