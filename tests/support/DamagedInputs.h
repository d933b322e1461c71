#pragma once

#include <QByteArray>
#include <QRandomGenerator>

/** The same size bytes of noise on every run. */
inline QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator(54).fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

/** A sync document whose profile holds elements nested depth levels deep. */
inline QByteArray deepSyncDocument(int depth)
{
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package><profile>");
    for (int i = 0; i < depth; ++i)
        xml += "<days>";
    for (int i = 0; i < depth; ++i)
        xml += "</days>";
    xml += "</profile></package>";
    return xml;
}
