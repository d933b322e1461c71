#pragma once

class QFont;
class QString;
class QPainter;
class QWidget;
class StringGrid;

// Prints the grid on the document open on canvas (a painter begun on a printer): page after
// page, framed and wrapped cells, the header row on every page. The X and Y offsets place the
// grid's top-left corner on each page; bottomMargin stays free at the foot of each page. The
// printer font is gridFont at 10 points. Without an open document it shows an error and
// returns false; it also returns false when the printer refuses a new page.
bool PrintStringGrid(QPainter &canvas, const StringGrid &grid, const QFont &gridFont, int xOffset,
                     int yOffset, int bottomMargin);

// Prints one page: the header rows, then the rows from firstRow on that fit above
// usableHeight. Returns the row the next page starts at, or -1 when printing is done.
int PrintGridPage(const StringGrid &grid, int firstRow, int xOffset, QPainter &canvas,
                  int usableHeight, int yOffset, const QFont &gridFont);

// Asks for a printer through the print dialog and prints the grid alone on it, with the
// offsets and margin every grid of the program prints with. False when cancelled or failed; a
// failure is shown: a document that does not start or end, or a PDF file that is not written.
bool printGridWithDialog(QWidget *parent, const StringGrid &grid, const QFont &gridFont);

// Asks for a printer through the print dialog and prints a title line, bold and two points
// above the printer font, its top-left corner at (200, 100), then the grid from y 300. Failures
// are shown as by printGridWithDialog.
bool printTitledGridWithDialog(QWidget *parent, const QString &title, const StringGrid &grid,
                               const QFont &gridFont);

// Prints the grid on the default printer without any dialog; "Не удалось начать печать." when
// there is no printer or it cannot start, other failures as by printGridWithDialog. False when
// nothing was printed.
bool printGridOnDefaultPrinter(QWidget *parent, const StringGrid &grid, const QFont &gridFont,
                               int xOffset, int yOffset, int bottomMargin);

// Tests: the default printer writes this PDF file instead; empty restores the system's printer.
void setDefaultPrinterFile(const QString &pdfPath);
