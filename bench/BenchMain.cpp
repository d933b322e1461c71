/*
 * Runs the registered benchmarks without a display, under a Russian locale; an unrecognised
 * argument ends it with 1.
 */
#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    // Qt reads this while QApplication is constructed, so it must be set before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The form creation builds windows.
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
