// vomo_sign <private key PEM> <file>: appends the release signature to a program file,
// replacing one it already carries. The file keeps its permissions.
#include "updater/core/CodeSignature.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

// Returns 1 so that main can print the reason and set a failing exit status in one return
// statement.
int fail(const QString &text)
{
    std::fprintf(stderr, "vomo_sign: %s\n", text.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The program's own name counts as the first argument, so two operands give a size of 3.
    if (args.size() != 3)
        return fail(QStringLiteral("usage: vomo_sign <private key PEM> <file>"));

    QFile keyFile(args.at(1));
    if (!keyFile.open(QIODevice::ReadOnly))
        return fail(args.at(1) + QStringLiteral(": ") + keyFile.errorString());
    const QByteArray keyPem = keyFile.readAll();

    QFile in(args.at(2));
    if (!in.open(QIODevice::ReadOnly))
        return fail(args.at(2) + QStringLiteral(": ") + in.errorString());
    const QByteArray bytes = in.readAll();
    const QFileDevice::Permissions permissions = in.permissions();
    // Everything needed from the old file is now in memory; Windows may refuse to replace a file
    // that is still open.
    in.close();

    const CodeSignature::Signed result = CodeSignature::sign(bytes, keyPem);
    // Empty bytes signal failure, with the reason in error; the target has not been touched yet.
    if (result.bytes.isEmpty())
        return fail(result.error);

    // QSaveFile writes to a temporary file and swaps it in at commit(), so a short write or an
    // early return leaves the old program in place.
    QSaveFile out(args.at(2));
    if (!out.open(QIODevice::WriteOnly) || out.write(result.bytes) != result.bytes.size() ||
        !out.commit())
        return fail(args.at(2) + QStringLiteral(": ") + out.errorString());
    // Must follow commit(), because until then the path still names the old file.
    QFile::setPermissions(args.at(2), permissions);
    return 0;
}
