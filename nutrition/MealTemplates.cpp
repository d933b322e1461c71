/*
 * Keeps named lists of meals as CSV files, one file per template, together with the editable combo
 * box that names them. Loading appends a template's rows to the shown day, then recounts and saves
 * it; saving, deleting and renaming touch only the files and the combo. Names pass through
 * safeFileName before they become paths, and existing files and combo items are found ignoring
 * case. Renaming runs in two steps: the button opens the text popup with the old name in its
 * context, and the popup's handler calls rename.
 */
#include "nutrition/MealTemplates.h"

#include "app/EditContext.h"
#include "app/MainActions.h"
#include "app/TForm19.h"
#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/FileNames.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/TimedHint.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/MealsPage.h"
#include "nutrition/core/MealLines.h"
#include "nutrition/core/MealTotals.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {

const QString extension = QStringLiteral(".csv");

} // namespace

MealTemplates::MealTemplates(AppState &state, MealsPage &page, MainActions &main)
    : QObject(&page)
    , m_state(state)
    , m_page(page)
    , m_main(main)
{
    // The page's template strip must exist by now: its combo box and buttons are wired here.
    QComboBox *combo = page.sComboBox8;
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Typed keys reach the focused combo box, which hands them to its edit past any filter.
    combo->installEventFilter(this);
    connect(page.sBitBtn71, &QPushButton::clicked, this, &MealTemplates::sBitBtn71Click);
    connect(page.sBitBtn72, &QPushButton::clicked, this, &MealTemplates::sBitBtn72Click);
    connect(page.sBitBtn73, &QPushButton::clicked, this, &MealTemplates::sBitBtn73Click);
    // The click signal carries no position, so the cursor's is used.
    connect(page.sBitBtn89, &QPushButton::clicked, this,
            [this] { sBitBtn89Click(QCursor::pos()); });
}

void MealTemplates::install(TForm19 *text)
{
    m_textPopup = text;
    text->setHandler(EditCode::RenameTemplate, [this, text](const EditContext &context) {
        return rename(context, text->sEdit1->text());
    });
}

bool MealTemplates::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The name becomes a file name; Enter must not add it to the list.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
        // Only single typed characters are tested; pasted text does not come this way, so the
        // safeFileName calls below are still needed.
        if (key->text().size() == 1 && refusedInName().contains(key->text().at(0)))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

QString MealTemplates::folder() const
{
    // Plain joining: templateDir has to end with a slash, as in "data/", which gives
    // "data/template/".
    return m_state.templateDir + QStringLiteral("template/");
}

QString MealTemplates::existingFile(const QString &name) const
{
    return findFileIgnoringCase(folder(), name + extension);
}

