#include "app/widgets/GridPrint.h"

#include "app/core/GridPrintLayout.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/FontTextMeasurer.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrinter>

namespace {

constexpr int gridOffset = 200;
constexpr int gridBottomMargin = 200;
constexpr int titleTop = 100;
constexpr int titledGridTop = 300;

QFont printerFont(const QFont &gridFont)
{
    QFont font = gridFont;
    font.setPointSize(10);
    return font;
}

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

} // namespace

int PrintGridPage(const StringGrid &grid, int firstRow, int xOffset, QPainter &canvas,
                  int usableHeight, int yOffset, const QFont &gridFont)
{
    const QFont font = printerFont(gridFont);
    canvas.setBrush(Qt::NoBrush);
    canvas.setFont(font);
    const FontTextMeasurer printer(font, canvas.device());
    const FontTextMeasurer screen(gridFont);
    const GridPrintLayout layout(grid, printer, screen);
    const GridPrintLayout::Page page =
        layout.PrintGridPage(firstRow, xOffset, usableHeight, yOffset);
    paintPage(canvas, page);
    return page.nextRow;
}

bool PrintStringGrid(QPainter &canvas, const StringGrid &grid, const QFont &gridFont, int xOffset,
                     int yOffset, int bottomMargin)
{
    auto *document =
        canvas.isActive() ? dynamic_cast<QPagedPaintDevice *>(canvas.device()) : nullptr;
    if (!document) {
        DialogService::error(nullptr,
                             QStringLiteral("function PrintStringGrid must be called "
                                            "between Printer.BeginDoc and Printer.EndDoc"));
        return false;
    }
    const int usableHeight = document->height() - bottomMargin;
    canvas.save();
    bool printed = true;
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

bool printGridWithDialog(QWidget *parent, const StringGrid &grid, const QFont &gridFont)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!DialogService::print(parent, printer))
        return false;
    QPainter canvas;
    if (!canvas.begin(&printer)) {
        DialogService::error(parent, QStringLiteral("Не удалось начать печать."));
        return false;
    }
    const bool printed =
        PrintStringGrid(canvas, grid, gridFont, gridOffset, gridOffset, gridBottomMargin);
    const bool written = canvas.end();
    return printed && written;
}

bool printTitledGridWithDialog(QWidget *parent, const QString &title, const StringGrid &grid,
                               const QFont &gridFont)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!DialogService::print(parent, printer))
        return false;
    QPainter canvas;
    if (!canvas.begin(&printer)) {
        DialogService::error(parent, QStringLiteral("Не удалось начать печать."));
        return false;
    }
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
    const bool printed =
        PrintStringGrid(canvas, grid, gridFont, gridOffset, titledGridTop, gridBottomMargin);
    const bool written = canvas.end();
    return printed && written;
}

namespace {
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
    if (!defaultPrinterFile().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(defaultPrinterFile());
    }
    QPainter canvas;
    // With no printer installed Qt falls back to a PDF file nobody named.
    const bool noPrinter =
        defaultPrinterFile().isEmpty() && printer.outputFormat() != QPrinter::NativeFormat;
    if (noPrinter || !printer.isValid() || !canvas.begin(&printer)) {
        DialogService::error(parent, QStringLiteral("Не удалось начать печать."));
        return false;
    }
    const bool printed = PrintStringGrid(canvas, grid, gridFont, xOffset, yOffset, bottomMargin);
    const bool written = canvas.end();
    return printed && written;
}
