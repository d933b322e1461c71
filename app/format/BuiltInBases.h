#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

/**
 * Where the packed built-in bases come from: the program's resources, or in a test a source
 * of its own, so tests load small fixture bases and never the shipped content.
 */
class BuiltInBases
{
public:
    using Source = std::function<QByteArray(const QString &name)>;

    static QString russian() { return QStringLiteral("RU_BASE"); }
    static QString english() { return QStringLiteral("EN_BASE"); }
    static QString activities() { return QStringLiteral("BURN"); }
    static QString exercises() { return QStringLiteral("EXERCISE"); }

    /** The packed bytes of a base; empty when there is none of that name. */
    static QByteArray read(const QString &name);
    /** The records of a base; none when it is missing or empty. */
    static QStringList records(const QString &name);

    /** Makes read() ask the given source until reset() (tests). */
    static void setSource(Source source);
    static void reset();
};