int MealTemplates::itemOf(const QString &name) const
{
    QComboBox *combo = m_page.sComboBox8;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void MealTemplates::sBitBtn71Click()
{
    QComboBox *combo = m_page.sComboBox8;
    const QString name = safeFileName(combo->currentText());
    if (name.isEmpty()) {
        showTimedHint(combo, QStringLiteral("Сперва выберите шаблон для загрузки"));
        combo->showPopup();
        return;
    }
    if (!DialogService::okCancel(m_main.dialogParent(),
                                 QStringLiteral("Добавить продукты из шаблона в текущий день?")))
        return;
    const QString path = existingFile(name);
    if (path.isEmpty())
        return;
    QString message;
    const std::optional<QStringList> lines =
        m_state.unreadFiles.peek(path, m_state.codePageMode, &message);
    // A message and lines can come together: the message is shown and the rows are still added.
    // Without lines the day stays unchanged.
    if (!message.isEmpty())
        DialogService::error(m_main.dialogParent(), message);
    if (!lines)
        return;

    QString time;
    // With the option on, all added rows get one time. A picker at 00:00 counts as not set and
    // takes the clock's time, so at 09:05 the rows read 09:05; with 13:30 picked they read 13:30.
    // With the option off the times from the template stay.
    if (m_state.settings.sCheckBox13) {
        const QString format = QStringLiteral("hh:mm");
        time = m_page.entry->sTimePicker1->time().toString(format);
        if (time == QStringLiteral("00:00"))
            time = Clock::time().toString(format);
    }
    StringGrid &sg = *m_page.sg;
    // The day's rows come first and the template's after them, and the grid is then replaced in
    // one go.
    QList<QStringList> rows;
    for (int r = 1; r < sg.RowCount(); ++r)
        rows.append(sg.row(r));
    for (const QString &line : *lines) {
        if (line.trimmed().isEmpty())
            continue;
        QStringList cells = MealLines::row(MealLines::Read::Template, line);
        if (!time.isEmpty())
            cells[MealColumn::Time] = time;
        rows.append(cells);
    }
    sg.setDataRows(rows);
    m_page.sgView->viewport()->update();
    m_page.peresch1();
    m_main.saveDayNow();
}

void MealTemplates::sBitBtn72Click()
{
    QComboBox *combo = m_page.sComboBox8;
    const QString name = safeFileName(combo->currentText());
    if (name.isEmpty()) {
        showTimedHint(combo, QStringLiteral("Сперва введите название будущего шаблона"));
        combo->setFocus();
        return;
    }
    // The path keeps the spelling found on disk, so saving "lunch" over Lunch.csv rewrites that
    // file instead of adding a second one.
    QString path = existingFile(name);
    // A file listed in unreadFiles is not overwritten, and the refusal comes before the question
    // about replacing.
    if (m_state.unreadFiles.contains(path)) {
        DialogService::error(m_main.dialogParent(),
                             UnreadFiles::notSavedMessage(QFileInfo(path).fileName()));
        return;
    }
    if (!path.isEmpty() && !DialogService::okCancel(
                               m_main.dialogParent(),
                               QStringLiteral("Шаблон с таким именем уже существует, заменить?\"")))
        return;
    if (path.isEmpty())
        path = folder() + name + extension;

    const StringGrid &sg = *m_page.sg;
    QStringList lines;
    for (int r = 1; r < sg.RowCount(); ++r) {
        // Rows without a time count as unused and are left out.
        if (!sg.cell(MealColumn::Time, r).isEmpty())
            lines.append(MealLines::line(MealLines::Written::Template, sg, r));
    }
    TextFile::makeFolder(folder());
    const QString error = TextFile::writeLines(path, lines);
    if (!error.isEmpty()) {
        DialogService::error(m_main.dialogParent(), error);
        return;
    }
    // completeBaseName drops only the last suffix: "diet 1.5.csv" gives "diet 1.5".
    const QString saved = QFileInfo(path).completeBaseName();
    if (itemOf(saved) < 0)
        combo->addItem(saved);
    DialogService::information(m_main.dialogParent(),
                               QStringLiteral("Список продуктов сохранен в шаблоны."));
}

void MealTemplates::sBitBtn73Click()
{
    QComboBox *combo = m_page.sComboBox8;
    const QString name = safeFileName(combo->currentText());
    if (name.isEmpty())
        return;
    if (!DialogService::okCancel(m_main.dialogParent(),
                                 QStringLiteral("Удалить выбранный шаблон?")))
        return;
    const QString path = existingFile(name);
    // A missing file is no error: the combo item left over from it is still removed. A failed
    // removal returns before the combo changes, so the name stays listed while its file exists.
    if (!path.isEmpty()) {
        QFile file(path);
        if (!file.remove()) {
            DialogService::error(m_main.dialogParent(),
                                 QStringLiteral("Не удалось удалить шаблон \"%1\": %2")
                                     .arg(name, file.errorString()));
            return;
        }
    }
    if (const int item = itemOf(name); item >= 0)
        combo->removeItem(item);
    // Removing the current item can bring another template's name into the edit, so it is emptied
    // last.
    combo->setEditText(QString());
}

void MealTemplates::sBitBtn89Click(const QPoint &at)
{
    const QString name = m_page.sComboBox8->currentText();
    if (name.isEmpty())
        return;
    m_main.popupContext() = EditContext(EditCode::RenameTemplate, nullptr, name);
    m_textPopup->open(m_main.popupContext(), name, at, PopupBase::Anchor::RightEdge);
}

bool MealTemplates::rename(const EditContext &context, const QString &typed)
{
    const QString oldName = safeFileName(context.itemName);
    const QString newName = safeFileName(typed);
    // Nothing to do counts as done, so the popup closes.
    if (newName.isEmpty() || oldName.isEmpty() || newName == oldName)
        return true;
    const QString oldPath = existingFile(oldName);
    const QString clash = existingFile(newName);
    // A change of letter case only finds the template's own file.
    if (!clash.isEmpty() && QFileInfo(clash) != QFileInfo(oldPath)) {
        DialogService::error(m_main.dialogParent(),
                             QStringLiteral("Шаблон с таким именем уже есть."));
        return false;
    }
    // A template without a file fails here too; the combo is changed only after the file has its
    // new name.
    if (oldPath.isEmpty() || !QFile::rename(oldPath, folder() + newName + extension)) {
        DialogService::error(m_main.dialogParent(),
                             QStringLiteral("Не удалось переименовать шаблон."));
        return false;
    }
    QComboBox *combo = m_page.sComboBox8;
    if (const int item = itemOf(oldName); item >= 0)
        combo->setItemText(item, newName);
    else
        combo->addItem(newName);
    combo->setEditText(newName);
    return true;
}
