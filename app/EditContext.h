#pragma once

#include <QPointer>
#include <QString>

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
    explicit EditContext(EditCode code, StringGrid *grid = nullptr, QString itemName = {});

    EditCode code = EditCode::None;
    QPointer<StringGrid> grid;
    int row = -1;
    int col = -1;
    QString itemName; // compared with the bases' names when grams or minutes change

    /** The grid still exists and the captured row is still one of its rows. */
    bool hasTarget() const;
};
