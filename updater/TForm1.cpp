/*
 * Compares the installed main program's version with the server's and, when the server's is higher
 * or the user agrees, downloads the new file, checks its signature and swaps it in. The
 * constructor reads the installed version and asks running copies to end; a one-second timer then
 * enters Button2Click. That hands over to runDownload, which kills the copies left, fetches into
 * temp.exe, keeps the old file as dorv.bak, starts the new one and quits. Dialogs, start and quit
 * go through m_env, so they can be swapped for others.
 */
#include "updater/TForm1.h"

#include "app/core/VersionMarker.h"
#include "app/platform/ProcessStarter.h"
#include "app/platform/ServerEndpoints.h"
#include "app/platform/SiteLinks.h"
#include "online/core/ServerReplies.h"
#include "online/core/UpdateCheck.h"
#include "updater/core/CodeSignature.h"
#include "updater/core/MainProgramEnder.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <climits>

namespace updater {

namespace {

// The main program's file in the folder; a download must name exactly this.
const QString mainProgramName = QStringLiteral("dorv");
const QString downloadName = QStringLiteral("temp.exe");
const QString backupName = QStringLiteral("dorv.bak");

HttpClient::Options clientOptions()
{
    HttpClient::Options options;
    options.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    options.redirects = HttpClient::Redirects::Refuse;
    options.cookies = HttpClient::Cookies::Off;
    return options;
}

QString withoutDots(QString text)
{
    return text.remove(u'.');
}

QString notAnInteger(const QString &text)
{
    return u'"' + text + QStringLiteral("\" не является правильным целым числом");
}

} // namespace

Environment Environment::ofThisProgram(UpdaterMessages *messages)
{
    Environment env;
    // The slash is needed because file names are appended to this folder as plain text.
    env.programDir = QCoreApplication::applicationDirPath() + u'/';
    env.messages = messages;
    // Downloads must carry the same key that signed the updater's own file. If that file has no
    // valid signature, signer stays empty and runDownload rejects what it fetched.
    env.signer = CodeSignature::signerOfFile(QCoreApplication::applicationFilePath());
    env.start = [](const QString &program) { return ProcessStarter::startDetached(program); };
    env.quit = [] { QCoreApplication::exit(0); };
    return env;
}

TForm1::TForm1(Environment environment, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint)
    , Label1(new QLabel(QStringLiteral("Virozedoror eduvoza Вомо"), this))
    , Label2(new QLabel(QStringLiteral("Версия программы:"), this))
    , Label3(new QLabel(this))
    , ProgressBar1(new QProgressBar(this))
    , Button2(new QPushButton(QStringLiteral("Обновиться"), this))
    , Timer1(new QTimer(this))
    , IdHTTP1(new HttpClient(clientOptions(), this))
    , m_env(std::move(environment))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Обновление программы Virozedoror eduvoza Вомо (1.9)"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    IdHTTP1->setObjectName(QStringLiteral("IdHTTP1"));

    // Plain text keeps Qt from reading markup in version texts, which come from a file and from
    // the server.
    for (QLabel *label : {Label1, Label2, Label3})
        label->setTextFormat(Qt::PlainText);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    QPalette grey = Label1->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    Label1->setPalette(grey);

    Label3->setText(SiteLinks::url(SiteLinks::Link::Site));
    QPalette blue = Label3->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label3->setPalette(blue);
    Label3->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so eventFilter watches the label and calls Label3Click.
    Label3->installEventFilter(this);

    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    Button2->hide();
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(4);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Button2);
    layout->addStretch(1);
    layout->addWidget(Label3);

    // The size is set before the move, because centring uses rect().
    setFixedSize(451, 112);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    // Comes after the widgets are built, since it writes the installed version into Label2.
    FormCreate();
}

TForm1::~TForm1() = default;

QString TForm1::failureText()
{
    return QStringLiteral(
        "Попытка записать обновление не удалась, обновитесь с сайта или попробуйте еще раз.");
}

