#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

/**
 * The profile-transfer file: a whole profile packed into one text file, line 0 naming the date
 * and the profile, then one block per file, a header line followed by the file's lines.
 */
namespace ProfileTransfer {

/**
 * The lines of the transfer file of profile (its folder dataRoot + profile, as spelled on
 * disk): "*.txt" then "*.ini" of the folder as "[FILE=…]", "training2/" days and programs as
 * "[TRN2TXT=…]" and "[TRN2CSV=…]", meal templates as "[TEMPCSV=…]", then the user's product
 * and exercise bases of dataRoot as "[DATA=…]". Files in name order ignoring case, extensions
 * matched ignoring case. Empty, with error set, when a file cannot be read.
 */
QStringList lines(const QString &dataRoot, const QString &profile, const QDate &today,
                  int codePageMode, QString *error);

/** Writes the transfer file to path; returns the error text, empty on success. */
QString write(const QString &path, const QString &dataRoot, const QString &profile,
              const QDate &today, int codePageMode);

} // namespace ProfileTransfer
