/*
 * Takes the shown day out of the program as CSV, print, forum text, HTML or a picture, and reads a
 * CSV back in. The exports work from the meal grid without altering it; where an output needs
 * another order or fewer columns, a private copy of the grid is changed instead. Import is the one
 * path that writes: it replaces the data rows, then recounts and saves the day. The texts
 * themselves are built by MealExport, while this class handles the dialogs, the clipboard and the
 * checks for an empty day.
 */
#include "nutrition/MealExports.h"

#include "app/MainActions.h"
#include "app/core/AppState.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/SiteLinks.h"
#include "app/widgets/CsvExport.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridPrint.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/WindowPicture.h"
#include "nutrition/MealsPage.h"
#include "nutrition/core/MealExport.h"
#include "nutrition/core/MealTotals.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

QString site()
{
    return SiteLinks::url(SiteLinks::Link::Site);
}

// The grid's client area: the header and the visible rows, without the frame and scroll bars.
QRect clientArea(const StringGridView *view)
{
    // Both rectangles are in the view's own coordinates, so they can be joined directly: the area
    // runs from the header's top to the bottom right of the cells. With an empty header it starts
    // at the cells themselves.
    const QRect cells = view->viewport()->geometry();
    const QRect header = view->horizontalHeader()->geometry();
    return QRect(QPoint(cells.left(), header.isEmpty() ? cells.top() : header.top()),
                 cells.bottomRight());
}

} // namespace

MealExports::MealExports(AppState &state, MealsPage &page, MainActions &main)
    : QObject(&page)
    , m_state(state)
    , m_page(page)
    , m_main(main)
{
    // A button and its menu action share one slot, so both routes give the same result.
    connect(page.sBitBtn74, &QPushButton::clicked, this, &MealExports::G3Click);
    connect(page.N31, &QAction::triggered, this, &MealExports::G3Click);
    connect(page.sBitBtn75, &QPushButton::clicked, this, &MealExports::N21Click);
    connect(page.N32, &QAction::triggered, this, &MealExports::N21Click);
    connect(page.sBitBtn12, &QPushButton::clicked, this, &MealExports::sBitBtn12Click);
    connect(page.sBitBtn44, &QPushButton::clicked, this, &MealExports::N15Click);
    connect(page.N15, &QAction::triggered, this, &MealExports::N15Click);
    connect(page.R6, &QAction::triggered, this, &MealExports::N15Click);
    connect(page.N17, &QAction::triggered, this, &MealExports::N17Click);
    connect(page.N58, &QAction::triggered, this, &MealExports::N58Click);
}

bool MealExports::hasMeals() const
{
    // Food rows start at row 1 and carry a time, so an empty time there means a day without meals.
    // The user is told here, and callers just return.
    if (!m_page.sg->cell(MealColumn::Time, 1).isEmpty())
        return true;
    DialogService::information(m_main.dialogParent(), QStringLiteral("Список продуктов пуст!"));
    return false;
}

QString MealExports::exportRation(const QString &path, bool *tooLong) const
{
    // The result is empty for a skipped export as well, so a caller that must tell the two apart
    // passes tooLong. It is written in both cases and may be null.
    const bool skipped = !MealExport::canExport(*m_page.sg);
    if (tooLong)
        *tooLong = skipped;
    if (skipped)
        return QString();
    return TextFile::writeExportLines(path, MealExport::csvLines(*m_page.sg),
                                      m_state.settings.exportEncoding);
}

void MealExports::G3Click()
{
    const StringGrid &sg = *m_page.sg;
    // An empty or refused day ends silently here, unlike the clipboard exports, which report an
    // empty list through hasMeals.
    if (sg.cell(MealColumn::Time, 1).isEmpty() || !MealExport::canExport(sg))
        return;
    CsvExport::save(m_main.dialogParent(), QString(), MealExport::csvLines(sg), QString(),
                    m_state.settings.exportEncoding);
}

void MealExports::N21Click()
{
    const QString path = DialogService::openFile(m_main.dialogParent(), QString(), QString(),
                                                 QStringLiteral("Excel CSV, Text (*.csv *.txt)"));
    if (path.isEmpty())
        return;
    QString error;
    const std::optional<QStringList> lines =
        TextFile::loadReadOnly(path, m_state.codePageMode, &error);
    // An unreadable file is reported and ends the import before the grid is touched.
    if (!lines) {
        DialogService::error(m_main.dialogParent(), error);
        return;
    }
    // The rows are tested with keepsRow, the same rule the paste uses for water. One row that
    // passes is enough to go on; an empty list has none and is refused like a file of other text.
    const QList<QStringList> rows = MealExport::importedRows(*lines);
    // A file of no meals must not wipe the day.
    if (std::none_of(rows.cbegin(), rows.cend(), &MealTotals::keepsRow)) {
        DialogService::information(m_main.dialogParent(),
                                   QStringLiteral("В файле нет приемов пищи."));
        return;
    }
    // The imported rows replace the whole day rather than being added to it, so the recount must
    // run before the save.
    m_page.sg->setDataRows(rows);
    m_page.peresch1();
    m_main.saveDayNow();
    m_page.sgView->viewport()->update();
}

void MealExports::sBitBtn12Click()
{
    // A copy without the meal-number column, so the shown grid keeps its widths.
    StringGrid printed(MealColumn::Count);
    copyGrid(*m_page.sg, printed);
    // The width of -1 takes the column out of the printout; since it is set on the copy, sgView is
    // unaffected.
    printed.setColWidth(MealColumn::MealNo, -1);
    printTitledGridWithDialog(m_main.dialogParent(), m_printTitle(), printed,
                              m_page.sgView->font());
}

void MealExports::N15Click()
{
    if (!hasMeals())
        return;
    // The forum reads early to late whatever the shown order; the shown grid stays as it is.
    StringGrid sorted(MealColumn::Count);
    copyGrid(*m_page.sg, sorted);
    MealTotalsInput input = MealTotals::inputFrom(m_state);
    input.earlyToLate = true;
    // Only the order is overridden; the other inputs come from the current state. Recalculating
    // the copy, rather than just sorting it, also puts its derived rows in places that fit the new
    // order.
    MealTotals::recalculate(sorted, input);
    QGuiApplication::clipboard()->setText(
        MealExport::forumText(sorted, m_page.sDateEdit1->text(), m_state.settings, site()));
    DialogService::information(m_main.dialogParent(),
                               QStringLiteral("Рацион скопирован в буфер обмена (CTRL+V для "
                                              "вставки)."));
}

void MealExports::N17Click()
{
    if (!hasMeals())
        return;
    // The HTML is built straight from the shown grid, so it keeps the order on screen, unlike the
    // forum text.
    QGuiApplication::clipboard()->setText(
        MealExport::htmlText(*m_page.sg, m_state.settings, site()));
    DialogService::information(m_main.dialogParent(),
                               QStringLiteral("HTML код рациона скопирован в буфер обмена."));
}

void MealExports::N58Click()
{
    // The path is asked for before the picture is taken, so a cancelled dialog costs no rendering.
    // The day's date text is handed to the dialog helper.
    const QString path = WindowPicture::askPath(m_main.dialogParent(), m_page.sDateEdit1->text());
    if (path.isEmpty())
        return;
    StringGridView *view = m_page.sgView;
    // The picture covers the header and the cells now scrolled into view, not the whole day, and
    // is written as PNG.
    WindowPicture::publish(m_main.dialogParent(),
                           WindowPicture::withCaption(view, clientArea(view)), path,
                           WindowPicture::Format::Png);
}
