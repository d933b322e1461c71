/*
 * Asks the server about new versions and news and hands over to the separate update_dorv process
 * when an update is accepted or forced. upda feeds the reply, the settings and the days and ids
 * remembered in the program key to UpdateCheck::decide, then acts on its answers in turn: offer,
 * news, forced end. An accepted offer goes through acceptUpdateOffer, which makes a backup before
 * anything is started. Where the program both starts the updater and ends, the start comes first,
 * because nothing here runs after the end.
 */
#include "app/TForm12.h"
#include "app/core/Clock.h"
#include "app/core/FileNames.h"
#include "app/core/TextFile.h"
#include "app/platform/ProcessStarter.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/SiteLinks.h"
#include "app/widgets/DialogService.h"
#include "online/TForm26.h"
#include "online/core/ProfileTransfer.h"
#include "online/core/ServerReplies.h"
#include "online/core/UpdateCheck.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const QString noConnection = QStringLiteral("Нет связи с сервером");

} // namespace

void TForm1::upda(const QString &address)
{
    const Forms &forms = Program::instance()->forms();
    QTimer *timer = forms.form3 ? forms.form3->Timer5 : nullptr;
    // Keeps the timer from firing during the request and the dialogs. This method restarts it only
    // after a failed request, each time 20 seconds slower: an interval of 60000 becomes 80000,
    // then 100000. After an unreadable reply it stays stopped.
    if (timer)
        timer->stop();
    // A failed check asks the same https address again; there is no fall-back to plain http.
    const HttpClient::Result result = IdHTTP1->getText(QUrl(address, QUrl::StrictMode));
    if (!result.ok()) {
        Label57->setText(noConnection);
        if (timer) {
            timer->setInterval(timer->interval() + 20000);
            timer->start();
        }
        return;
    }
    const ServerReplies::UpdateCheck reply = ServerReplies::updateCheck(result.text());
    if (!reply.valid) {
        Label57->setText(noConnection);
        return;
    }
    Image16->show();
    Image17->hide();

    ProgramKey key;
    m_state.searchToken = reply.searchToken;
    m_state.infoTopic = reply.newsTopic;
    const QDate today = Clock::today();
    UpdateCheck::Inputs inputs;
    inputs.reply = reply;
    inputs.ownVersion = m_fileVersion;
    // The value is the day stored below once an offer was turned down or merely told, which is how
    // decide() learns that the user has already heard of it.
    inputs.declinedOn = key.readString(QStringLiteral("xupd")).value_or(QString());
    inputs.today = today;
    inputs.notifyNewVersions = m_state.settings.sCheckBox21;
    inputs.lastInfoId = key.readString(QStringLiteral("info")).value_or(QString());
    inputs.hiddenTopics = m_state.settings.hiddenInfoTopics;
    const UpdateCheck::Decision decision = UpdateCheck::decide(inputs);

    if (decision.offer) {
        const QString thanks = QStringLiteral("\nИнформацию о найденных ошибках присылайте на "
                                              "почту %1. Спасибо!")
                                   .arg(SiteLinks::contactMail());
        // The updater could only fail there; the offer is told once a day all the same.
        if (!updaterCanReplaceProgram()) {
            DialogService::information(this, QStringLiteral("Доступна новая версия программы! ") +
                                                 packageUpdateText() + thanks);
        } else if (DialogService::okCancel(
                       this, QStringLiteral("Доступна новая версия программы! Запустить процесс "
                                            "обновления?") +
                                 thanks)) {
            // An accepted offer ends the check here, so no day is stored under "xupd" and neither
            // the news nor the forced end is reached, even when the backup fails and the program
            // goes on.
            acceptUpdateOffer();
            return;
        }
        if (const QString error =
                key.writeString(QStringLiteral("xupd"), UpdateCheck::dayText(today));
            !error.isEmpty())
            qWarning("%s", qPrintable(error));
    }

    Label57->clear();
    if (TForm12 *about = forms.form12)
        about->sBitBtn1->setEnabled(true);
    // While the news is shown the state still holds the previous id; the id from the reply
    // replaces it afterwards.
    m_state.lastInfoId = inputs.lastInfoId;
    if (decision.showNews && forms.form26) {
        const QUrl news =
            ServerEndpoints::url(ServerEndpoints::Endpoint::Info, {{QString(), AntiCache()}});
        if (news.isValid())
            forms.form26->showNews(news.toString(QUrl::FullyEncoded));
    }
    m_state.lastInfoId = reply.newsId;
    Label57->setText(reply.statusText);

    if (decision.forced) {
        const QString outdated =
            QStringLiteral("Версия программы устарела и будет закрыта.\nДля продолжения "
                           "использования ее необходимо обновить с сайта.");
        if (updaterCanReplaceProgram()) {
            DialogService::information(this, outdated);
            startUpdater();
        } else {
            DialogService::information(this, outdated + u'\n' + packageUpdateText());
        }
        endWithoutSaving();
    }
}

