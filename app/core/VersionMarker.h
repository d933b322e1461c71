#pragma once

#include <QString>

/**
 * The version a program file carries: the ASCII bytes "VOMO-FILEVERSION:" + version + NUL,
 * placed by DORV_VERSION_MARKER in the program's own main source only, so that one program
 * never carries another's. The file is read, never run.
 */
#define DORV_VERSION_MARKER(version)                                                               \
    [[gnu::used]] static const char dorvVersionMarker[] = "VOMO-FILEVERSION:" version

namespace VersionMarker {

/**
 * The version of the first marker in the bytes whose prefix is followed by digits and dots up
 * to a NUL; a bare prefix (as this reader holds one) is skipped. Empty when there is none.
 */
QString find(const QByteArray &bytes);

/** The marker version of a file; empty when the file has none or cannot be read. */
QString read(const QString &path);

} // namespace VersionMarker
