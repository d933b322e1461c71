#include "app/core/VersionMarker.h"

#include <QByteArray>
#include <QFile>

namespace {

// Built at run time, so this code never holds the whole prefix as one string.
QByteArray prefix()
{
    return QByteArray("VOMO-FILE") + QByteArray("VERSION:");
}

bool isVersionByte(char c)
{
    return (c >= '0' && c <= '9') || c == '.';
}

} // namespace

QString VersionMarker::find(const QByteArray &bytes)
{
    const QByteArray head = prefix();
    const QByteArrayView view(bytes);
    qsizetype at = view.indexOf(head);
    while (at >= 0) {
        const qsizetype start = at + head.size();
        qsizetype end = start;
        while (end < view.size() && isVersionByte(view.at(end)))
            ++end;
        if (end > start && end < view.size() && view.at(end) == '\0')
            return QString::fromLatin1(view.sliced(start, end - start));
        at = view.indexOf(head, at + 1);
    }
    return {};
}

QString VersionMarker::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (size <= 0)
        return {};
    // Mapped, so a large program file is not copied into memory.
    if (uchar *data = file.map(0, size)) {
        const QString version =
            find(QByteArray::fromRawData(reinterpret_cast<const char *>(data), size));
        file.unmap(data);
        return version;
    }
    return find(file.readAll());
}
