// Build tool: paints the program's icon into an icon theme folder, one PNG per size
// (FOLDER/16x16/apps/dorv.png and so on) and the scalable FOLDER/scalable/apps/dorv.svg, for
// the desktop's menu entry and software centres.
#include "app/pictures/ProgramIcon.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cstdio>

namespace {

// The folder must exist before the file can be opened, and the || chain stops at the first step
// that fails. QSaveFile writes to a temporary file and puts it in place at commit(), so a failed
// run leaves an earlier picture whole.
bool save(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder + u'/' + name;
    QSaveFile file(path);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

// Encodes in memory so that nothing touches the disk before main() has tested the bytes for
// emptiness.
QByteArray png(int size)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(ProgramIcon::picture(size)))
        std::fprintf(stderr, "png %d: %s\n", size, qPrintable(writer.errorString()));
    return buffer.data();
}

QByteArray svg()
{
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setTitle(QStringLiteral("dorv"));
    // The drawing's own 16 x 16 grid is the picture's unit.
    generator.setViewBox(QRectF(0, 0, 16, 16));
    generator.setSize(QSize(16, 16));
    QPainter painter(&generator);
    ProgramIcon::paint(painter);
    // The SVG generator writes its document out when painting ends, so the buffer must not be read
    // before this.
    painter.end();
    return buffer.data();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: dorv_iconpainter FOLDER\n");
        return 1;
    }
    for (const int size : ProgramIcon::sizes()) {
        const QByteArray picture = png(size);
        // One arg(size) fills both %2 marks: size 48 gives "48x48/apps". The first failure ends
        // the run, and sizes already saved stay on disk.
        if (picture.isEmpty() || !save(QStringLiteral("%1/%2x%2/apps").arg(args.at(1)).arg(size),
                                       QStringLiteral("dorv.png"), picture))
            return 1;
    }
    const QByteArray scalable = svg();
    if (scalable.isEmpty() ||
        !save(args.at(1) + QStringLiteral("/scalable/apps"), QStringLiteral("dorv.svg"), scalable))
        return 1;
    return 0;
}
