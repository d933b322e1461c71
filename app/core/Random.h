#pragma once

#include <QtGlobal>

/** The one source of chance (phrase choice and similar draws); tests seed it. */
class Random
{
public:
    /** A uniformly drawn integer in [0, bound); 0 when bound is not above 0. */
    static int bounded(int bound);

    static void seed(quint32 value);
    /** Back to a generator seeded from the system. */
    static void reset();
};
