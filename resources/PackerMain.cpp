// Build tool: packs the plain source of a built-in base into its scrambled resource.
#include "app/format/BasePacker.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

// Returns the exit code so that main() can print and leave in one statement.
int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool ok = false;
    // The program's own name counts, so "--fields 3 in out" makes five arguments. With any other
    // shape toInt() is not run and ok stays false, which leads to the usage text.
    const int fields =
        args.size() == 5 && args.at(1) == QStringLiteral("--fields") ? args.at(2).toInt(&ok) : 0;
    if (!ok || fields < 1)
        return fail(QStringLiteral("usage: dorv_packer --fields N SOURCE OUTPUT"));
    const QString sourcePath = args.at(3);
    const QString outputPath = args.at(4);

    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(sourcePath, source.errorString()));
    const BasePacker::Result result = BasePacker::pack(source.readAll(), fields);
    // All problems are printed before the run ends, each with its source line.
    for (const BasePacker::Problem &p : result.problems)
        std::fprintf(stderr, "%s:%d: error: %s\n", qPrintable(sourcePath), p.line,
                     qPrintable(p.message));
    if (!result.problems.isEmpty())
        return 1;
    if (result.records == 0)
        return fail(QStringLiteral("%1: error: no records").arg(sourcePath));

    // The output is opened after packing has succeeded, and replaced at commit(), so an earlier
    // output survives any failure.
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly) || output.write(result.packed) != result.packed.size() ||
        !output.commit())
        return fail(QStringLiteral("%1: %2").arg(outputPath, output.errorString()));
    return 0;
}
