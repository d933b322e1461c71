#include "app/widgets/CsvExport.h"

#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"

#include <QFileInfo>

void CsvExport::save(QWidget *parent, const QString &title, const QStringList &lines)
{
    QString path = DialogService::saveFile(parent, title, QString(),
                                           QStringLiteral("Excel CSV (*.csv);;TXT (*.txt)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    const QString error = TextFile::writeLines(path, lines);
    if (!error.isEmpty()) {
        DialogService::error(parent, error);
        return;
    }
    if (DialogService::okCancel(parent, QStringLiteral("Экспорт завершен, открыть файл?")))
        ShellOpen::openFile(path);
}
