/*
 * Prints a StringGrid through a QPainter, page by page, and tells the user about failures. The
 * dialog and default-printer functions prepare a QPrinter and hand a painting callback to
 * printDocument, which begins and ends the painter around it. The callback ends in
 * PrintStringGrid, which calls PrintGridPage until it returns a negative row and asks the device
 * for a new page in between. GridPrintLayout decides where cells and page breaks fall; the code
 * here strokes the result. Output to a named PDF file is drawn into a memory buffer first and
 * reaches the disk after the painter has ended.
 */
#include "app/widgets/GridPrint.h"

#include "app/core/GridPrintLayout.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/FontTextMeasurer.h"

#include <QBuffer>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>

#include <functional>

namespace {

// These are device units, as no painter transform is set here: 200 is a third of an inch at 600
// dpi but a sixth at 1200.
constexpr int gridOffset = 200;
constexpr int gridBottomMargin = 200;
constexpr int titleTop = 100;
constexpr int titledGridTop = 300;

// Family, weight and style stay those of the grid. Setting a point size also gives the title a
// real number to add 2 to, even when the grid font was sized in pixels.
QFont printerFont(const QFont &gridFont)
{
    QFont font = gridFont;
    font.setPointSize(10);
    return font;
}

// Adds no offset of its own: PrintGridPage has already passed the offsets to the layout. The
// caller sets the font and brush.
void paintPage(QPainter &canvas, const GridPrintLayout::Page &page)
{
    for (const GridPrintLayout::Row &row : page.rows) {
        for (const GridPrintLayout::Cell &cell : row.cells) {
            canvas.setPen(
                QPen(Qt::black, cell.penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            // A stroked rectangle is one pixel larger than the cell, so neighbours share edges.
            canvas.drawRect(cell.rect);
            // drawText clips to the rectangle, which cuts a clipped row's text at the page end.
            if (cell.textRect.isValid())
                canvas.drawText(cell.textRect, FontTextMeasurer::wrapFlags(), cell.text);
        }
    }
}

const QString notStarted = QStringLiteral("Не удалось начать печать.");
const QString notFinished = QStringLiteral("Не удалось завершить печать.");

// Runs paint on a document of the printer and tells the user what failed. A PDF file is made in
// memory and written by the file helper: the printer's own PDF writer drops write errors.
bool printDocument(QWidget *parent, QPrinter &printer, const std::function<bool(QPainter &)> &paint)
{
    // Stays empty for a real printer, and that emptiness selects direct printing below.
    const QString file =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    // Declared before the writer and the painter so that it is destroyed after both, since they
    // write into it.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    QPagedPaintDevice *device = &printer;
    if (!file.isEmpty()) {
        // The settings are copied before the painter begins, so the first page already has the
        // chosen paper and the resolution matches the printer's.
        pdf.setPdfVersion(printer.pdfVersion());
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        pdf.setCreator(printer.creator());
        pdf.setTitle(printer.docName());
        device = &pdf;
    }
    QPainter canvas;
    if (!canvas.begin(device)) {
        DialogService::error(parent, notStarted);
        return false;
    }
    const bool printed = paint(canvas);
    // end() stands first so that the painter is closed even when painting failed. It also
    // completes the PDF, so the buffer may be read only after it.
    if (!canvas.end() || !printed) {
        DialogService::error(parent, notFinished);
        return false;
    }
    if (file.isEmpty())
        return true;
    // An empty string means the file was written; anything else is the message to show.
    const QString error = TextFile::writeBytes(file, bytes.data());
    if (!error.isEmpty()) {
        DialogService::error(parent, error);
        return false;
    }
    return true;
}

} // namespace

// The canvas must be active, as its device is measured here. With a device 4800 wide and an
// xOffset of 200 the layout gets 4800 - 400 = 4400.
int PrintGridPage(const StringGrid &grid, int firstRow, int xOffset, QPainter &canvas,
                  int usableHeight, int yOffset, const QFont &gridFont)
{
    const QFont font = printerFont(gridFont);
    // drawRect fills with the current brush, so one left on the canvas would paint over the cells.
    canvas.setBrush(Qt::NoBrush);
    canvas.setFont(font);
    const FontTextMeasurer printer(font, canvas.device());
    const FontTextMeasurer screen(gridFont);
    // The right edge keeps the margin of the left one.
    const GridPrintLayout layout(grid, printer, screen, canvas.device()->width() - 2 * xOffset);
    const GridPrintLayout::Page page =
        layout.PrintGridPage(firstRow, xOffset, usableHeight, yOffset);
    paintPage(canvas, page);
    return page.nextRow;
}

bool PrintStringGrid(QPainter &canvas, const StringGrid &grid, const QFont &gridFont, int xOffset,
                     int yOffset, int bottomMargin)
{
    // The cast also turns away a painter begun on a widget or a pixmap, which has no pages.
    auto *document =
        canvas.isActive() ? dynamic_cast<QPagedPaintDevice *>(canvas.device()) : nullptr;
    if (!document) {
        DialogService::error(nullptr,
                             QStringLiteral("function PrintStringGrid must be called "
                                            "between Printer.BeginDoc and Printer.EndDoc"));
        return false;
    }
    const int usableHeight = document->height() - bottomMargin;
    // Printing a page changes pen, brush and font. The loop breaks instead of returning on a
    // refused page, so that restore() still runs.
    canvas.save();
    bool printed = true;
    // Returned rows of 40, 80 and -1 give three pages and two newPage() calls, so no blank page
    // follows the last one.
    for (int row = 0; row >= 0;) {
        row = PrintGridPage(grid, row, xOffset, canvas, usableHeight, yOffset, gridFont);
        if (row >= 0 && !document->newPage()) {
            printed = false;
            break;
        }
    }
    canvas.restore();
    return printed;
}

// A cancelled dialog returns false without a message, so a caller cannot tell it from a failure by
// the result alone.
bool printGridWithDialog(QWidget *parent, const StringGrid &grid, const QFont &gridFont)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!DialogService::print(parent, printer))
        return false;
    return printDocument(parent, printer, [&](QPainter &canvas) {
        return PrintStringGrid(canvas, grid, gridFont, gridOffset, gridOffset, gridBottomMargin);
    });
}

