#pragma once

#include <QString>

// The program's XDG autostart entry, which stands in for the Windows Run value.

/** The entry's file: "autostart/VomoDorv.desktop" in the user's configuration folder. */
QString autostartEntryPath();

/**
 * The entry's Exec value as stored in the file: the program path and, when profileName is not
 * empty, the profile name as a second argument, each quoted for the command line and then
 * escaped for the key-value line.
 */
QString autostartExecLine(const QString &programPath, const QString &profileName);

/** Writes the entry, or removes it when enabled is false; returns an error text, empty on success.
 */
QString setAutostart(bool enabled, const QString &programPath, const QString &profileName);

/** True when the entry exists and the desktop has not switched it off. */
bool autostartEnabled();

/** The profile the entry starts with (its second Exec argument); empty when none. */
QString autostartProfile();
