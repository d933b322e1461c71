#pragma once

class EditContext;
class QString;
class QWidget;
struct AppState;

/**
 * What pages and dialogs ask of the main window. The shell hands it to them when it builds
 * them, so a page's header names what it depends on.
 */
class MainActions
{
public:
    virtual ~MainActions() = default;

    virtual AppState &appState() = 0;
    /** The window the pages' messages and file dialogs are shown over. */
    virtual QWidget *dialogParent() = 0;
    /** The folder of the open profile, ending in "/". */
    virtual QString profileFolder() const = 0;
    /** Writes the shown day's file now ("save now"). */
    virtual void saveDayNow() = 0;
    /** Writes the current training program and the diary's training day. */
    virtual void saveTrainingDay() = 0;
    /** Writes the open profile's settings; false when they were not all written (shown). */
    virtual bool saveProfileSettings() = 0;
    /** Closes every open edit popup without any change. */
    virtual void closeEditPopups() = 0;
    /** The edit context the popups write back through, set before one opens. */
    virtual EditContext &popupContext() = 0;
};