// The title is drawn once, before the grid's first page, but the grid starts at y 300 on later
// pages too, because PrintStringGrid uses one yOffset throughout.
bool printTitledGridWithDialog(QWidget *parent, const QString &title, const StringGrid &grid,
                               const QFont &gridFont)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!DialogService::print(parent, printer))
        return false;
    return printDocument(parent, printer, [&](QPainter &canvas) {
        canvas.save();
        QFont titleFont = printerFont(gridFont);
        titleFont.setPointSize(titleFont.pointSize() + 2);
        titleFont.setBold(true);
        canvas.setFont(titleFont);
        canvas.setPen(Qt::black);
        canvas.drawText(QRect(gridOffset, titleTop, canvas.device()->width() - gridOffset,
                              titledGridTop - titleTop),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title);
        canvas.restore();
        return PrintStringGrid(canvas, grid, gridFont, gridOffset, titledGridTop, gridBottomMargin);
    });
}

namespace {
// One path for the whole program, kept until it is set again.
QString &defaultPrinterFile()
{
    static QString path;
    return path;
}
} // namespace

void setDefaultPrinterFile(const QString &pdfPath)
{
    defaultPrinterFile() = pdfPath;
}

bool printGridOnDefaultPrinter(QWidget *parent, const StringGrid &grid, const QFont &gridFont,
                               int xOffset, int yOffset, int bottomMargin)
{
    QPrinter printer(QPrinter::HighResolution);
    // A set path makes this a PDF printer with a file name, so printDocument takes the in-memory
    // route and the test for a missing printer below does not apply.
    if (!defaultPrinterFile().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(defaultPrinterFile());
    }
    // With no printer installed Qt falls back to a PDF file nobody named.
    const bool noPrinter =
        defaultPrinterFile().isEmpty() && printer.outputFormat() != QPrinter::NativeFormat;
    if (noPrinter || !printer.isValid()) {
        DialogService::error(parent, notStarted);
        return false;
    }
    return printDocument(parent, printer, [&](QPainter &canvas) {
        return PrintStringGrid(canvas, grid, gridFont, xOffset, yOffset, bottomMargin);
    });
}
