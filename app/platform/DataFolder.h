#pragma once

#include "app/platform/DriveKind.h"

#include <QString>

#include <functional>
#include <optional>

class ProgramKey;

/** What the data-folder choice asks of the machine; tests put fakes in. */
struct DataFolderProbes {
    /** The kind of the drive that holds a folder. */
    std::function<DriveKind(const QString &path)> driveKind;
    /** The user's application-data folder (the place of "%AppData%"). */
    QString appDataDir;
    /** Whether the user may create files in a folder. */
    std::function<bool(const QString &dir)> isWritable;

    /** The probes of this machine: mounts, the kernel's removable flag, XDG folders. */
    static DataFolderProbes system();
};

/** The outcome of the data-folder choice made while the main window is created. */
struct DataFolderChoice {
    /** Ends in "/", except when it is the "userdata" value unchanged. */
    QString dataRoot;
    /** The program must show message and end at once. */
    bool stop = false;
    QString message;
    /** The stored page of the training page control ("trenpage"), when there is one. */
    std::optional<int> trainingPage;
};

/**
 * Whether the program lies in a system folder: under /usr/ or /opt/, or in a folder the user
 * cannot write to. Its data then lives in the user's application-data folder, and the updater
 * cannot replace it there (the package does).
 */
bool installedSystemWide(const QString &programDir, const DataFolderProbes &probes);

/**
 * The standard data folder, without the "userdata" override: "qm/" beside the program when it
 * exists or the program is not installed system-wide (under /usr/ or /opt/, or in a folder the
 * user cannot write to), else "Vomo-Soft/qm/" in the application-data folder.
 */
QString standardDataRoot(const QString &programDir, const DataFolderProbes &probes);

/**
 * Chooses the data folder for a program in programDir: "userdata" when it names an existing
 * folder, else the standard folder; always "qm/" beside a program on a removable drive. A program
 * on a CD-ROM, a RAM disk or a network drive stops before anything is read or written. Deletes an
 * empty "userdata", creates the folder, and falls back to "Vomo Soft/qm/" in the
 * application-data folder when it cannot be created.
 */
DataFolderChoice chooseDataRoot(const QString &programDir, ProgramKey &key,
                                const DataFolderProbes &probes);

/**
 * The text with every %Name% replaced by that environment variable; a reference to a variable
 * that is not set, "%%" and a lone "%" stay as written. Results have no length limit.
 */
QString ExpandEnvPath(const QString &text);
