/*
 * Carries out the phone tab's uploads and its download. An upload checks the account, writes the
 * chosen days as XML to a temporary file and sends that file under the key's name. A download
 * fetches the phone's document, backs up the open profile, imports the document and then reloads
 * what the main window shows. A whole import ends with the last-sync query, whose replies are kept
 * in the application state. The progress window is optional throughout.
 */
#include "online/TForm18.h"

#include "app/core/FileNames.h"
#include "app/core/TextFile.h"
#include "app/platform/ServerEndpoints.h"
#include "app/widgets/DialogService.h"
#include "online/TForm34.h"
#include "online/core/ServerReplies.h"
#include "online/core/Translit.h"
#include "shell/DaySwitch.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTimer>

// Null before installForms() and after the window is destroyed, so callers test the pointer before
// each use.
TForm34 *TForm18::progressWindow() const
{
    return m_progress;
}

// The name carries no date, so the downloads of both tabs aim at the same backup file for a
// profile. The import from a file uses a dated name instead.
QString TForm18::downloadBackup() const
{
    const AppState &state = m_form1->state();
    return state.dataRoot + QStringLiteral("data/") +
           safeFileName(translit(state.profileName) + QStringLiteral(".bak"));
}

// Creates the file and leaves it closed on disk. It is deleted together with the caller's
// QTemporaryFile, so that object has to live until the transfer is over.
QString TForm18::openUploadFile(QTemporaryFile &file, const QString &suffix) const
{
    // Owner-only, not named after the key, and gone in every outcome.
    const QString data = m_form1->state().dataRoot + QStringLiteral("data/");
    TextFile::makeFolder(data);
    // Qt replaces the X's with characters that make the name unique; the suffix stays at the end.
    file.setFileTemplate(data + QStringLiteral("syncXXXXXX") + suffix);
    if (!file.open())
        return QStringLiteral("Не удалось создать временный файл: ") + file.errorString();
    // Closed so that the writer can open it by name; a QTemporaryFile keeps its file and name
    // after close().
    file.close();
    return {};
}

bool TForm18::accountChecked()
{
    // The presence of an @ is the whole test of the account here.
    if (!sEdit1->text().contains(QLatin1Char('@'))) {
        sEdit1->setFocus();
        DialogService::information(this, QStringLiteral("Заполните аккаунт."));
        return false;
    }
    // Four characters are refused and five are enough. The focus is set before the message, so the
    // user is back in the right edit once it is closed.
    if (sEdit2->text().size() <= 4) {
        sEdit2->setFocus();
        DialogService::information(this, QStringLiteral("Нужно ввести ключ \"синхронизации\"."));
        return false;
    }
    return true;
}

// Passes 0, which stands for every day in upload().
void TForm18::sBitBtn5Click()
{
    if (!accountChecked())
        return;
    sBitBtn5->setEnabled(false);
    sBitBtn7->setEnabled(false);
    Timer1->start();
    upload(0);
}

void TForm18::sBitBtn7Click()
{
    if (!accountChecked())
        return;
    sBitBtn5->setEnabled(false);
    Timer1->start();
    // An emptied edit sends every day; the edit itself stays as the user left it.
    upload(sSpinEdit1->text().isEmpty() ? 0 : sSpinEdit1->text().toInt());
}

// Expects the account to be checked already. A daycount above 0 limits the document to that many
// of the newest days.
void TForm18::upload(int daycount)
{
    const AppState &state = m_form1->state();
    TForm34 *progress = progressWindow();
    if (progress) {
        // Clears the position a former run may have left on the bar.
        progress->sProgressBar1->setValue(progress->sProgressBar1->minimum());
        progress->showClearOf(this);
        progress->showStep(QStringLiteral("Генерация XML"));
    }

    // Declared at function level so that it outlives SendXml(); every return below deletes the
    // file.
    QTemporaryFile file;
    QString error = openUploadFile(file, QStringLiteral(".xml"));
    // Skipped when the temporary file could not be made, so one test below covers both errors.
    if (error.isEmpty())
        error = m_form1->genSyncXML(file.fileName(), daycount);
    if (!error.isEmpty()) {
        if (progress)
            progress->close();
        DialogService::error(this, error);
        return;
    }

    if (progress)
        progress->showStep(QStringLiteral("Отправка XML"));
    const QString key = sEdit2->text();
    // The key "abcde" gives the server name "abcde.xml". The account goes out in lower case, the
    // profile name as it is.
    const ServerUploads::Outcome outcome =
        m_form1->SendXml(file.fileName(), key + QStringLiteral(".xml"), sEdit1->text().toLower(),
                         state.profileName, key);
    if (!outcome.transfer.ok()) {
        DialogService::error(this, outcome.transfer.error);
        return;
    }
    if (progress) {
        if (!outcome.label.isEmpty())
            progress->showStep(outcome.label);
        progress->close();
    }
    close();
    // Reached only after a successful transfer, since the failures above return first.
    m_form1->state().syncedThisRun = true;
}

