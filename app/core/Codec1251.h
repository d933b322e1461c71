#pragma once

#include <QByteArray>
#include <QString>

/**
 * The program's one Windows-1251 codec, table-driven so it never depends on the system's
 * converters. The undefined byte 0x98 reads as U+0098 and writes back as 0x98, so every byte
 * survives a round trip; a character with no 1251 form becomes "?".
 */
class Codec1251
{
public:
    static QString decode(const QByteArray &bytes);
    static QByteArray encode(const QString &text);
};
