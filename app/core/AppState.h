#pragma once

#include "app/core/ProfileSettings.h"
#include "app/core/UnreadFiles.h"

#include <QHash>
#include <QString>
#include <QStringList>

/** The global state of the running program and of the open profile; one object, never copied. */
struct AppState {
    QString programDir; // ends in "/"
    QString dataRoot;   // ends in "/" unless it comes unchanged from the "userdata" value
    QString profileName;
    QString dayFile;
    double bodyWeight = 70.0;
    double dailyExpenditure = 0; // kcal a day, from the profile's body data and activity
    bool noProfileLoaded = true;
    // From the log-in's checks to its last step: the profile is loaded only in part.
    bool loggingIn = false;
    /** The open profile is wholly loaded: every save of it asks this first. */
    bool profileOpen() const { return !noProfileLoaded && !loggingIn && !profileName.isEmpty(); }
    bool userBaseModified = false;
    // The open profile's "photo/list.txt" is in its grid; until then a save leaves the file alone.
    bool photoListLoaded = false;
    int codePageMode = 0;
    UnreadFiles unreadFiles; // files that exist but could not be read: the saves leave them

    // The shown day.
    QString dayComment;
    double eatenKcal = 0;
    double eatenProtein = 0;
    double eatenFat = 0;
    double eatenCarbs = 0;
    double burnedKcal = 0;
    double netKcal = 0;
    int waterMl = 0;
    int kcalPercent = 0;
    int proteinPercent = 0;
    int fatPercent = 0;
    int carbsPercent = 0;
    int dayScore = 0;

    // Norms of the shown day.
    double kcalNorm = 0;
    double proteinNorm = 0;
    double fatNorm = 0;
    double carbsNorm = 0;
    bool customNorms = false;
    int waterNorm = 0;

    ProfileSettings settings;

    // The start: the profile named on the command line.
    QString commandLineProfile;
    bool firstLoginDone = false;

    // The version check: its address (set by the first log-in), the online search's token and
    // the news page of the last reply.
    QString updateCheckUrl;
    QString searchToken;
    QString infoTopic;
    QString lastInfoId;

    // Set by the log-in from the settings, consumed at the next show of the main window.
    bool topTabsAtShow = false;
    bool skinsOnAtLogin = true;
    QString autoFillNorms;

    // Shared lists, created empty and filled by their owners.
    QStringList baseEdits;
    QStringList animalFatNames;
    bool animalFatNamesChanged = false; // written at the end even when it became empty
    QStringList phrases;
    QStringList measureList;
    QStringList portionList;
    QStringList favourites;
    QStringList priceList;
    QStringList historyNames;
    QStringList historyGrams;
    QStringList historyActivities;
    QStringList userActivities;
    QStringList activityNames;
    QStringList builtInActivities;
    QStringList exerciseBase;
    QStringList medicineNames;
    QStringList readingsHistory;

    AppState() = default;
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    // --- Food bases: filled by ProductsPage::loadbase and the user base's save. ---
    bool generalBaseLoaded = false; // the bases were loaded once in this run
    QStringList generalBaseLines;   // records of the chosen built-in bases, sorted
    QStringList generalBaseNames;   // names of the general base's grid, in row order
    QStringList userBaseLines;      // "userbase.csv" as last loaded or saved
    QStringList userBaseNames;      // names of the user's products as loaded
    QStringList userBaseKept;       // "userbase.csv" lines that did not load, written back
    QStringList recipeNames;        // "recipes/*.txt" of the data folder, without ".txt"
    qsizetype baseEditsAtLoad = 0;  // baseEdits lines when the bases were loaded
    // --- End of the food bases. ---

    // --- Base search and the food strip: the product the last pick chose. ---
    QString selectionKey; // kcal integer part of the picked row; empty: nothing picked
    double per100Protein = 0;
    double per100Fat = 0;
    double per100Carbs = 0;
    double per100Kcal = 0;
    double per100Extra = 0;
    QString chosenGi;
    QString chosenProductId;
    QString portionExtraValue;
    bool presetHistoryGrams = true;
    bool sortToggle = false; // shared by the header-sorted grids
    int findHitIndex = 0;    // the hit of the products tab's find box to show next, from 0
    // --- End of the base search. ---
    // ---- Day switch and status line ----------------------------------------------------------
    QString shownDate;  // "dd.mm.yyyy" of the day last switched to; empty forces the next switch
    QString statusText; // what the status label shows off the meals tab
    // ---- End of day switch and status line ---------------------------------------------------
    // ---- Templates ------------------------------------------------------------------
    QString templateDir;           // ends in "/": the data folder's "data/" or the profile folder
    QStringList mealTemplates;     // "template/*.csv" of templateDir, without ".csv"
    QStringList activityTemplates; // "template2/*.csv" of templateDir, without ".csv"
    // ---- End of templates -----------------------------------------------------------
    // ---- Measurements ---------------------------------------------------------------
    bool measurementsModified = false; // an in-place edit not yet written to "zamer.ini"
    // ---- End of measurements --------------------------------------------------------
    // ---- Phone synchronisation ------------------------------------------------------
    bool syncedThisRun = false; // a phone upload or download went through in this run
    // The last-sync reply of each key and lower-cased profile ("key\nprofile"), for the run.
    QHash<QString, QString> lastSyncReplies;
    // ---- End of phone synchronisation -----------------------------------------------
};
