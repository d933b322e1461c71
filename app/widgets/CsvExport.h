#pragma once

#include <QStringList>

class QWidget;

/** The export of a grid's lines to a file the user picks, then offered to be opened. */
namespace CsvExport {

/**
 * Asks for the file (".csv" added to a name without a suffix), writes the lines, shows a
 * failed write and only after a good one asks "Экспорт завершен, открыть файл?".
 */
void save(QWidget *parent, const QString &title, const QStringList &lines);

/**
 * The same for an export in the settings' encoding (TextFile::writeExportLines), the dialog
 * proposing a file name.
 */
void save(QWidget *parent, const QString &title, const QStringList &lines,
          const QString &proposedName, int exportEncoding);

} // namespace CsvExport
