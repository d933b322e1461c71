#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/**
 * The photo list of a profile: the rows of "photo/list.txt", the scan of the photo folder and
 * the names of new and renamed photos. Names are compared without case, as Windows did, and
 * keep their real spelling; only bare file names without ";" are ever listed.
 */
namespace PhotoList {

enum Column : int { Fixed = 0, Delete = 1, Name = 2, Comment = 3 };
constexpr int columns = 4;

/** The list's own file in the photo folder. */
inline const QString listFileName = QStringLiteral("list.txt");

/**
 * A name the list may hold: a safe bare file name without ";" (a field of the list), and never
 * the list file itself in any letter case.
 */
bool isListable(const QString &name);
/** Typed text made a listable name: ";" and what a file name cannot hold are removed. */
QString cleanName(const QString &text);

/**
 * The grid rows of the list's lines (file name and comment) whose files are among files, the
 * file names of the folder; a name found only in another letter case is listed as spelled
 * on disk. Lines of missing or unlistable files are skipped.
 */
QList<QStringList> listRows(const QStringList &lines, const QStringList &files);
/** The folder scan: the ".png" files, then ".jpg", then ".jpeg", each in name order. */
QList<QStringList> scanRows(const QStringList &files);

/** The extension of a file name from its last ".", dot included; empty when there is none. */
QString extension(const QString &name);
/**
 * The name of a new photo: date, a blank, the smallest n from 1 that no file has, and the
 * source's extension as it is.
 */
QString newName(const QStringList &files, const QString &date, const QString &sourceExtension);
/** The typed new name with the old name's extension appended unless it holds it already. */
QString renamed(const QString &typed, const QString &oldName);
/** Whether a file other than except has the name, compared without case. */
bool isTaken(const QStringList &files, const QString &name, const QString &except = {});

} // namespace PhotoList
