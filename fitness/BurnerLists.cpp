/*
 * Builds the template controls and the popup menu of the activity grid, and carries out their
 * commands on the page's StringGrid3. The commands work on the grid through ActivityLists and the
 * grid helpers, and those that alter its rows end in changed(), which refreshes the totals and
 * saves the day. Templates are files in one folder, named after the text of the combo box. Rows
 * marked in the Selected column take precedence over the current row when copying or deleting.
 */
#include "fitness/BurnerLists.h"

#include "app/MainActions.h"
#include "app/core/AppState.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/Named.h"
#include "app/widgets/StandardIcons.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/TimedHint.h"
#include "fitness/BurnerPage.h"
#include "fitness/core/ActivityLists.h"
#include "fitness/core/ActivityTotals.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Auto-default is switched off so that Enter in an enclosing dialog does not press the button.
QPushButton *iconButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon,
                        const QString &hint)
{
    QPushButton *button = named(new QPushButton(parent), name);
    button->setIcon(standardIcon(parent, icon));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The page must have built StringGrid3 and StringGrid3View by now, since setupMenu() connects to
// both. The page becomes the QObject parent and so owns this object.
BurnerLists::BurnerLists(AppState &state, BurnerPage *page, MainActions &main,
                         std::function<void()> recountMeals)
    : QObject(page)
    , m_state(state)
    , m_page(page)
    , m_main(main)
    , m_recountMeals(std::move(recountMeals))
{
    setupTemplates();
    setupMenu();
}

void BurnerLists::setupTemplates()
{
    sComboBox32 = named(new QComboBox(m_page), "sComboBox32");
    sComboBox32->setEditable(true);
    // Enter in the edit does not turn the typed text into an item; a name joins the list only once
    // sBitBtn81Click() has written its file.
    sComboBox32->setInsertPolicy(QComboBox::NoInsert);
    sComboBox32->setMinimumWidth(150);
    sBitBtn43 = named(new QPushButton(QStringLiteral("Загрузить"), m_page), "sBitBtn43");
    sBitBtn43->setAutoDefault(false);
    sBitBtn81 =
        iconButton(m_page, "sBitBtn81", QStyle::SP_DialogSaveButton, QStringLiteral("Сохранить"));
    sBitBtn82 = iconButton(m_page, "sBitBtn82", QStyle::SP_TrashIcon,
                           QStringLiteral("Удалить выбранный шаблон"));
    connect(sBitBtn43, &QPushButton::clicked, this, &BurnerLists::sBitBtn43Click);
    connect(sBitBtn81, &QPushButton::clicked, this, &BurnerLists::sBitBtn81Click);
    connect(sBitBtn82, &QPushButton::clicked, this, &BurnerLists::sBitBtn82Click);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sBitBtn43, 1);
    buttons->addWidget(sBitBtn81);
    buttons->addWidget(sBitBtn82);
    auto *box = new QVBoxLayout;
    box->addWidget(named(new QLabel(QStringLiteral("Шаблоны"), m_page), "sComboBox32Label"));
    box->addWidget(sComboBox32);
    box->addLayout(buttons);
    box->addStretch(1);
    // The layout has no parent yet; the page takes it over when it adds templateBox() to its own
    // layout. The widgets already belong to the page.
    m_box = box;
}

