/*
 * Prints a string grid to a PDF or tries to, and compares the result with the page count, the
 * dialogs shown and the return value. A fixture supplies a small grid with one hidden column and
 * puts DialogService under a script, so no real dialog opens. Tests queue the answer to a dialog
 * they expect before the call that raises it, then read the recorded requests. Printing is reached
 * both directly through PrintStringGrid and through printGridWithDialog.
 */
#include "app/widgets/GridPrint.h"

#include "app/core/GridPrintLayout.h"
#include "app/core/StringGrid.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/FontTextMeasurer.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Printers.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString notPrinting = QStringLiteral(
    "function PrintStringGrid must be called between Printer.BeginDoc and Printer.EndDoc");

class GridPrintTest : public ::testing::Test
{
protected:
    GridPrintTest()
        : grid(3)
        , font(QStringLiteral("DejaVu Sans"), 9)
    {
        // A dialog with no queued answer ends up in this handler and fails the test; a queued
        // answer is used up first.
        DialogService::startScript([](const DialogService::Request &r) {
            ADD_FAILURE() << "unexpected dialog: " << r.text.toStdString();
        });
        grid.setColWidth(0, 120);
        // A width of -1 hides the column, so the printed grid has two visible columns out of
        // three.
        grid.setColWidth(1, -1);
        grid.setColWidth(2, 300);
        grid.setRow(
            0, {QStringLiteral("Продукт"), QStringLiteral("Скрыт"), QStringLiteral("Комментарий")});
    }
    ~GridPrintTest() override { DialogService::stopScript(); }

    QString pdf() const { return dir.filePath(QStringLiteral("grid.pdf")); }

    QTemporaryDir dir;
    StringGrid grid;
    QFont font;
};

} // namespace

TEST_F(GridPrintTest, TwoHundredRowsPrintOnThePagesTheLayoutGives)
{
    grid.setRowCount(200);
    // Row 0 is the header, which leaves 199 data rows. Rows 9, 18 and so on up to 198 get a long
    // text, so the pages hold rows of unequal height and cannot be counted by a plain division.
    for (int row = 1; row < 200; ++row)
        grid.setRow(row,
                    {QStringLiteral("Строка %1").arg(row), QString(),
                     row % 9 ? QString() : QStringLiteral("длинный комментарий ").repeated(20)});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf());

    QPainter canvas(&printer);
    ASSERT_TRUE(PrintStringGrid(canvas, grid, font, 200, 200, 200));
    // The painter has to end before the PDF is read, because the file is completed only then.
    ASSERT_TRUE(canvas.end());

    // The expected layout measures with a 10 point font on the printer, although PrintStringGrid
    // is given the 9 point one; the screen measurer keeps 9. Both sizes affect where the pages
    // break.
    QFont printerFont = font;
    printerFont.setPointSize(10);
    const FontTextMeasurer onPrinter(printerFont, &printer);
    const FontTextMeasurer onScreen(font);
    const qsizetype pages =
        GridPrintLayout(grid, onPrinter, onScreen).pages(200, 200, printer.height() - 200).size();
    EXPECT_GT(pages, 1);
    EXPECT_EQ(pdfPageCount(pdf()), pages);
    EXPECT_TRUE(DialogService::requests().isEmpty());
}

TEST_F(GridPrintTest, OutsideAPrintDocumentShowsTheErrorAndPrintsNothing)
{
    QImage image(100, 100, QImage::Format_RGB32);
    // Two ways to be outside a print document: a painter that is not active at all, and an active
    // one whose device is not a printer.
    const struct {
        const char *name;
        std::function<bool(QPainter &)> open;
    } cases[] = {
        {"painter not begun", [](QPainter &) { return true; }},
        {"painter on an image", [&image](QPainter &p) { return p.begin(&image); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting the script again empties the recorded requests, so the second case also finds
        // exactly one.
        DialogService::startScript([](const DialogService::Request &r) {
            ADD_FAILURE() << "unexpected dialog: " << r.text.toStdString();
        });
        DialogService::queue(DialogService::Answer::ok());
        // Made inside the loop, the painter is destroyed on each pass, before the image it may be
        // painting on.
        QPainter canvas;
        ASSERT_TRUE(c.open(canvas));

        EXPECT_FALSE(PrintStringGrid(canvas, grid, font, 200, 200, 200));

        const QList<DialogService::Request> shown = DialogService::requests();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.at(0).kind, DialogService::Kind::Error);
        EXPECT_EQ(shown.at(0).text, notPrinting);
    }
}

TEST_F(GridPrintTest, PrintsThroughThePrintDialog)
{
    DialogService::queue(DialogService::Answer::printToFile(pdf()));

    EXPECT_TRUE(printGridWithDialog(nullptr, grid, font));

    const QList<DialogService::Request> shown = DialogService::requests();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).kind, DialogService::Kind::Print);
    // The header and one empty row.
    EXPECT_EQ(pdfPageCount(pdf()), 1);
}

TEST_F(GridPrintTest, CancelledPrintDialogPrintsNothing)
{
    DialogService::queue(DialogService::Answer::cancel());

    EXPECT_FALSE(printGridWithDialog(nullptr, grid, font));

    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Print);
    // Cancelling must come before any output is opened: not even an empty file may be left.
    EXPECT_FALSE(QFile::exists(pdf()));
}
