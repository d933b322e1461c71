#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

/**
 * Packs the plain source of a built-in base into the scrambled form unpackBase reads. The
 * source is UTF-8 text (a byte-order mark is allowed), one record a line of ";"-separated
 * fields; lines starting with "#" are comments and empty lines are skipped.
 */
class BasePacker
{
public:
    struct Problem {
        int line = 0; // 1-based line of the source
        QString message;
    };

    struct Result {
        QByteArray packed;
        QList<Problem> problems; // the packed bytes are only usable when this is empty
        int records = 0;
    };

    /** Every record must have exactly fieldCount fields (fieldCount - 1 separators). */
    static Result pack(QByteArrayView source, int fieldCount);

    /** The stored form of one record's Windows-1251 bytes (the inverse of the unpacking). */
    static QByteArray scramble(QByteArrayView record);
};
