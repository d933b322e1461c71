/*
 * Lets the user add own activities with their energy rate, edit or delete them in a grid, and save
 * them to "userburn.csv". The rate per kilogram and the energy at the profile's weight are two
 * linked fields, each recalculated from the other as keys are released. Additions, confirmed
 * deletions and typing in the grid set userActivitiesModified; a successful save clears it, and
 * reject asks about it before closing. Grid row 0 holds the headers, so activities start at row 1,
 * and an empty name marks a row without an activity.
 */
#include "fitness/TForm2.h"

#include "app/core/AppState.h"
#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/ProgramVersion.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/HttpClient.h"
#include "app/platform/ServerEndpoints.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridDelegate.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/LiveEditDelegate.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "fitness/core/ActivityLists.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int nameColumn = 0;
constexpr int rateColumn = 1;
constexpr int deleteColumn = 2;

void setHeaders(StringGrid &grid)
{
    grid.setCell(nameColumn, 0, QStringLiteral("Вид деятельности"));
    grid.setCell(rateColumn, 0, QStringLiteral("ккал / кг (час)"));
}

} // namespace

// Creates the entry fields and buttons, then the grid, then the layout. setupGrid has to come
// before setupLayout, which places the view it creates.
TForm2::TForm2(QWidget *parent, UserActivitiesLinks links)
    : QDialog(parent)
    , m_links(std::move(links))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Добавить новый вид деятельности"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Label1 = named(new QLabel(QStringLiteral("Добавляйте новые виды деятельности, если вы их не "
                                             "нашли на вкладке сжигателя калорий"),
                              this),
                   "Label1");
    Label1->setWordWrap(true);
    Label2 = named(new QLabel(QStringLiteral("Название вида деятельности"), this), "Label2");
    sEdit1 = named(new QLineEdit(this), "sEdit1");
    Label4 = named(new QLabel(QStringLiteral("ккал на 1 кг / час"), this), "Label4");
    sEdit2 = named(new QLineEdit(this), "sEdit2");
    Label3 = named(new QLabel(QStringLiteral("ккал на  кг / час"), this), "Label3");
    sEdit3 = named(new QLineEdit(this), "sEdit3");
    // The filter catches key releases in these two fields and starts the conversion. As it does
    // not hang on textChanged, the setText of one conversion does not set off the opposite one.
    for (QLineEdit *edit : {sEdit2, sEdit3}) {
        KeyFilter::decimal(edit);
        edit->installEventFilter(this);
    }
    sButton1 = named(new QPushButton(QStringLiteral("Добавить"), this), "sButton1");
    // Disabled until sEdit1Change sees a name.
    sButton1->setEnabled(false);
    // Otherwise Enter in a line edit of the dialog could press the button.
    sButton1->setAutoDefault(false);
    sButton2 = named(new QPushButton(QStringLiteral("Сохранить изменения"), this), "sButton2");
    sButton2->setAutoDefault(false);
    Label5 = named(new QLabel(QStringLiteral("Например, бег вверх по лестнице: около 12,9 ккал "
                                             "на 1 кг веса за час."),
                              this),
                   "Label5");
    Label5->setWordWrap(true);
    connect(sEdit1, &QLineEdit::textChanged, this, &TForm2::sEdit1Change);
    connect(sButton1, &QPushButton::clicked, this, &TForm2::sButton1Click);
    connect(sButton2, &QPushButton::clicked, this, &TForm2::sButton2Click);
    setupGrid();
    setupLayout();
}

