/*
 * Draws integers from one shared optional generator once seed() has filled it, and from Qt's
 * global generator otherwise, so the same seed repeats the same run of draws.
 */
#include "app/core/Random.h"

#include <QRandomGenerator>

#include <optional>

namespace {
std::optional<QRandomGenerator> &seeded()
{
    static std::optional<QRandomGenerator> generator;
    return generator;
}
} // namespace

int Random::bounded(int bound)
{
    if (bound <= 0)
        return 0;
    auto &generator = seeded();
    if (generator)
        return static_cast<int>(generator->bounded(bound));
    return static_cast<int>(QRandomGenerator::global()->bounded(bound));
}

void Random::seed(quint32 value)
{
    seeded().emplace(value);
}

void Random::reset()
{
    seeded().reset();
}
