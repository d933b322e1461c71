/*
 * Keeps the user's own exercises in an editable grid, from which they are saved as lines of fields
 * joined by ';'. Loaded lines come in through fill; a new record is built from the entry fields,
 * reported to the server and put into the grid, and reaches the disk with a later save. The flag
 * userExercisesModified links these steps: additions, deletions and edits in place set it, a
 * successful save clears it, and closing the window reads it to ask about unsaved changes. Grid
 * row 0 holds the headers, so records start at row 1, and an empty name in column 0 marks an
 * unused row.
 */
#include "fitness/TForm14.h"

#include "app/core/AppState.h"
#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/HttpClient.h"
#include "app/platform/ServerEndpoints.h"
#include "app/widgets/ColumnFit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridDelegate.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "fitness/core/ExerciseBase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// A hint stays up for 10000 ms, that is 10 seconds.
constexpr int hintMs = 10000;

// Suggestions for the muscle boxes, which accept other typed text too. None of them holds a comma,
// because a comma separates the muscle items within a record.
const QStringList muscleGroups{QStringLiteral("Трапеция"),     QStringLiteral("Плечи"),
                               QStringLiteral("Бицепс"),       QStringLiteral("Трицепс"),
                               QStringLiteral("Предплечье"),   QStringLiteral("Грудь"),
                               QStringLiteral("Спина"),        QStringLiteral("Пресс"),
                               QStringLiteral("Ягодицы"),      QStringLiteral("Бедра квадрицепс"),
                               QStringLiteral("Бедра бицепс"), QStringLiteral("Голень"),
                               QStringLiteral("Шея")};

// Titles of grid columns 0 to 4, in the order of a record's fields; the delete column 5 gets no
// title.
const QStringList headers{QStringLiteral("Название"), QStringLiteral("Мышцы"),
                          QStringLiteral("Картинка"), QStringLiteral("Описание"),
                          QStringLiteral("Ссылка")};

// Builds an editable box that starts out empty. Empty text is what sSpeedButton3Click takes as
// "this pair is not used".
QComboBox *comboOf(QWidget *parent, const char *name, const QStringList &items)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->setEditable(true);
    // With Qt's default policy, Enter on a typed text would add it to the suggestions.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    // Filling an empty box makes its first entry current; without this reset an untouched pair
    // would count as filled.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    return combo;
}

} // namespace

