#pragma once

#include <QByteArray>
#include <QList>
#include <QStringView>

/**
 * One fuzz target a file format or other outside input: raw bytes go through the entry points
 * the program uses for a file of that format read from disk (or a server's reply, a stored
 * value, a line from another copy). The same table drives the libFuzzer programs and the replay
 * of the seed corpus "tests/fuzz/corpus/<name>/" in the ordinary tests.
 */
struct FuzzTarget {
    const char *name;
    void (*run)(const QByteArray &bytes);
};

const QList<FuzzTarget> &fuzzTargets();
/** The target of that name; null when there is none. */
const FuzzTarget *fuzzTarget(QStringView name);