void BurnerLists::setupMenu()
{
    StringGridView *view = m_page->StringGrid3View;
    PopupMenu12 = named(new QMenu(view), "PopupMenu12");
    const auto add = [this, view](const char *name, const char16_t *caption,
                                  const QKeySequence &keys, void (BurnerLists::*command)()) {
        QAction *action = named(new QAction(QString::fromUtf16(caption), PopupMenu12), name);
        action->setShortcut(keys);
        // Active while the grid has the focus; the other tabs keep these keys.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, command);
        PopupMenu12->addAction(action);
        // The same action is added to the view as well, because its shortcut must work while the
        // menu is closed.
        view->addAction(action);
        return action;
    };
    N66 = add("N66", u"Копировать", QKeySequence(Qt::CTRL | Qt::Key_C), &BurnerLists::N66Click);
    N18 = add("N18", u"Копировать все", QKeySequence(Qt::CTRL | Qt::Key_A), &BurnerLists::N18Click);
    PopupMenu12->addSeparator();
    D6 = add("D6", u"Вставить", QKeySequence(Qt::CTRL | Qt::Key_V), &BurnerLists::D6Click);
    E3 = add("E3", u"Удалить", QKeySequence(Qt::Key_Delete), &BurnerLists::E3Click);
    N68 =
        add("N68", u"Удалить все", QKeySequence(Qt::CTRL | Qt::Key_Delete), &BurnerLists::N68Click);
    connect(PopupMenu12, &QMenu::aboutToShow, this, &BurnerLists::PopupMenu12Popup);
    // The shortcuts follow the row as the menu would.
    connect(m_page->StringGrid3, &StringGrid::currentChanged, this, &BurnerLists::PopupMenu12Popup);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, PopupMenu12,
            [this, view](const QPoint &pos) {
                // For a scroll area the signal reports the position in viewport coordinates, so
                // the viewport does the mapping.
                PopupMenu12->popup(view->viewport()->mapToGlobal(pos));
            });
}

// ---- Templates ------------------------------------------------------------------------------

QString BurnerLists::templateFolder() const
{
    return m_state.templateDir + QStringLiteral("template2/");
}

// The meals are recounted first because peresch2() takes m_state.eatenKcal into the balance.
// Saving comes last, when the totals are up to date.
void BurnerLists::changed(bool meals)
{
    if (meals)
        m_recountMeals();
    m_page->peresch2();
    m_page->StringGrid3View->viewport()->update();
    m_main.saveDayNow();
}

// An empty path brings a hint and opens the list, while a template whose file is gone is passed
// over silently. Nothing in the grid changes until the lines have been read.
void BurnerLists::sBitBtn43Click()
{
    const QString path = ActivityLists::templatePath(templateFolder(), sComboBox32->currentText());
    if (path.isEmpty()) {
        showTimedHint(sComboBox32, QStringLiteral("Сперва выберите шаблон для загрузки"));
        sComboBox32->showPopup();
        return;
    }
    if (!QFileInfo::exists(path))
        return;
    QString message;
    const std::optional<QStringList> lines =
        m_state.unreadFiles.peek(path, m_state.codePageMode, &message);
    // The message and the lines are tested separately: a message is shown even when lines came
    // with it, and only missing lines stop the load.
    if (!message.isEmpty())
        DialogService::error(m_page, message);
    if (!lines)
        return;
    ActivityLists::appendTemplate(*m_page->StringGrid3, *lines);
    changed(true);
}

// The checks run from the cheapest to the one that asks the user, and the folder and file are
// touched only after all of them pass. A failed write leaves the combo box as it was.
void BurnerLists::sBitBtn81Click()
{
    const QString name = sComboBox32->currentText();
    const QString path = ActivityLists::templatePath(templateFolder(), name);
    if (path.isEmpty()) {
        showTimedHint(sComboBox32, QStringLiteral("Сперва введите название будущего шаблона"));
        sComboBox32->setFocus();
        return;
    }
    // A path held in unreadFiles is refused before the replace question, so no answer to that
    // question can overwrite the file.
    if (m_state.unreadFiles.contains(path)) {
        DialogService::error(m_page, UnreadFiles::notSavedMessage(QFileInfo(path).fileName()));
        return;
    }
    if (QFileInfo::exists(path) &&
        !DialogService::okCancel(
            m_page, QStringLiteral("Шаблон с таким именем уже существует, заменить?\"")))
        return;
    TextFile::makeFolder(templateFolder());
    const QString error = TextFile::writeLines(path, ActivityLists::allLines(*m_page->StringGrid3));
    if (!error.isEmpty()) {
        DialogService::error(m_page, error);
        return;
    }
    // The item is the name the folder lists, as the next log-in shows it.
    const QString listed = QFileInfo(path).completeBaseName();
    // MatchFixedString ignores case, so saving "Run" while "run" is listed adds no second item.
    if (sComboBox32->findText(listed, Qt::MatchFixedString) < 0) {
        // The first item added to an empty combo box becomes current and replaces the edit's text,
        // so the typed text is put back afterwards.
        const QString typed = sComboBox32->currentText();
        sComboBox32->addItem(listed);
        sComboBox32->setCurrentText(typed);
    }
}

