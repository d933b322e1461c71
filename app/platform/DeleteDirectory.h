#pragma once

#include <QString>

/**
 * Deletes everything inside the folder path, depth first and in name order, hidden entries too;
 * with removeRoot the folder itself last, once all else went. A symbolic link is removed as a
 * link and never followed. With clearAttributes a file first gets its owner's write permission
 * and a folder its owner's read, write and search permission. A failure makes the result false
 * and, with stopOnFailure, ends the deletion there. False at once when path is not an existing
 * folder or is a symbolic link.
 */
bool DeleteDirectory(const QString &path, bool clearAttributes, bool stopOnFailure,
                     bool removeRoot);
