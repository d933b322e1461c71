#pragma once

#include "app/platform/DataFolder.h"

#include <QString>
#include <QStringList>

#include <optional>

/** What the start of the program takes from the machine; tests replace parts of it. */
struct StartEnvironment {
    /** The program's folder, ending in "/"; empty: the folder of the running program. */
    QString programDir;
    /** The probes of the data-folder choice; unset: this machine's. */
    std::optional<DataFolderProbes> dataFolderProbes;
    /** The phrase list, Windows-1251 text, one phrase a line. */
    QString phraseResource = QStringLiteral(":/frase");
    /** The command line without the program; the first names the profile to log in. */
    QStringList arguments;
    /** The running program's file; empty: this process's. */
    QString programPath;
    /** The program file's version text; unset: the built-in one, empty: the file has none. */
    std::optional<QString> fileVersion;
    /** What the copy that ended for this one could not save; shown before the log-in. */
    QString handedOverError;
    /** The program's own start: the start dialog shows before the tabs are built. */
    bool restAfterStartDialog = false;
};
