#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

/** The one source of the current date and time; tests fix it. */
class Clock
{
public:
    static QDateTime now();
    static QDate today();
    static QTime time();

    /** Makes now() return the given moment until reset() (tests). */
    static void setFixed(const QDateTime &moment);
    static void reset();
};
