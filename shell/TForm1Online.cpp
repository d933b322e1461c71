/*
 * Connects the main window to the server: the share buttons of the meals and training pages, the
 * uploads and the synchronisation dialog. The uploads all go through the window's one IdHTTP1 and
 * hand their Outcome back to the caller. They differ in what happens on the way: SendXml and
 * SendFile show the server's message, and SendXml also keeps the sync stamp, while SendFile2 and
 * SendFile3 do neither.
 */
#include "shell/TForm1.h"

#include "app/widgets/DialogService.h"
#include "fitness/TrainingExports.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealsPage.h"
#include "online/ReportShare.h"
#include "online/TForm18.h"
#include "online/core/AntiCache.h"
#include "shell/Program.h"

#include <QLineEdit>
#include <QPushButton>

// Differs from the free function it calls only in the case of its first letter, so this is no
// recursion.
QString TForm1::AntiCache()
{
    return antiCache();
}

// Needs the meals page and the training page's exports to exist already, as it takes their
// buttons.
void TForm1::setupSharing()
{
    reportShare = new ReportShare(*this);
    QPushButton *ration = meals->sBitBtn11;
    QPushButton *program = training->exports->sBitBtn21;
    QPushButton *diary = training->exports->sBitBtn65;
    reportShare->setButtons({ration, program, diary});
    connect(ration, &QPushButton::clicked, reportShare, &ReportShare::sBitBtn11Click);
    connect(program, &QPushButton::clicked, reportShare, &ReportShare::sBitBtn21Click);
    connect(diary, &QPushButton::clicked, reportShare, &ReportShare::sBitBtn65Click);
}

ServerUploads::Outcome TForm1::SendXml(const QString &path, const QString &sentName,
                                       const QString &account, const QString &profile,
                                       const QString &key)
{
    ServerUploads::Outcome outcome =
        ServerUploads::sendXml(*IdHTTP1, path, sentName, account, profile, key);
    // An outcome without a stamp leaves the earlier lastSyncStamp in place.
    if (outcome.stamp)
        m_state.settings.lastSyncStamp = *outcome.stamp;
    if (!outcome.message.isEmpty())
        DialogService::information(this, outcome.message);
    return outcome;
}

ServerUploads::Outcome TForm1::SendFile(const QString &path, const QString &sentName,
                                        const QString &key, const QString &profile)
{
    ServerUploads::Outcome outcome =
        ServerUploads::sendFile(*IdHTTP1, path, sentName, key, profile);
    if (!outcome.message.isEmpty())
        DialogService::information(this, outcome.message);
    return outcome;
}

// Shows nothing to the user, so the caller has to look at the outcome to notice a failure.
ServerUploads::Outcome TForm1::SendFile2(const QString &path)
{
    return ServerUploads::sendFile2(*IdHTTP1, path);
}

ServerUploads::Outcome TForm1::SendFile3(const QString &path)
{
    return ServerUploads::sendFile3(*IdHTTP1, path);
}

void TForm1::C3Click()
{
    TForm18 *form18 = Program::instance()->forms().form18;
    if (!form18 || m_state.noProfileLoaded)
        return;
    // Runs before the dialog opens, and only with a profile loaded.
    C1Click();
    form18->setWindowTitle(QStringLiteral("Синхронизация профиля: ") + m_state.profileName);
    form18->sEdit3->setText(m_state.profileName);
    form18->exec();
}
