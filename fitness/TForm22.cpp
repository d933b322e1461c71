/*
 * Keeps a list of names in a two-column grid whose row 0 is the header; column 0 holds the name
 * and column 1 is the cell clicked to delete a row. fill() loads the rows, the edit line and its
 * button append one, a double click edits in place, and the viewport's event filter turns presses
 * into sgMouseDown() calls. Changes live in the grid alone until the dialog finishes; FormClose()
 * then turns the whole grid into lines for the callback given at construction, so leaving with Esc
 * keeps them too.
 */
#include "fitness/TForm22.h"

#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridDelegate.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "fitness/core/ReadingsDiary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

TForm22::TForm22(QWidget *parent, std::function<void(const QStringList &lines)> saveNames)
    : QDialog(parent)
    , m_saveNames(std::move(saveNames))
{
    setObjectName(QStringLiteral("Form22"));
    setWindowTitle(QStringLiteral("Новое лекарство или параметр"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    sLabel1 =
        named(new QLabel(QStringLiteral("Название параметра или лекарства"), this), "sLabel1");
    sEdit1 = named(new QLineEdit(this), "sEdit1");
    sButton1 = named(new QPushButton(QStringLiteral("Добавить"), this), "sButton1");
    // Set by hand, since textChanged does not fire for the text the line starts with.
    sButton1->setEnabled(false);
    // A QDialog presses an auto-default button on Enter; switched off, Enter in the name line adds
    // nothing.
    sButton1->setAutoDefault(false);
    connect(sEdit1, &QLineEdit::textChanged, this, &TForm22::sEdit1Change);
    connect(sButton1, &QPushButton::clicked, this, &TForm22::sButton1Click);

    sg = named(new StringGrid(2, this), "sg");
    sg->setColWidth(0, 263);
    sg->setColWidth(1, 25);
    sg->setEditableFrom(0);
    sg->setCell(0, 0, QStringLiteral("Название"));
    sgView = named(new StringGridView(this), "sgView");
    sgView->setGrid(sg);
    sgView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    auto *delegate = new GridDelegate(sgView);
    // The same test as in sgMouseDown(): a row without a name, such as the blank one of an empty
    // list, offers nothing to delete.
    delegate->setDeleteColumn(1, [this](int row) { return !sg->cell(0, row).isEmpty(); });
    sgView->setItemDelegate(delegate);
    // Mouse events of an item view arrive at its viewport, so a filter on the view itself would
    // miss them.
    sgView->viewport()->installEventFilter(this);
    sgView->setMinimumSize(263 + 25 + 24, 220);

    auto *entry = new QHBoxLayout;
    entry->addWidget(sEdit1, 1);
    entry->addWidget(sButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sLabel1);
    layout->addLayout(entry);
    layout->addWidget(sgView, 1);
    // Esc, the window's close button and every other way out pass here.
    connect(this, &QDialog::finished, this, &TForm22::FormClose);
}

void TForm22::fill(const QStringList &userMedicines)
{
    ClearGrid(*sg);
    // One header row plus one per line: three names give 4 rows. An empty list still gets 2, and
    // sButton1Click() fills that blank row 1 first.
    sg->setRowCount(userMedicines.isEmpty() ? 2 : static_cast<int>(userMedicines.size()) + 1);
    sg->setCell(0, 0, QStringLiteral("Название"));
    for (qsizetype i = 0; i < userMedicines.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        sg->setCell(0, row, getparam(userMedicines.at(i), 0));
        sg->setCell(1, row, getparam(userMedicines.at(i), 1));
    }
}

void TForm22::sEdit1Change()
{
    sButton1->setEnabled(!sEdit1->text().isEmpty());
}

void TForm22::sButton1Click()
{
    const QString name = sEdit1->text().trimmed();
    sEdit1->setText(name);
    // On an empty list row 1 is blank and takes the name; otherwise a row is appended. With names
    // in rows 1 and 2 the count goes from 3 to 4 and the name lands in row 3.
    if (!sg->cell(0, 1).isEmpty())
        sg->setRowCount(sg->RowCount() + 1);
    sg->setCell(0, sg->RowCount() - 1, toField(name));
    sgView->viewport()->update();
    sButton1->setEnabled(false);
    sEdit1->clear();
}

void TForm22::sgMouseDown(Qt::MouseButton button, int col, int row)
{
    if (col < 0 || row < 1 || row >= sg->RowCount())
        return;
    // A right click moves only the current row and keeps the column.
    if (button == Qt::RightButton) {
        sg->setCurrent(sg->currentCol(), row);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    sg->setCurrent(col, row);
    const QString name = sg->cell(0, row);
    if (col != 1 || name.isEmpty())
        return;
    if (DialogService::okCancel(this, QStringLiteral("Удалить \"%1\"?").arg(name)))
        GridDeleteRow(row, *sg);
}

void TForm22::FormClose()
{
    // The callback is empty by default, and calling an empty std::function throws.
    if (m_saveNames)
        m_saveNames(ReadingsDiary::userMedicineLines(*sg));
}

// The model has no header row, so its row 0 is grid row 1 and each call adds 1. Presses handled
// here return true, which keeps the view from acting on a row that may just have been deleted. A
// left press in column 0 goes on to the view, which selects the cell and edits it on a double
// click.
bool TForm22::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sgView->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = sgView->indexAt(mouse->position().toPoint());
        if (index.isValid() && index.column() == 1) {
            sgMouseDown(mouse->button(), index.column(), index.row() + 1);
            return true;
        }
        if (index.isValid() && mouse->button() == Qt::RightButton) {
            sgMouseDown(mouse->button(), index.column(), index.row() + 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
