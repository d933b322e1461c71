#include "shell/TForm1.h"

#include "app/core/Clock.h"
#include "app/core/FileNames.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/platform/DeleteDirectory.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "fitness/BurnerPage.h"
#include "fitness/MeasurementsPage.h"
#include "fitness/PhotoPage.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "online/TForm18.h"
#include "online/TForm34.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm28.h"
#include "shell/TForm3.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimeEdit>

namespace {

// A line edit inside a combo, a spin, date or time edit, a calendar or a grid's cell editor is
// part of that control, not an edit of its own.
bool partOfAnotherControl(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *p = widget->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
            qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QCalendarWidget *>(p))
            return true;
    }
    return false;
}

const QWidget *ownerWidget(const QObject *object)
{
    for (const QObject *p = object->parent(); p; p = p->parent()) {
        if (p->isWidgetType())
            return static_cast<const QWidget *>(p);
    }
    return nullptr;
}

} // namespace

QString TForm1::dayFileOrToday() const
{
    if (!m_state.dayFile.isEmpty())
        return m_state.dayFile;
    return profileDir() + Clock::today().toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(".txt");
}

bool TForm1::isOpenProfile(const QString &name) const
{
    return !m_state.profileName.isEmpty() &&
           name.trimmed().compare(m_state.profileName, Qt::CaseInsensitive) == 0;
}

bool TForm1::settleUserBaseEdits()
{
    if (!m_state.userBaseModified)
        return true;
    if (DialogService::okCancel(
            this,
            QStringLiteral("Вы не сохранили внесенные изменения в базу продуктов, сохранить?")))
        return products->sBitBtn6Click();
    products->sBitBtn32Click();
    return true;
}

void TForm1::commitPendingEdits()
{
    closePopups();
    if (const QString error = measurements->flushPendingEdit(); !error.isEmpty())
        reportError(error);
    // A cell still being typed in goes into its grid before the grid is saved or cleared.
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>()) {
        if (view->window() != this)
            continue;
        const QModelIndex current = view->currentIndex();
        QWidget *editor = view->indexWidget(current);
        QAbstractItemDelegate *delegate = view->itemDelegateForIndex(current);
        // A closed editor waits hidden for its deletion; its text is in the grid already.
        if (!editor || editor->isHidden() || !delegate)
            continue;
        Q_EMIT delegate->commitData(editor);
        Q_EMIT delegate->closeEditor(editor);
    }
}

void TForm1::saveBeforeSwitch(bool withAutoSync)
{
    commitPendingEdits();
    savedata(dayFileOrToday());
    savetrenka();
    if (withAutoSync)
        autoSyncUpload();
    savesettings();
    // The bases are read again from the files; edits of the general base must be there.
    if (const QString error = writeSharedList(m_state.baseEdits, QStringLiteral("data/redact.csv"));
        !error.isEmpty())
        reportError(error);
}

void TForm1::autoSyncUpload()
{
    const Forms &forms = Program::instance()->forms();
    TForm18 *form18 = forms.form18;
    if (!form18 || !form18->sCheckBox3->isChecked() || !m_state.syncedThisRun)
        return;
    form18->sBitBtn7Click();
    // A failed upload leaves the progress window for its dialog; here nobody would close it.
    if (TForm34 *progress = forms.form34)
        progress->close();
}

void TForm1::emptyEdits(bool keepTimePickers)
{
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (widget->window() != this || partOfAnotherControl(widget, this))
            continue;
        if (auto *line = qobject_cast<QLineEdit *>(widget)) {
            line->clear();
        } else if (auto *date = qobject_cast<DateEdit *>(widget)) {
            // An empty date names no day: nothing may switch to it.
            const QSignalBlocker blocker(date);
            date->clearDate();
        } else if (auto *time = qobject_cast<QTimeEdit *>(widget)) {
            if (!keepTimePickers)
                time->setTime(QTime(0, 0));
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
            spin->clear();
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
            if (!memo->isReadOnly())
                memo->clear();
        } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
            // A read-only text is content of the program, not an entry.
            if (!text->isReadOnly())
                text->clear();
        }
    }
}