void TForm1::acceptUpdateOffer()
{
    ProgramKey key;
    // A key that cannot be written is only logged and does not stop the update.
    if (const QString error = key.writeString(QStringLiteral("install"), m_state.programDir);
        !error.isEmpty())
        qWarning("%s", qPrintable(error));

    const Forms &forms = Program::instance()->forms();
    const QString boxText = forms.form3 ? forms.form3->sComboBox1->currentText() : QString();
    // The backup is named after the text in the box. With no form3 or an empty text there is no
    // name, and the update goes on without this step.
    if (!boxText.isEmpty()) {
        TextFile::makeFolder(m_state.dataRoot + QStringLiteral("data"));
        // Only the name passes through safeFileName, so the slash of the folder survives. A box
        // text of "Anna" gives "data/Anna_", the day and ".bak".
        const QString path =
            m_state.dataRoot + QStringLiteral("data/") +
            safeFileName(boxText + QLatin1Char('_') + UpdateCheck::dayText(Clock::today()) +
                         QStringLiteral(".bak"));
        // Without its backup the update does not start: the user may try again later.
        const QString error =
            profileBackupWriter
                ? profileBackupWriter(path)
                : ProfileTransfer::write(path, m_state.dataRoot, m_state.profileName,
                                         Clock::today(), m_state.codePageMode);
        if (!error.isEmpty()) {
            DialogService::error(this, error);
            return;
        }
    }

    const QFileInfo program(m_programPath);
    // A program already running as "dorv" skips both the rename and the message.
    if (program.fileName() != u"dorv") {
        // An existing "dorv" is never replaced.
        const QString target = program.absolutePath() + QStringLiteral("/dorv");
        if (!QFileInfo::exists(target))
            QFile::rename(program.absoluteFilePath(), target);
        DialogService::information(this, QStringLiteral("!"));
    }
    startUpdater();
    endWithoutSaving();
}

void TForm1::N2Click()
{
    C1Click();
    if (updaterCanReplaceProgram())
        startUpdater();
    else
        DialogService::information(this, packageUpdateText());
}

bool TForm1::updaterCanReplaceProgram() const
{
    // A system-wide installation counts as not replaceable. Both the offer and the forced end ask
    // this before choosing between the updater and the package text.
    return !installedSystemWide(m_state.programDir, m_folderProbes);
}

QString TForm1::packageUpdateText() const
{
    return QStringLiteral("Программа установлена в системную папку %1, и обновление не может "
                          "заменить её там. Скачайте новый пакет программы с сайта %2 и "
                          "установите его: sudo apt install ./dorv_*.deb")
        .arg(QDir::cleanPath(m_state.programDir), SiteLinks::url(SiteLinks::Link::Site));
}

bool TForm1::startUpdater()
{
    // The names are joined without a separator, so programDir must end with a slash. Being
    // detached, the updater keeps running after this program ends.
    return ProcessStarter::startDetached(m_state.programDir + QStringLiteral("update_dorv"));
}
