#pragma once

#include "app/format/BasePacker.h"
#include "app/format/BuiltInBases.h"

#include <QByteArray>
#include <QString>

/**
 * The built-in base of that name packed from plain records of the given field count, until the
 * next harness; every other built-in base is empty.
 */
inline void useBuiltInBase(const QString &base, const QByteArray &records, int fields)
{
    const QByteArray packed = BasePacker::pack(records, fields).packed;
    BuiltInBases::setSource(
        [base, packed](const QString &name) { return name == base ? packed : QByteArray(); });
}