void TForm1::clearGrids(const QStringList &names)
{
    for (StringGrid *grid : findChildren<StringGrid *>()) {
        const QWidget *owner = ownerWidget(grid);
        if (!owner || owner->window() != this)
            continue;
        if (!names.isEmpty() && !names.contains(grid->objectName()))
            continue;
        // The measurements page also forgets whose file its rows came from, the photo page
        // which photos it showed.
        if (grid == measurements->StringGrid6)
            measurements->clearForProfileSwitch();
        else if (grid == photos->StringGrid7)
            photos->forgetProfile();
        else
            ClearGrid(*grid);
    }
}

void TForm1::resetEntryValues()
{
    meals->waterGauge->setValue(0);
    m_state.waterMl = 0;
    meals->gram1->setText(QStringLiteral("100"));
    burner->sSpinEdit7->setText(QStringLiteral("0"));
    burner->sSpinEdit8->setText(QStringLiteral("10"));
    burner->sEdit11->setText(QStringLiteral("0"));
    Label44->clear();
}

void TForm1::showStartDialogAgain()
{
    // A log-in that a take-over or the session's end cut short: the program ends instead.
    if (m_exitRequested)
        return;
    hide();
    TForm3 *form3 = Program::instance()->forms().form3;
    form3->show();
    form3->raise();
    form3->activateWindow();
}

bool TForm1::logInOther(int index, const QString &name)
{
    TForm3 *form3 = Program::instance()->forms().form3;
    m_state.noProfileLoaded = true;
    form3->sComboBox1->setCurrentIndex(index);
    form3->sComboBox1->setEditText(name);
    form3->sButton1Click();
    if (!m_state.noProfileLoaded)
        return true;
    // Nothing may be written for either profile until a log-in gets through.
    showStartDialogAgain();
    return false;
}

bool TForm1::D2Click()
{
    meals->search->pc2->hide();
    if (!settleUserBaseEdits())
        return false;
    saveBeforeSwitch();
    unloadProfile();
    // The questionnaire shows the client just unloaded; its switch is no second log-in.
    Program::instance()->forms().form28->close();
    showStartDialogAgain();
    return true;
}

void TForm1::unloadProfile()
{
    emptyEdits();
    clearGrids();
    burner->loadburn();
    products->loadbase();
    resetEntryValues();
    profile->sButton1Click();
    burner->peresch2();
    m_state.noProfileLoaded = true;
}

void TForm1::N12Click()
{
    C1Click();
    const QString name = m_state.profileName;
    if (!DialogService::okCancel(this, QStringLiteral("Вы точно хотите удалить профиль \"%1\" и "
                                                      "все данные без возможности "
                                                      "восстановиления?")
                                           .arg(name)))
        return;
    if (!D2Click())
        return;
    QComboBox *box = Program::instance()->forms().form3->sComboBox1;
    box->setEditText(QString());
    // Every list of profiles loses it, not only the start dialog's.
    for (QComboBox *list :
         {box, Program::instance()->forms().form28->sComboBox1, profile->sComboBox30}) {
        const QSignalBlocker blocker(list);
        const int item = list->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (item >= 0)
            list->removeItem(item);
    }
    QStringList rest;
    for (int i = 0; i < box->count(); ++i)
        rest.append(box->itemText(i));
    if (const QString error = writeSharedList(rest, QStringLiteral("data/profile.ini"), true);
        !error.isEmpty())
        DialogService::error(this, error);
    box->setEditText(QString());
    deleteProfileFolder(name);
}

void TForm1::deleteProfileFolder(const QString &name)
{
    const QString root = QFileInfo(m_state.dataRoot).canonicalFilePath();
    // Only a profile folder directly inside the data folder may go, never anything around it.
    const bool allowed = !root.isEmpty() && isSafeFileName(name) && !isReservedProfileName(name);
    const QString folder = root + QLatin1Char('/') + name;
    if (allowed && QFileInfo(folder).isSymLink()) {
        // A linked profile folder: the link goes, what it points to stays.
        QFile::remove(folder);
    } else if (allowed) {
        DeleteDirectory(folder, true, false, true);
        QDir().rmdir(folder);
    }
    const QFileInfo left(folder);
    if (!allowed || left.exists() || left.isSymLink())
        DialogService::error(this, QStringLiteral("Не удалось полностью удалить папку профиля: %1")
                                       .arg(m_state.dataRoot + name));
}
