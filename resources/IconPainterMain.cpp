// Build tool: paints the program's icon into an icon theme folder, one PNG per size
// (FOLDER/16x16/apps/dorv.png and so on), for the desktop's menu entry.
#include "app/pictures/ProgramIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: dorv_iconpainter FOLDER\n");
        return 1;
    }
    for (const int size : ProgramIcon::sizes()) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(1)).arg(size);
        const QString path = folder + QStringLiteral("/dorv.png");
        QSaveFile file(path);
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            return 1;
        }
        QImageWriter writer(&file, "png");
        if (!writer.write(ProgramIcon::picture(size)) || !file.commit()) {
            std::fprintf(stderr, "%s: %s %s\n", qPrintable(path), qPrintable(writer.errorString()),
                         qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