void BurnerLists::sBitBtn82Click()
{
    const QString path = ActivityLists::templatePath(templateFolder(), sComboBox32->currentText());
    if (path.isEmpty() ||
        !DialogService::okCancel(m_page, QStringLiteral("Удалить выбранный шаблон?")))
        return;
    QFile file(path);
    // A file that is already gone counts as deleted and its item is still removed. If the removal
    // fails, the item stays.
    if (file.exists() && !file.remove()) {
        DialogService::error(m_page, QStringLiteral("Не удалось удалить файл шаблона: ") +
                                         file.errorString());
        return;
    }
    const int item =
        sComboBox32->findText(QFileInfo(path).completeBaseName(), Qt::MatchFixedString);
    if (item >= 0)
        sComboBox32->removeItem(item);
    // Removing the current item can bring a neighbour into the edit, so the text is cleared last.
    sComboBox32->setCurrentText(QString());
}

// ---- The grid's menu --------------------------------------------------------------------------

void BurnerLists::PopupMenu12Popup()
{
    const StringGrid &grid = *m_page->StringGrid3;
    const bool named = !grid.cell(ActivityColumn::Name, grid.currentRow()).isEmpty();
    N66->setEnabled(named);
    E3->setEnabled(named);
    if (named)
        D6->setEnabled(true);
    N18->setEnabled(true);
    N68->setEnabled(true);
}

// Marked rows are copied if there are any, and their marks are then cleared; otherwise the current
// row is copied if it has a name. With neither, the clipboard keeps its content.
void BurnerLists::N66Click()
{
    StringGrid &grid = *m_page->StringGrid3;
    QStringList lines;
    if (sg_selcount(grid, ActivityColumn::Selected) > 0) {
        lines = ActivityLists::markedLines(grid);
        ActivityLists::clearMarks(grid);
    } else if (!grid.cell(ActivityColumn::Name, grid.currentRow()).isEmpty()) {
        lines = {ActivityLists::rowLine(grid, grid.currentRow())};
    } else {
        return;
    }
    QGuiApplication::clipboard()->setText(lines.join(u'\n'));
    m_page->StringGrid3View->viewport()->update();
}

void BurnerLists::N18Click()
{
    StringGrid &grid = *m_page->StringGrid3;
    QGuiApplication::clipboard()->setText(ActivityLists::allLines(grid).join(u'\n'));
    ActivityLists::clearMarks(grid);
    m_page->StringGrid3View->viewport()->update();
}

void BurnerLists::D6Click()
{
    StringGrid &grid = *m_page->StringGrid3;
    // The totals and the saved day are left alone unless the paste reports a count above zero.
    if (ActivityLists::paste(grid, grid.currentRow(), QGuiApplication::clipboard()->text()) > 0)
        changed(false);
}

void BurnerLists::E3Click()
{
    StringGrid &grid = *m_page->StringGrid3;
    if (sg_selcount(grid, ActivityColumn::Selected) == 0) {
        const int row = grid.currentRow();
        const QString name = grid.cell(ActivityColumn::Name, row);
        if (name.isEmpty() ||
            !DialogService::okCancel(m_page, QStringLiteral("Удалить - ") + name + u'?'))
            return;
        GridDeleteRow(row, grid);
    } else {
        if (!DialogService::okCancel(m_page, QStringLiteral("Удалить выделенные строки?")))
            return;
        // Goes from the bottom up, as a deletion moves the rows below it. With rows 2 and 3
        // marked, going down would delete row 2 and then step over the old row 3. Row 0 is the
        // header and is not visited.
        for (int row = grid.RowCount() - 1; row >= 1; --row) {
            if (grid.cell(ActivityColumn::Selected, row) == u'1')
                GridDeleteRow(row, grid);
        }
    }
    changed(false);
}

void BurnerLists::N68Click()
{
    if (!DialogService::okCancel(m_page, QStringLiteral("Вы уверены что хотите удалить всё?")))
        return;
    ClearGrid(*m_page->StringGrid3);
    changed(false);
}