void TForm18::sBitBtn6Click()
{
    if (!accountChecked())
        return;
    AppState &state = m_form1->state();
    TForm34 *progress = progressWindow();
    const auto closeProgress = [progress] {
        if (progress)
            progress->close();
    };
    if (progress) {
        progress->sProgressBar1->setValue(progress->sProgressBar1->minimum());
        progress->showStep(QStringLiteral("Получение данных с сервера"));
        progress->showClearOf(this);
    }
    sBitBtn6->setEnabled(false);

    const QString key = sEdit2->text();
    // The same lower-case name serves the download and the later last-sync query.
    const QString lowerProfile = state.profileName.toLower();
    const QString data = state.dataRoot + QStringLiteral("data/");
    TextFile::makeFolder(data);
    const QString document = data + QStringLiteral("sync.xml");
    const HttpClient::Result result =
        IdHTTP1->getToFile(ServerEndpoints::phoneSyncDownload(key, lowerProfile), document);
    // Enabled before the result is looked at, so the button comes back after a failure as well.
    sBitBtn6->setEnabled(true);
    if (!result.ok()) {
        DialogService::information(
            this, QStringLiteral("Нет связи или данные по профилю и ключу не хранятся на "
                                 "сервере.\nПроверьте соединение, \"Ключ синхронизации\" и "
                                 "\"Имя профиля\"."));
        // A broken transfer may have left part of a document; removing a file that does not exist
        // does no harm.
        QFile::remove(document);
        closeProgress();
        return;
    }

    // The backup comes after the download, so a failed request does not touch the former one.
    const QString backup = downloadBackup();
    if (progress)
        progress->showStep(QStringLiteral("Создание резервной копии: ") +
                           QFileInfo(backup).fileName());
    // Without its backup the profile is not touched.
    if (const QString error = generateSinFile(backup); !error.isEmpty()) {
        DialogService::error(this, error);
        QFile::remove(document);
        closeProgress();
        return;
    }

    if (progress) {
        progress->sProgressBar1->setValue(progress->sProgressBar1->minimum());
        progress->showStep(QStringLiteral("Обработка XML"));
    }
    const bool imported = m_form1->parseSyncXML(document);
    QFile::remove(document);
    closeProgress();
    // After a refusal or a failed write the import's message stands, and the dialog stays for
    // another try.
    if (imported)
        close();
    // A stopped import may have written some files: the window shows what is on disk now.
    m_form1->loadTemplate();
    // The date edit still holds the same day. With no date recorded as shown, the direct call
    // below meets the state of a day not yet opened.
    state.shownDate.clear();
    m_form1->days->sDateEdit1Change();
    // The phone's image counts as synced only when it was taken whole.
    if (imported)
        queryLastSync(key, lowerProfile);
}

// Takes the reply from the state when this key and profile were already asked about, otherwise
// from the server.
void TForm18::queryLastSync(const QString &key, const QString &lowerProfile)
{
    AppState &state = m_form1->state();
    // The line break keeps the pairs apart: without it "ab" with "c" and "a" with "bc" would both
    // become "abc".
    const QString remembered = key + QLatin1Char('\n') + lowerProfile;
    if (!state.lastSyncReplies.contains(remembered)) {
        const HttpClient::Result result = IdHTTP1->getText(ServerEndpoints::url(
            ServerEndpoints::Endpoint::LastSync, {{QStringLiteral("key"), key},
                                                  {QStringLiteral("prof"), lowerProfile},
                                                  {QStringLiteral("anti"), TForm1::AntiCache()}}));
        // The import went through; only the stamp is missing, and nothing says so.
        if (!result.ok())
            return;
        // Stored only after a successful request, so a failed one is tried again at the next
        // import.
        state.lastSyncReplies.insert(remembered, result.text());
    }
    const ServerReplies::Stamped reply =
        ServerReplies::lastSync(state.lastSyncReplies.value(remembered));
    // A reply without a usable stamp leaves the former stamp in the settings.
    if (reply.ok)
        state.settings.lastSyncStamp = reply.stamp;
    state.syncedThisRun = true;
}
