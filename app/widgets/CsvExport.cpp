/*
 * Both save() overloads run the same chain in saveAs(): ask for a path, write, report an error or
 * offer to open the file. A cancelled dialog or a failed write ends the chain early.
 */
#include "app/widgets/CsvExport.h"

#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"

#include <QFileInfo>

namespace {

// exportEncoding -1: the program's own UTF-8 files.
void saveAs(QWidget *parent, const QString &title, const QStringList &lines,
            const QString &proposedName, int exportEncoding)
{
    QString path = DialogService::saveFile(parent, title, proposedName,
                                           QStringLiteral("Excel CSV (*.csv);;TXT (*.txt)"));
    if (path.isEmpty())
        return;
    // Whatever follows the last dot counts as a suffix: "week" becomes "week.csv", but "week.12"
    // is left alone.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    const QString error = exportEncoding < 0
                              ? TextFile::writeLines(path, lines)
                              : TextFile::writeExportLines(path, lines, exportEncoding);
    // The writers hand back an error text; an empty one means the file was written.
    if (!error.isEmpty()) {
        DialogService::error(parent, error);
        return;
    }
    if (DialogService::okCancel(parent, QStringLiteral("Экспорт завершен, открыть файл?")))
        ShellOpen::openFile(path);
}

} // namespace

void CsvExport::save(QWidget *parent, const QString &title, const QStringList &lines)
{
    saveAs(parent, title, lines, QString(), -1);
}

void CsvExport::save(QWidget *parent, const QString &title, const QStringList &lines,
                     const QString &proposedName, int exportEncoding)
{
    saveAs(parent, title, lines, proposedName, exportEncoding);
}
