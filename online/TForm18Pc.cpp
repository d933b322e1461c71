#include "online/TForm18.h"

#include "app/core/Clock.h"
#include "app/core/FileNames.h"
#include "app/core/TextFile.h"
#include "app/platform/ServerEndpoints.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "online/core/ProfileTransfer.h"
#include "online/core/Translit.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTimer>

namespace {

const QString failed = QStringLiteral("Что-то пошло не так!");

QString todayText()
{
    return Clock::today().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

void TForm18::sCheckBox1Click()
{
    sMaskEdit2->setEchoMode(sCheckBox1->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void TForm18::sBitBtn1Click()
{
    const QString key = sMaskEdit2->text();
    if (key.size() < 14 || key.size() > 16) {
        DialogService::information(this, QStringLiteral("Заполните аккаунт."));
        return;
    }
    sBitBtn1->setEnabled(false);
    Timer1->start();
    m_form1->C1Click();
    m_form1->savesettings();
    m_form1->savetrenka();

    QTemporaryFile file;
    QString error = openUploadFile(file, QStringLiteral(".txt"));
    if (error.isEmpty())
        error = generateSinFile(file.fileName());
    if (!error.isEmpty()) {
        DialogService::error(this, error);
        return;
    }
    const ServerUploads::Outcome outcome = m_form1->SendFile(
        file.fileName(), key + QStringLiteral(".txt"), key, m_form1->state().profileName);
    if (!outcome.transfer.ok()) {
        DialogService::error(this, outcome.transfer.error);
        return;
    }
    close();
}

void TForm18::sBitBtn2Click()
{
    const QString key = sMaskEdit2->text();
    if (key.isEmpty()) {
        DialogService::information(this, QStringLiteral("Не заполнен аккаунт!"));
        sMaskEdit2->setFocus();
        return;
    }
    const AppState &state = m_form1->state();
    sBitBtn2->setEnabled(false);
    const QString data = state.dataRoot + QStringLiteral("data/");
    TextFile::makeFolder(data);
    const QString download = data + QStringLiteral("sinh.txt");
    const HttpClient::Result result = IdHTTP1->getToFile(
        ServerEndpoints::transferDownload(translit(state.profileName), key), download);
    sBitBtn2->setEnabled(true);
    if (!result.ok()) {
        DialogService::information(this, QStringLiteral("На сервере не хранится таких данных! "
                                                        "Проверьте имя профиля или аккаунт."));
        QFile::remove(download);
        return;
    }
    if (const std::optional<ProfileTransfer::Contents> contents = readTransfer(download)) {
        // Without its backup the profile is not touched.
        if (const QString error = generateSinFile(downloadBackup()); !error.isEmpty()) {
            DialogService::error(this, error);
            QFile::remove(download);
            return;
        }
        importTransfer(*contents);
    }
    QFile::remove(download);
    close();
}

void TForm18::sBitBtn3Click()
{
    const QString offered = m_form1->state().profileName + QLatin1Char('_') + todayText();
    QString path = DialogService::saveFile(this, QStringLiteral("Экспорт в файл"), offered,
                                           QStringLiteral("*.txt"));
    if (path.isEmpty())
        return;
    path = withExactSuffix(path, QStringLiteral(".txt"));
    const QString error = generateSinFile(path);
    // An old file of that name proves nothing when this write failed.
    if (error.isEmpty() && QFileInfo::exists(path))
        DialogService::information(this, QStringLiteral("Экспорт успешно завершен."));
    else
        DialogService::error(this, QStringLiteral("Ошибка. Что-то пошло не так!") +
                                       (error.isEmpty() ? QString() : QLatin1Char('\n') + error));
}

void TForm18::sBitBtn4Click()
{
    const QString path = DialogService::openFile(this, QStringLiteral("Импорт из файла"), QString(),
                                                 QStringLiteral("Text (*.txt *.bak)"));
    if (path.isEmpty())
        return;
    // Read before the backup is written: the chosen file may be that backup.
    const std::optional<ProfileTransfer::Contents> contents = readTransfer(path);
    if (!contents)
        return;
    const AppState &state = m_form1->state();
    const QString data = state.dataRoot + QStringLiteral("data/");
    TextFile::makeFolder(data);
    if (const QString error = generateSinFile(data + todayText() + QStringLiteral(".bak"));
        !error.isEmpty()) {
        DialogService::error(this, error);
        return;
    }
    importTransfer(*contents);
}

bool TForm18::parseSinFile(const QString &filename)
{
    const std::optional<ProfileTransfer::Contents> contents = readTransfer(filename);
    return contents && importTransfer(*contents);
}

std::optional<ProfileTransfer::Contents> TForm18::readTransfer(const QString &filename)
{
    QFile file(filename);
    if (file.open(QIODevice::ReadOnly)) {
        ProfileTransfer::Contents contents =
            ProfileTransfer::parse(file.readAll(), m_form1->state().codePageMode);
        // A file with nothing to write would only close the open profile for an empty one.
        if (contents.valid && !contents.blocks.isEmpty())
            return contents;
    }
    DialogService::information(this, failed);
    return std::nullopt;
}

bool TForm18::importTransfer(const ProfileTransfer::Contents &contents)
{
    AppState &state = m_form1->state();
    if (!DialogService::okCancel(this, ProfileTransfer::question(contents)))
        return false;
    // What is being typed goes where it belongs now, not later over the new files.
    m_form1->commitPendingEdits();

    // An existing profile whose name differs only in letter case is that profile.
    QString folder = contents.profile;
    if (m_form1->isOpenProfile(folder)) {
        folder = state.profileName;
    } else {
        for (const QString &profile : TForm3::listProfiles(state.dataRoot)) {
            if (profile.compare(folder, Qt::CaseInsensitive) == 0)
                folder = profile;
        }
    }
    ProfileTransfer::Targets targets;
    targets.dataRoot = state.dataRoot;
    targets.profileDir = state.dataRoot + folder + QLatin1Char('/');
    // The shared folder when the option says so, else the folder of the profile imported.
    targets.templateDir =
        state.settings.sCheckBox23 ? state.dataRoot + QStringLiteral("data/") : targets.profileDir;
    const bool newFolder = !QFileInfo::exists(targets.profileDir);
    if (!TextFile::makeFolder(targets.profileDir)) {
        DialogService::error(this,
                             QStringLiteral("Не удалось создать папку %1").arg(targets.profileDir));
        return false;
    }

    const ProfileTransfer::Outcome outcome = ProfileTransfer::writeBlocks(contents, targets);
    if (outcome.written == 0 && !outcome.error.isEmpty()) {
        // Left behind, it would be listed as an empty profile. Only empty folders go.
        if (newFolder) {
            QDir folderDir(targets.profileDir);
            folderDir.rmdir(QStringLiteral("training2"));
            folderDir.rmdir(QStringLiteral("template"));
            QDir().rmdir(targets.profileDir);
        }
        DialogService::error(this, outcome.error);
        return false;
    }
    // The old grid must not be saved over the new base, by a later save or the switch's question.
    if (outcome.userBaseWritten)
        m_form1->products->sBitBtn32Click();
    reopen(folder);
    if (!outcome.error.isEmpty())
        DialogService::error(this, outcome.error);
    else
        DialogService::information(this,
                                   QStringLiteral("Данные успешно получены! Резервная копия "
                                                  "сохранена в папке data\\<имя профиля>.bak"));
    return true;
}

void TForm18::reopen(const QString &profile)
{
    if (!m_form1->isOpenProfile(profile)) {
        m_form1->D2Click();
        // The profile is closed: this dialog has nothing left to work on.
        close();
        return;
    }
    // The key was typed for this profile; one sealed on the other PC cannot be opened here.
    const QString key = sMaskEdit2->text();
    m_logInAgain(m_form1->meals->sDateEdit1->date());
    if (sMaskEdit2->text().isEmpty())
        sMaskEdit2->setText(key);
}