QString TForm1::successText(const QString &site)
{
    return QStringLiteral("Обновление скачано успешно! Пробую запустить программу.\n"
                          "В случае неудачного запуска попробуйте запустить с ярлыка.\n"
                          "Если программа перестала запускаться скачайте установщик на сайте ") +
           site + QStringLiteral(" и переустановите программу.");
}

QString TForm1::mainProgramPath() const
{
    return m_env.programDir + mainProgramName;
}

// Without a program file it returns early and leaves curVersion at the "0" FormCreate set, so a
// server version above 0 counts as newer.
void TForm1::readInstalledVersion()
{
    if (!QFileInfo::exists(mainProgramPath()))
        return;
    // The dotted text is kept for display, and curVersion holds the form without dots for
    // comparing.
    curVersionText = VersionMarker::read(mainProgramPath());
    Label2->setText(QStringLiteral("Текущая версия: ") + curVersionText);
    curVersion = withoutDots(curVersionText);
}

// Only asks the copies to end and does not wait; runDownload kills those still running when the
// swap begins.
void TForm1::FormCreate()
{
    curVersion = QStringLiteral("0");
    readInstalledVersion();
    // The running copies save and end now; the swap waits for the last of them.
    MainProgramEnder(mainProgramPath()).askToEnd();
}

// The timer repeats, so it is stopped first: Button2Click can open boxes that run their own event
// loop, where another tick would enter it again.
void TForm1::Timer1Timer()
{
    Timer1->stop();
    Button2Click();
}

// Without a messages object the answer is false, so a question counts as cancelled.
bool TForm1::message(UpdaterMessages::Kind kind, const QString &text)
{
    return m_env.messages && m_env.messages->show(kind, text);
}

// Shows the error text and then, where there is one, its code in a second box: a reply with status
// 404 gives the text and then "404". A script therefore needs an answer line for each box.
void TForm1::showVersionFailure(const HttpClient::Result &result)
{
    using Kind = UpdaterMessages::Kind;
    using Failure = HttpClient::Failure;
    message(Kind::Error, result.error);
    if (result.failure == Failure::Connection && result.networkError != 0)
        message(Kind::Error, QString::number(result.networkError));
    else if (result.failure == Failure::Status || result.failure == Failure::Redirect)
        message(Kind::Error, QString::number(result.status));
}

void TForm1::Button2Click()
{
    // BoxMessages takes its title from this name, which replaces the one set in main.
    QApplication::setApplicationDisplayName(QStringLiteral("Обновление Вомо SOFT"));
    const HttpClient::Result result =
        IdHTTP1->getText(ServerEndpoints::url(ServerEndpoints::Endpoint::Version));
    if (!result.ok()) {
        showVersionFailure(result);
        return;
    }
    const ServerReplies::Version reply = ServerReplies::version(result.text());
    // The address is kept in a member for runDownload to read, while the file name is passed as an
    // argument.
    updateUrl = reply.fileUrl;
    const QString fileName = reply.fileName;
    newVersionText = reply.version;
    newVersion = withoutDots(newVersionText);

    // Both numbers must parse before anything is compared or replaced; otherwise the text that
    // failed is shown and the update ends here.
    const std::optional<int> installed = UpdateCheck::versionNumber(curVersion);
    if (!installed) {
        message(UpdaterMessages::Kind::Error, notAnInteger(curVersion));
        return;
    }
    const std::optional<int> newest = UpdateCheck::versionNumber(newVersion);
    if (!newest) {
        message(UpdaterMessages::Kind::Error, notAnInteger(newVersion));
        return;
    }
    const bool lower = *installed < *newest;
    Label2->setText(QStringLiteral("Текущая версия: ") + curVersionText +
                    (lower ? QStringLiteral(", новая версия: ") + newVersionText : QString()));
    if (lower) {
        runDownload(fileName);
        return;
    }
    if (!message(
            UpdaterMessages::Kind::Question,
            QStringLiteral("Обновление не требуется, скачать самую свежую редакцию программы?")))
        return;
    // The installed program stays until the new one is in place: the swap keeps it as backup.
    curVersion = QStringLiteral("0");
    // The second pass asks the server again and compares against 0. curVersionText is untouched,
    // so the label still shows the version really installed.
    Button2Click();
}

