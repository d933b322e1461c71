/*
 * Hands out the packed bytes of a base by name, from the source set by setSource when there is one
 * and from the ":/bases/" resources otherwise; records unpacks them, and no bytes means no
 * records.
 */
#include "app/format/BuiltInBases.h"

#include "app/format/UnpackBase.h"

#include <QFile>

namespace {

BuiltInBases::Source &source()
{
    static BuiltInBases::Source current;
    return current;
}

} // namespace

QByteArray BuiltInBases::read(const QString &name)
{
    if (source())
        return source()(name);
    QFile file(QStringLiteral(":/bases/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList BuiltInBases::records(const QString &name)
{
    const QByteArray packed = read(name);
    return packed.isEmpty() ? QStringList() : unpackBase(packed);
}

void BuiltInBases::setSource(Source s)
{
    source() = std::move(s);
}

void BuiltInBases::reset()
{
    source() = {};
}