// Creates the fields, then the grid with its delegate, then the layout. The order inside the grid
// part matters: the headers are set before the columns are fitted, and the view's minimum width is
// summed from the fitted columns.
TForm14::TForm14(QWidget *parent, UserExercisesLinks links)
    : QDialog(parent)
    , m_links(std::move(links))
{
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Добавить упражнение в базу"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    sEdit1 = named(new QLineEdit(this), "sEdit1");
    sEdit1->setPlaceholderText(
        QStringLiteral("Введите название упражнения (обязательно к заполнению)"));
    const QStringList degrees{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    sComboBox1 = comboOf(this, "sComboBox1", muscleGroups);
    sComboBox2 = comboOf(this, "sComboBox2", degrees);
    sComboBox3 = comboOf(this, "sComboBox3", muscleGroups);
    sComboBox4 = comboOf(this, "sComboBox4", degrees);
    sComboBox5 = comboOf(this, "sComboBox5", muscleGroups);
    sComboBox6 = comboOf(this, "sComboBox6", degrees);
    for (QComboBox *degree : {sComboBox2, sComboBox4, sComboBox6})
        degree->installEventFilter(this); // it hands typed keys to its edit past any filter
    sEdit12 = named(new QLineEdit(this), "sEdit12");
    sSpeedButton1 = named(new QPushButton(QStringLiteral("..."), this), "sSpeedButton1");
    sEdit13 = named(new QLineEdit(this), "sEdit13");
    sEdit13->setPlaceholderText(QStringLiteral("Описание упражнения"));
    sEdit2 = named(new QLineEdit(this), "sEdit2");
    sEdit2->setPlaceholderText(QStringLiteral("Ссылка на сайт с видео по упражнению"));
    sSpeedButton3 = named(new QPushButton(QStringLiteral("Добавить"), this), "sSpeedButton3");
    sSpeedButton2 =
        named(new QPushButton(QStringLiteral("Сохранить изменения"), this), "sSpeedButton2");
    // In a QDialog an auto-default button is pressed by Enter, so finishing a line edit with Enter
    // could add, save or open the file dialog.
    for (QPushButton *button : {sSpeedButton1, sSpeedButton2, sSpeedButton3})
        button->setAutoDefault(false);
    connect(sSpeedButton1, &QPushButton::clicked, this, &TForm14::sSpeedButton1Click);
    connect(sSpeedButton3, &QPushButton::clicked, this, &TForm14::sSpeedButton3Click);
    connect(sSpeedButton2, &QPushButton::clicked, this, &TForm14::sSpeedButton2Click);

    StringGrid5 = named(new StringGrid(ExerciseBase::userColumns, this), "StringGrid5");
    // The loop reads one width per user column, so a further column in ExerciseBase::userColumns
    // needs a further entry here.
    const int widths[] = {180, 200, 90, 200, 120, 25};
    for (int c = 0; c < ExerciseBase::userColumns; ++c)
        StringGrid5->setColWidth(c, widths[c]);
    // Columns 0 to 4 can be typed into; the delete column cannot.
    StringGrid5->setEditableColumns(0, deleteColumn - 1);
    StringGrid5View = named(new StringGridView(this), "StringGrid5View");
    StringGrid5View->setGrid(StringGrid5);
    StringGrid5View->setEditTriggers(QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    auto *delegate = new GridDelegate(StringGrid5View);
    // The delete column applies to rows with a name, the same test StringGrid5MouseDown makes
    // before it asks.
    delegate->setDeleteColumn(deleteColumn,
                              [this](int row) { return !StringGrid5->cell(0, row).isEmpty(); });
    StringGrid5View->setItemDelegate(delegate);
    // Only an edit in place commits through the delegate; a fill writes the cells directly.
    connect(delegate, &QAbstractItemDelegate::commitData, this,
            [this] { userExercisesModified = true; });
    // Mouse presses on an item view arrive at its viewport, so the filter has to sit there and not
    // on the view.
    StringGrid5View->viewport()->installEventFilter(this);
    for (int c = 0; c < headers.size(); ++c)
        StringGrid5->setCell(c, 0, headers.at(c));
    ColumnFit::fit(*StringGrid5View, *StringGrid5);
    // As wide as its columns: no scroll bar hides the link and the delete icon.
    int gridWidth = 2 * StringGrid5View->frameWidth() +
                    StringGrid5View->verticalScrollBar()->sizeHint().width();
    // A negative column width counts as 0 and so cannot shrink the sum.
    for (int c = 0; c < StringGrid5->ColCount(); ++c)
        gridWidth += qMax(0, StringGrid5->colWidth(c));
    StringGrid5View->setMinimumSize(gridWidth, 200);
    StringGrid5View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *form = new QGridLayout;
    form->addWidget(sEdit1, 0, 0, 1, 4);
    form->addWidget(new QLabel(QStringLiteral("Воздействие на мышцы"), this), 1, 0);
    form->addWidget(new QLabel(QStringLiteral("Степень"), this), 1, 1);
    int row = 2;
    // The pairs take layout rows 2 to 4, which leaves row at 5 for the picture line; the later
    // items count on from there.
    for (auto [muscle, degree] :
         {std::pair{sComboBox1, sComboBox2}, {sComboBox3, sComboBox4}, {sComboBox5, sComboBox6}}) {
        form->addWidget(muscle, row, 0);
        form->addWidget(degree, row, 1);
        ++row;
    }
    auto *picture = new QHBoxLayout;
    picture->addWidget(sEdit12, 1);
    picture->addWidget(sSpeedButton1);
    form->addLayout(picture, row++, 0, 1, 2);
    auto *pictureNote = new QLabel(QStringLiteral("Картинка будет скопирована в папку упражнений "
                                                  "после выбора (оптимальный размер 160х160)"),
                                   this);
    pictureNote->setWordWrap(true);
    form->addWidget(pictureNote, row++, 0, 1, 4);
    form->addWidget(sEdit13, row++, 0, 1, 4);
    form->addWidget(sEdit2, row++, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sSpeedButton3);
    buttons->addWidget(sSpeedButton2);
    buttons->addStretch(1);
    form->addLayout(buttons, row, 0, 1, 4);
    form->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(StringGrid5View, 1);
}

// Replaces the grid's records with the given lines. The cells are written directly, so
// userExercisesModified stays as it was.
void TForm14::fill(const QStringList &userLines)
{
    ClearGrid(*StringGrid5);
    for (const QString &line : userLines) {
        const int last = StringGrid5->RowCount() - 1;
        // The last row is reused while its name is empty, otherwise one row is added. With 4 rows
        // and a name in row 3, the count becomes 5 and the line goes into row 4. A line without a
        // name is therefore overwritten by the next one.
        if (!StringGrid5->cell(0, last).isEmpty())
            StringGrid5->setRowCount(last + 2);
        const int target = StringGrid5->RowCount() - 1;
        for (int c = 0; c < deleteColumn; ++c)
            StringGrid5->setCell(c, target, getparam(line, c));
    }
}

void TForm14::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The titles are written again on each show, so they do not depend on what happened to row 0
    // since the constructor.
    for (int c = 0; c < headers.size(); ++c)
        StringGrid5->setCell(c, 0, headers.at(c));
    sEdit1->setFocus();
}

// Moves the focus to the field at fault and shows the text as a tooltip at its lower left corner.
// The text and the widget are kept for lastHint and lastHintAt.
void TForm14::showHint(QWidget *at, const QString &text)
{
    at->setFocus();
    m_lastHint = text;
    m_lastHintAt = at;
    QToolTip::showText(at->mapToGlobal(QPoint(0, at->height())), text, at, {}, hintMs);
}

// Lets the user pick a picture, starting in the program's folder, and copies it to the exercise
// folder under dataRoot. Without a state there is no folder to copy to, and nothing happens.
void TForm14::sSpeedButton1Click()
{
    AppState *state = m_links.state;
    if (!state)
        return;
    const QString chosen = DialogService::openFile(this, QStringLiteral("Картинка упражнения"),
                                                   state->programDir + QStringLiteral("data/ex/"),
                                                   QStringLiteral("Картинки (*.png *.jpg)"));
    if (chosen.isEmpty())
        return;
    const QString name = QFileInfo(chosen).fileName();
    const QString dir = state->dataRoot + QStringLiteral("data/ex/");
    TextFile::makeFolder(dir);
    // copyFile returns an error text, empty on success. After a failed copy sEdit12 keeps its old
    // value, so a record does not get the name of a picture that was not copied.
    const QString target = dir + name;
    // A picture of that name already there stays as it is.
    if (!QFileInfo::exists(target) && !TextFile::copyFile(chosen, target).isEmpty()) {
        DialogService::error(this, QStringLiteral("Не удалось скопировать картинку в %1.")
                                       .arg(QDir::toNativeSeparators(dir)));
        return;
    }
    // The record holds the bare file name without its folder, also when a picture of that name was
    // already there.
    sEdit12->setText(name);
}

// Checks the whole entry first, then builds the record, reports it and appends it to the grid. A
// failed check returns before the grid or the modified flag is touched.
void TForm14::sSpeedButton3Click()
{
    const QString name = toField(sEdit1->text()).trimmed();
    // The cleaned name goes back into the field, so a name of blanks shows up empty beside the
    // hint.
    sEdit1->setText(name);
    if (name.isEmpty()) {
        showHint(sEdit1, QStringLiteral("Сперва нужно ввести название создаваемого упражнения"));
        return;
    }
    const std::pair<QComboBox *, QComboBox *> pairs[] = {
        {sComboBox1, sComboBox2}, {sComboBox3, sComboBox4}, {sComboBox5, sComboBox6}};
    QString muscles;
    // This first pass only validates, so a missing degree in the last pair stops the work before
    // any text is built. A pair without a muscle is skipped, whatever its degree.
    for (const auto &[muscle, degree] : pairs) {
        if (muscle->currentText().isEmpty())
            continue;
        const QString d = degree->currentText();
        // Only these keep the muscles one item per pair.
        if (d != u"1" && d != u"2" && d != u"3") {
            showHint(degree, QStringLiteral("Заполните степень воздействия на мышцу"));
            return;
        }
    }
    bool first = true;
    for (const auto &[muscle, degree] : pairs) {
        if (muscle->currentText().isEmpty()) {
            first = false;
            continue;
        }
        // A comma typed inside a muscle name would split the item in two, so it becomes a blank.
        // Degree 2 with "Плечи" and degree 1 with "Бицепс" in the first two pairs give
        // "2.Плечи,1.Бицепс".
        const QString text = toField(muscle->currentText()).replace(u',', u' ');
        muscles += (first ? QString() : QStringLiteral(",")) + degree->currentText() + u'.' + text;
        first = false;
    }
    userExercisesModified = true;
    const QStringList fields{name, muscles, toField(sEdit12->text()), toField(sEdit13->text()),
                             toField(sEdit2->text())};
    report(ExerciseBase::recordLine(fields));

    // While row 1 has no name the grid does not grow. With 2 rows and row 1 blank the record lands
    // in row 1; with row 1 named the count becomes 3 and it lands in row 2.
    if (!StringGrid5->cell(0, 1).isEmpty())
        StringGrid5->setRowCount(StringGrid5->RowCount() + 1);
    const int last = StringGrid5->RowCount() - 1;
    for (int c = 0; c < fields.size(); ++c)
        StringGrid5->setCell(c, last, fields.at(c));
    for (QLineEdit *edit : {sEdit1, sEdit12, sEdit13, sEdit2})
        edit->clear();
    // The boxes return to the state comboOf gave them, so old pairs do not slip into the next
    // record.
    for (QComboBox *combo :
         {sComboBox1, sComboBox2, sComboBox3, sComboBox4, sComboBox5, sComboBox6}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    StringGrid5View->viewport()->update();
}

// Sends the record line as the "name" parameter and uses no answer. Without a client or a valid
// address it does nothing, and the record still goes into the grid.
void TForm14::report(const QString &line)
{
    const QUrl url = ServerEndpoints::url(ServerEndpoints::Endpoint::ExerciseAdd,
                                          {{QStringLiteral("name"), line}});
    if (m_links.client && url.isValid())
        m_links.client->getOneWay(url);
}

// Writes the grid's named rows to the user file. On each early return userExercisesModified keeps
// its value, so closing the window still asks about the changes.
void TForm14::sSpeedButton2Click()
{
    AppState *state = m_links.state;
    if (!state)
        return;
    const QString path = state->dataRoot + ExerciseBase::userFile();
    // A file listed in unreadFiles is not overwritten, since the grid may lack what it holds; the
    // user gets a message instead.
    if (state->unreadFiles.contains(path)) {
        DialogService::error(this, UnreadFiles::notSavedMessage(ExerciseBase::userFile()));
        return;
    }
    QStringList lines;
    for (int r = 1; r < StringGrid5->RowCount(); ++r) {
        // Rows without a name are left out of the file.
        if (StringGrid5->cell(0, r).isEmpty())
            continue;
        QStringList cells;
        // Cells edited in the grid have not been through toField yet, unlike those added from the
        // entry fields.
        for (int c = 0; c < ExerciseBase::userColumns; ++c)
            cells << toField(StringGrid5->cell(c, r));
        lines << cells.join(u';');
    }
    TextFile::makeFolder(state->dataRoot);
    const QString error = TextFile::writeLines(path, lines);
    if (!error.isEmpty()) {
        DialogService::error(this, error);
        return;
    }
    userExercisesModified = false;
}

// Handles a press on a grid cell, with row 0 being the header. The right button moves the current
// row but keeps the column; the left one selects the cell and, in the delete column of a named
// row, offers to delete it.
void TForm14::StringGrid5MouseDown(Qt::MouseButton button, int col, int row)
{
    if (col < 0 || row < 1 || row >= StringGrid5->RowCount())
        return;
    if (button == Qt::RightButton) {
        StringGrid5->setCurrent(StringGrid5->currentCol(), row);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    StringGrid5->setCurrent(col, row);
    const QString name = StringGrid5->cell(0, row);
    if (col != deleteColumn || name.isEmpty())
        return;
    if (DialogService::okCancel(this, QStringLiteral("Удалить - %1?").arg(name))) {
        // The deletion changes the grid alone; the file follows with the next save.
        GridDeleteRow(row, *StringGrid5);
        userExercisesModified = true;
    }
}

// Accepting, rejecting and closing the dialog all end here, so the question about unsaved changes
// is asked in one place. A refusal clears the flag but does not restore the rows.
void TForm14::done(int result)
{
    if (userExercisesModified) {
        if (DialogService::okCancel(this, QStringLiteral("Вы не сохранили внесенные изменения в "
                                                         "базу упражнений, сохранить?")))
            sSpeedButton2Click();
        else
            userExercisesModified = false;
    }
    QDialog::done(result);
    // Runs on each close, changed or not, and after the save, so a reload can find the new file.
    if (m_links.reloadExercises)
        m_links.reloadExercises();
}

// Filters what is typed into a degree box; true means the key is swallowed. Digits and commas
// pass, a point is turned into a comma, and other printable characters are dropped.
bool TForm14::degreeKey(QObject *watched, QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    // Keys without a single printable character, such as arrows or Backspace, go through, or the
    // text could not be edited.
    if (text.size() != 1 || !text.at(0).isPrint())
        return false;
    const QChar ch = text.at(0);
    if (ch == u'.') {
        // The replacement is sent to the same box and passes this filter again; as a comma it is
        // let through, so there is no endless loop.
        QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, key->modifiers(), QStringLiteral(","));
        QCoreApplication::sendEvent(watched, &comma);
        return true;
    }
    return !(ch.isDigit() || ch == u',');
}

bool TForm14::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QComboBox *degree : {sComboBox2, sComboBox4, sComboBox6}) {
            if (watched == degree)
                return degreeKey(watched, event);
        }
    }
    if (watched == StringGrid5View->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = StringGrid5View->indexAt(mouse->position().toPoint());
        // Only these presses are taken from the view. A left press on a text column goes on to it,
        // which keeps selection and double-click editing working.
        if (index.isValid() &&
            (index.column() == deleteColumn || mouse->button() == Qt::RightButton)) {
            // The view's rows do not include the header, so view row 0 is grid row 1.
            StringGrid5MouseDown(mouse->button(), index.column(), index.row() + 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