// Shows one text for all failures of runDownload; the callers do their own clean-up first.
void TForm1::fail()
{
    message(UpdaterMessages::Kind::Error, failureText());
}

// Nothing in the installed program's place changes until the download is complete and its
// signature checked. Each failure before that leaves the old program file where it was.
void TForm1::runDownload(const QString &fileName)
{
    ProgressBar1->show();
    const QString download = m_env.programDir + downloadName;
    // No copy of the program may run while its file is replaced.
    if (!MainProgramEnder(mainProgramPath()).endNow()) {
        fail();
        return;
    }
    // A leftover from an earlier run goes first, so the open below creates a new file.
    QFile::remove(download);
    Button2->setEnabled(false);
    // The name is appended to programDir further down, so only an exact match passes; a reply such
    // as "../dorv" ends here.
    if (fileName != mainProgramName) {
        fail();
        return;
    }

    QFile out(download);
    if (!out.open(QIODevice::WriteOnly)) {
        fail();
        return;
    }
    // The first progress report sets the bar's range, later ones only its value. The callback
    // holds begun by reference, so it may run only during this call.
    bool begun = false;
    const HttpClient::Result result =
        IdHTTP1->download(QUrl(updateUrl), out, [this, &begun](qint64 received, qint64 total) {
            if (!begun) {
                begun = true;
                IdHTTP1WorkBegin(total);
            }
            IdHTTP1Work(received);
        });
    // Closing writes out buffered data, which must happen before the signature check opens the
    // file by its path.
    out.close();
    // The conditions run left to right: the signature is checked before the file gets its execute
    // bits (mode 755). If one of them fails, the download is deleted.
    if (!result.ok() || !m_env.signer || !CodeSignature::fileSignedBy(download, *m_env.signer) ||
        !QFile::setPermissions(download, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::ExeOther)) {
        QFile::remove(download);
        fail();
        return;
    }

    const QString program = m_env.programDir + fileName;
    const QString backup = m_env.programDir + backupName;
    // exists() follows links and is false for a dangling one, so isSymLink() makes such a link
    // count as a program to move aside.
    const bool hadProgram = QFileInfo::exists(program) || QFileInfo(program).isSymLink();
    if (hadProgram) {
        // QFile::rename does not overwrite, so an earlier backup has to go before the program can
        // take its name.
        QFile::remove(backup);
        if (!QFile::rename(program, backup)) {
            QFile::remove(download);
            fail();
            return;
        }
    }
    // Both names lie in the same folder, and the program's name is free by now because the old
    // file was moved to the backup.
    if (!QFile::rename(download, program)) {
        // Moves the old program back under its own name, so that a failed swap does not leave the
        // folder without one.
        if (hadProgram)
            QFile::rename(backup, program);
        fail();
        return;
    }

    // The call returns once the box is answered, so the new program starts only after that.
    message(UpdaterMessages::Kind::Information, successText(SiteLinks::url(SiteLinks::Link::Site)));
    // Either function may be unset, and calling an empty std::function would throw.
    if (m_env.start)
        m_env.start(program);
    if (m_env.quit)
        m_env.quit();
}

// An unknown size (0 or below) gives the range 0 to 0, which Qt draws as a busy bar. A size beyond
// int is capped: 3000000000 becomes 2147483647.
void TForm1::IdHTTP1WorkBegin(qint64 size)
{
    ProgressBar1->setRange(0, size > 0 ? static_cast<int>(qMin<qint64>(size, INT_MAX)) : 0);
    ProgressBar1->setValue(0);
}

// Does nothing while the bar is busy. The value is capped at the maximum because QProgressBar
// ignores values outside its range.
void TForm1::IdHTTP1Work(qint64 received)
{
    if (ProgressBar1->maximum() > 0)
        ProgressBar1->setValue(static_cast<int>(qMin<qint64>(received, ProgressBar1->maximum())));
}

void TForm1::Label3Click()
{
    QDesktopServices::openUrl(QUrl(Label3->text()));
}

// The type is tested before the cast, which is valid only for mouse events. Returning true keeps
// the handled release from the label; other events take the usual way.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Label3Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace updater