// Sets up the grid, its view and two kinds of delegate. The name and rate columns go to the live
// editor; a column's own delegate takes precedence over the view's, so GridDelegate is left with
// the delete column.
void TForm2::setupGrid()
{
    // Named as the burner's grid: look-ups by name from the main window find that one first.
    StringGrid3 = named(new StringGrid(3, this), "StringGrid3");
    StringGrid3->setColWidth(nameColumn, 250);
    StringGrid3->setColWidth(rateColumn, 110);
    StringGrid3->setColWidth(deleteColumn, 24);
    StringGrid3->setEditableColumns(nameColumn, rateColumn);
    setHeaders(*StringGrid3);
    StringGrid3View = named(new StringGridView(this), "StringGrid3View");
    StringGrid3View->setGrid(StringGrid3);
    StringGrid3View->setEditTriggers(QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    auto *delegate = new GridDelegate(StringGrid3View);
    delegate->setDeleteColumn(
        deleteColumn, [this](int row) { return !StringGrid3->cell(nameColumn, row).isEmpty(); });
    StringGrid3View->setItemDelegate(delegate);
    auto *live = new LiveEditDelegate(StringGrid3View);
    StringGrid3View->setItemDelegateForColumn(nameColumn, live);
    StringGrid3View->setItemDelegateForColumn(rateColumn, live);
    // Only what the user types marks the grid changed, never a fill.
    connect(live, &LiveEditDelegate::editorCreated, this, [this](QLineEdit *editor) {
        connect(editor, &QLineEdit::textEdited, this, [this] { userActivitiesModified = true; });
    });
    StringGrid3View->viewport()->installEventFilter(this);
    // The columns take 250 + 110 + 24 = 384 pixels; the last 24 are room beyond them, which makes
    // 408.
    StringGrid3View->setMinimumSize(250 + 110 + 24 + 24, 220);
}

void TForm2::setupLayout()
{
    auto *entry = new QGridLayout;
    entry->addWidget(Label2, 0, 0);
    entry->addWidget(Label4, 0, 1);
    entry->addWidget(Label3, 0, 2);
    entry->addWidget(sEdit1, 1, 0);
    entry->addWidget(sEdit2, 1, 1);
    entry->addWidget(sEdit3, 1, 2);
    entry->addWidget(sButton1, 1, 3);
    entry->setColumnStretch(0, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label5, 1);
    bottom->addWidget(sButton2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(entry);
    layout->addWidget(StringGrid3View, 1);
    layout->addLayout(bottom);
    // A dialog border: the window keeps the size its layout gives it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Gives an empty string when no weight callback was supplied, so callers need no check of their
// own.
QString TForm2::weight() const
{
    return m_links.profileWeight ? m_links.profileWeight() : QString();
}

// Replaces the activities with fields 0 and 1 of each line; the third, empty cell belongs to the
// delete column. The modified flag is not touched.
void TForm2::fill(const QStringList &lines)
{
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const QString &line : lines)
        rows.append({getparam(line, 0), getparam(line, 1), QString()});
    // With no lines the grid still gets one blank row, which the first added activity then fills.
    StringGrid3->setDataRows(rows.isEmpty() ? QList<QStringList>{QStringList()} : rows);
    setHeaders(*StringGrid3);
    StringGrid3->setCurrent(nameColumn, 1);
}

// Puts the current weight into the label of the second field: a weight of "70" gives "ккал на 70
// кг / час".
void TForm2::FormActivate()
{
    Label3->setText(QStringLiteral("ккал на ") + weight() + QStringLiteral(" кг / час"));
}

void TForm2::showEvent(QShowEvent *event)
{
    FormActivate();
    if (QWidget *owner = parentWidget()) {
        // The size has to be settled before centring, because the position is worked out from it.
        // With the owner's centre at x = 500 and a width of 400, the window goes to 500 - 199 =
        // 301.
        adjustSize();
        const QRect frame = owner->frameGeometry();
        move(frame.center() - rect().center());
    }
    QDialog::showEvent(event);
}

void TForm2::changeEvent(QEvent *event)
{
    // ActivationChange comes for gaining and for losing activation; only the first refreshes the
    // label, in case the weight changed while another window was active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QDialog::changeEvent(event);
}

void TForm2::sEdit1Change()
{
    sButton1->setEnabled(!sEdit1->text().isEmpty());
}

// Recalculates the energy for the profile's weight from the rate; sEdit3KeyUp does the reverse.
// The weight is read anew each time.
void TForm2::sEdit2KeyUp()
{
    sEdit3->setText(ActivityLists::energyPerHour(sEdit2->text(), weight()));
}

void TForm2::sEdit3KeyUp()
{
    sEdit2->setText(ActivityLists::rateOf(sEdit3->text(), weight()));
}

// Checks the entry, reports the activity to the server and appends it to the grid; the file is
// written later by sButton2Click. A missing name or an unusable rate ends it before anything is
// sent or marked as changed.
void TForm2::sButton1Click()
{
    const QString name = sEdit1->text().trimmed();
    // Writing the trimmed name back also runs sEdit1Change, so a name of blanks becomes empty and
    // disables the button.
    sEdit1->setText(name);
    if (name.isEmpty())
        return;
    const QString rate = sEdit2->text();
    if (!ActivityLists::isRate(rate)) {
        DialogService::information(
            this, QStringLiteral("Сперва нужно заполнить, сколько калорий в час на килограмм "
                                 "веса вы сожжете на этом виде деятельности."));
        sEdit2->setFocus();
        return;
    }
    userActivitiesModified = true;
    if (m_links.client) {
        // Reported once, unread: a failure costs the user nothing.
        m_links.client->getOneWay(ServerEndpoints::url(
            ServerEndpoints::Endpoint::ActivityAdd,
            {{QStringLiteral("name"), name},
             {QStringLiteral("kk"), rate},
             {QStringLiteral("im"),
              m_links.profileName() + QStringLiteral(" | ") + programVersion()}}));
    }
    StringGrid &grid = *StringGrid3;
    // A blank row 1 is filled instead of adding a row below it. With 2 rows and row 1 named, the
    // count becomes 3 and the activity goes into row 2.
    if (!grid.cell(nameColumn, 1).isEmpty())
        grid.setRowCount(grid.RowCount() + 1);
    const int row = grid.RowCount() - 1;
    grid.setCell(nameColumn, row, name);
    grid.setCell(rateColumn, row, rate);
    StringGrid3View->viewport()->update();
    sButton1->setEnabled(false);
    sEdit1->clear();
    sEdit2->clear();
    sEdit3->clear();
}

// Saves the grid and closes the window, returning true only then. On a failure the window stays
// open and the flag keeps its value, so nothing typed is lost.
bool TForm2::sButton2Click()
{
    // An editor still open has already put its text into the grid.
    QList<QStringList> rows;
    for (int row = 1; row < StringGrid3->RowCount(); ++row)
        rows.append(StringGrid3->row(row));
    if (!m_links.state)
        return false;
    AppState &state = *m_links.state;
    const QString path = state.dataRoot + QStringLiteral("userburn.csv");
    // A file listed in unreadFiles is not overwritten, since the grid may lack what it holds.
    if (state.unreadFiles.contains(path)) {
        DialogService::error(this, UnreadFiles::notSavedMessage(QStringLiteral("userburn.csv")));
        return false;
    }
    const QString error = TextFile::writeLines(path, ActivityLists::userActivityLines(rows));
    if (!error.isEmpty()) {
        DialogService::error(this, error);
        return false;
    }
    userActivitiesModified = false;
    // Called after the file is written, so a reload can pick up the saved activities.
    m_links.reloadActivities();
    DialogService::information(this,
                               QStringLiteral("База сохранена. Все последние изменения внесены."));
    // Calls the base class directly: the window's own reject is there to ask about unsaved
    // changes, and they have just been saved.
    QDialog::reject();
    return true;
}

// Escape and the window's close button come here. A refusal to save clears the flag and closes,
// but does not restore the grid's rows.
void TForm2::reject()
{
    if (userActivitiesModified) {
        if (DialogService::okCancel(this, QStringLiteral("Вы не сохранили внесенные изменения в "
                                                         "базу сжигателя калорий, сохранить?"))) {
            sButton2Click();
            // A successful sButton2Click has already closed the window; after a failed one,
            // returning here keeps it open with the changes.
            return;
        }
        userActivitiesModified = false;
    }
    QDialog::reject();
}

// Handles a press on a grid cell. The right button moves the current row and keeps the column; the
// left one acts in the delete column of a named row and asks before deleting.
void TForm2::StringGrid3MouseDown(Qt::MouseButton button, int col, int row)
{
    StringGrid &grid = *StringGrid3;
    if (col < 0 || row < 1 || row >= grid.RowCount())
        return;
    if (button == Qt::RightButton) {
        grid.setCurrent(grid.currentCol(), row);
        return;
    }
    if (button != Qt::LeftButton || col != deleteColumn)
        return;
    const QString name = grid.cell(nameColumn, row);
    if (name.isEmpty())
        return;
    // The row is made current before the question, so the user sees which one is meant.
    grid.setCurrent(nameColumn, row);
    if (DialogService::okCancel(this, QStringLiteral("Удалить - ") + name + u'?')) {
        GridDeleteRow(row, grid);
        userActivitiesModified = true;
    }
}

// Key releases in the two number fields start the conversions and still go on to the field.
// Presses in the grid are either handled here or left to the view, which selects and edits.
bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        if (watched == sEdit2)
            sEdit2KeyUp();
        else if (watched == sEdit3)
            sEdit3KeyUp();
    } else if (watched == StringGrid3View->viewport() &&
               event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = StringGrid3View->indexAt(mouse->position().toPoint());
        // A press below the last row or beside the columns is swallowed, so it does not change the
        // selection.
        if (!index.isValid())
            return true;
        // The view does not count the header row, so its row 0 is grid row 1.
        const int row = index.row() + 1;
        if (mouse->button() == Qt::RightButton ||
            (index.column() == deleteColumn && !StringGrid3->cell(nameColumn, row).isEmpty())) {
            StringGrid3MouseDown(mouse->button(), index.column(), row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
