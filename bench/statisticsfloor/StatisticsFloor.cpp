// The floor of the statistics tab in the real window: list a profile folder, then read, decode
// and split every day file in it, once. Prints the CPU time that took in milliseconds; the
// statistics script runs it beside the real program over the same folder.
#include "bench/FloorRead.h"

#include <QString>

#include <cstdio>
#include <ctime>

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROFILE_FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const double began = cpuMs();
    const qsizetype lines = readAndSplitFolder(folder, {QStringLiteral("*.txt")});
    std::printf("%.3f %lld\n", cpuMs() - began, static_cast<long long>(lines));
    return 0;
}
