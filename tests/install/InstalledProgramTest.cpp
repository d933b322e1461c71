// The program as a user installs it: `cmake --install` of this build into a temporary prefix,
// and the installed dorv started the way its menu entry starts it on a temporary home.
#include "app/pictures/ProgramIcon.h"
#include "app/platform/ProgramKey.h"
#include "tests/support/InstalledFiles.h"
#include "tests/support/Printers.h"
#include "tests/support/net/StandIn.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <grp.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using Server = ServerEndpoints::Server;

// The user nobody of Debian, for the runs as a user who may not write to the program folder.
constexpr uid_t nobody = 65534;

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

/** How many pixels of two pictures of one size differ by more than a little in any channel. */
int differingPixels(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            const int most =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            differing += most > 16 ? 1 : 0;
        }
    }
    return differing;
}

/** The program of an Exec value that is one quoted argument, as a launcher reads it. */
QString quotedProgram(const QString &exec)
{
    QString value;
    for (qsizetype i = 0; i < exec.size(); ++i) // the entry's own escapes first
        value += exec.at(i) == u'\\' && i + 1 < exec.size() ? exec.at(++i) : exec.at(i);
    value.replace(QStringLiteral("%%"), QStringLiteral("%"));
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"'))
        return QStringLiteral("<not one quoted argument: %1>").arg(exec);
    QString program;
    for (qsizetype i = 1; i + 1 < value.size(); ++i)
        program += value.at(i) == u'\\' ? value.at(++i) : value.at(i);
    return program;
}

/** Which files of a folder were opened since the watch began, by anyone. */
class OpenWatch
{
public:
    explicit OpenWatch(const QString &dir)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(dir).constData(), IN_OPEN);
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool opened(const QString &name)
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t n = 0;
        while (m_fd >= 0 && (n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0)
                    m_opened << QFile::decodeName(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return m_opened.contains(name);
    }

private:
    int m_fd;
    QStringList m_opened;
};

bool mapsContain(qint64 pid, const QString &path)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(path));
}

/** A user's private home: configuration, data and runtime folders, no server within reach. */
class Home
{
public:
    Home()
    {
        QDir(dir.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), userDataDir());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
        // The engine's sandbox cannot run as root, nor in many containers.
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        ProgramKey key = store();
        for (const Server server : {Server::Main, Server::Product, Server::Forum})
            key.writeString(ServerEndpoints::baseValueName(server),
                            QStringLiteral("http://127.0.0.1:9/"));
    }

    QString userDataDir() const { return dir.filePath(QStringLiteral("share")); }
    ProgramKey store() const
    {
        return ProgramKey(dir.filePath(QStringLiteral("config/vomo-soft/vomo zr.json")));
    }

    /** Hands the home to the user nobody, for a run as that user. */
    bool giveTo(uid_t uid) const
    {
        bool ok = ::chown(QFile::encodeName(dir.path()).constData(), uid, uid) == 0;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            ok = ::chown(QFile::encodeName(it.next()).constData(), uid, uid) == 0 && ok;
        return ok;
    }

    QTemporaryDir dir;
    QProcessEnvironment env;
};

class InstalledProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.isValid());
        // A prefix as users name folders, with a blank and Cyrillic letters.
        prefix = base.filePath(QStringLiteral("Мои программы"));
        const Outcome install = run(QStringLiteral(DORV_CMAKE),
                                    {QStringLiteral("--install"), QStringLiteral(DORV_BUILD_DIR),
                                     QStringLiteral("--prefix"), prefix});
        ASSERT_TRUE(install.finished);
        ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
        // Writable again, so the temporary folder can go.
        QFile::setPermissions(programFolder(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther);
    }

    QString programFolder() const { return prefix + QStringLiteral("/lib/dorv/"); }
    QString entryPath() const
    {
        return prefix + QStringLiteral("/share/applications/dorv.desktop");
    }

    /** Starts the program the menu entry names, as the given user (0: this test's). */
    void startFromMenu(const Home &home, const QStringList &arguments = {}, uid_t user = 0)
    {
        const QString exec = quotedProgram(desktopEntry(entryPath()).value(QStringLiteral("Exec")));
        program.setProcessEnvironment(home.env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setStandardOutputFile(QProcess::nullDevice());
        if (user != 0) {
            program.setChildProcessModifier([user] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
                    ::_exit(127);
            });
        }
        program.start(exec, arguments);
        ASSERT_TRUE(program.waitForStarted(30000)) << exec.toStdString();
    }

    /** The program must still run; it is ended then, its work checked already. */
    void endProgram()
    {
        EXPECT_EQ(program.state(), QProcess::Running) << "the installed program ended by itself";
        program.kill();
        program.waitForFinished(30000);
    }

    QTemporaryDir base;
    QString prefix;
    QProcess program;
};

TEST_F(InstalledProgram, OneProgramFolderHoldsWhatTheProgramLooksForBesideItself)
{
    const QString folder = programFolder();
    for (const char *name : {"dorv", "update_dorv", "dorv_melody"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(QFileInfo(folder + QLatin1String(name)).isExecutable());
    }
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("dorv_web.so")));

    // The data and skins as the program carries them, byte for byte.
    for (const QString &sub : {QStringLiteral("data"), QStringLiteral("skins")}) {
        const QString source = QStringLiteral(DORV_RESOURCES "/") + sub;
        const QStringList shipped = filesBelow(source);
        ASSERT_FALSE(shipped.isEmpty()) << qPrintable(source);
        EXPECT_EQ(filesBelow(folder + sub), shipped);
        for (const QString &file : shipped)
            EXPECT_EQ(bytesOf(folder + sub + u'/' + file), bytesOf(source + u'/' + file))
                << qPrintable(file);
    }

    // The command on the path is a link into the folder.
    const QFileInfo link(prefix + QStringLiteral("/bin/dorv"));
    ASSERT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), folder + QStringLiteral("dorv"));
}

TEST_F(InstalledProgram, TheMenuEntryIsValidAndNamesTheInstalledProgramAndItsIcon)
{
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-utils is not installed";
    const Outcome validate = run(validator, {entryPath()});
    ASSERT_TRUE(validate.finished);
    EXPECT_EQ(validate.exitCode, 0);
    EXPECT_EQ(validate.output, QString()) << "not even a hint";

    const QMap<QString, QString> entry = desktopEntry(entryPath());
    EXPECT_EQ(quotedProgram(entry.value(QStringLiteral("Exec"))),
              prefix + QStringLiteral("/bin/dorv"));
    EXPECT_EQ(entry.value(QStringLiteral("Type")), u"Application");
    EXPECT_EQ(entry.value(QStringLiteral("Categories")), u"Education;Sports;");
    for (const char *key : {"Name", "GenericName", "Comment"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(entry.value(QLatin1String(key))
                        .contains(QRegularExpression(QStringLiteral("[а-яА-Я]"))));
    }

    // The icon of the entry is the apple of the program's windows, at every size of the theme.
    ASSERT_EQ(entry.value(QStringLiteral("Icon")), u"dorv");
    const QString theme = prefix + QStringLiteral("/share/icons/hicolor/");
    QStringList expected;
    for (const int size : ProgramIcon::sizes()) {
        SCOPED_TRACE(size);
        const QString file = QStringLiteral("%1x%1/apps/dorv.png").arg(size);
        expected << file;
        const QImage installed(theme + file);
        ASSERT_EQ(installed.size(), QSize(size, size));
        EXPECT_EQ(installed.convertToFormat(QImage::Format_ARGB32),
                  ProgramIcon::picture(size).convertToFormat(QImage::Format_ARGB32));
    }
    // And once scalable, for software centres and any other size: the same apple, but for the
    // edges its renderer smooths its own way.
    const QString scalable = QStringLiteral("scalable/apps/dorv.svg");
    expected << scalable;
    QSvgRenderer svg(theme + scalable);
    ASSERT_TRUE(svg.isValid());
    constexpr int size = 256;
    QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    EXPECT_LT(differingPixels(drawn, ProgramIcon::picture(size)), size * size / 100);

    expected.sort();
    EXPECT_EQ(filesBelow(theme), expected);
}

TEST_F(InstalledProgram, StartedFromTheMenuItKeepsItsDataBesideItselfAndReadsItsSkins)
{
    Home home;
    ProgramKey store = home.store();
    ASSERT_EQ(store.writeString(QStringLiteral("skin"), QStringLiteral("Тёмная")), QString());
    OpenWatch skins(programFolder() + QStringLiteral("skins"));

    startFromMenu(home);
    // Through the link, the running file is the one of the program folder.
    EXPECT_EQ(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(program.processId())),
              programFolder() + QStringLiteral("dorv"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return skins.opened(QStringLiteral("Тёмная.qss")); }, 30000))
        << "the stored skin was not read from the installed skins";
    // A folder the user may write to, outside /usr and /opt: "qm/" beside the program.
    EXPECT_TRUE(QFileInfo(programFolder() + QStringLiteral("qm")).isDir());
    EXPECT_FALSE(QFileInfo::exists(home.userDataDir() + QStringLiteral("/Vomo-Soft")));
    EXPECT_FALSE(QFileInfo::exists(home.userDataDir() + QStringLiteral("/Vomo Soft")));
    endProgram();
}

TEST_F(InstalledProgram, InAFolderTheUserCannotWriteToItsDataIsInTheUsersDataFolder)
{
    Home home;
    ASSERT_TRUE(QFile::setPermissions(programFolder(), QFile::ReadOwner | QFile::ExeOwner |
                                                           QFile::ReadOther | QFile::ExeOther));
    // root writes everywhere: the program runs as nobody then, who reaches only its own home.
    const uid_t user = ::geteuid() == 0 ? nobody : 0;
    if (user != 0) {
        ASSERT_TRUE(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner | QFile::ExeOther));
        ASSERT_TRUE(home.giveTo(user));
    }

    startFromMenu(home, {}, user);
    const QString userData = home.userDataDir() + QStringLiteral("/Vomo-Soft/qm");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(userData).isDir(); }, 30000));
    EXPECT_FALSE(QFileInfo::exists(programFolder() + QStringLiteral("qm")));
    endProgram();
}

TEST_F(InstalledProgram, TheNewsPageAfterTheLogInShowsThroughTheInstalledWebPlugin)
{
    StandIn::clearProxyVariables();
    StandIn server;
    Home home;
    ProgramKey store = home.store();
    server.configure(store);
    StandIn::Reply check;
    check.body = ";TKN1;4.60.0.0;4.50.0.0;;;;Сервер на связи;17;0;;;test;promo";
    server.setReply(Server::Main, QStringLiteral("base/update3.php"), check);
    StandIn::Reply page;
    page.body = "<html><body>Новости</body></html>";
    server.setReply(Server::Main, QStringLiteral("info.html"), page);
    ASSERT_TRUE(QDir().mkpath(programFolder() + QStringLiteral("qm/Анна")));

    startFromMenu(home, {QStringLiteral("Анна")});
    const QString plugin = programFolder() + QStringLiteral("dorv_web.so");
    EXPECT_TRUE(QTest::qWaitFor([&] { return mapsContain(program.processId(), plugin); }, 60000))
        << "the installed web plugin was not loaded";
    EXPECT_EQ(server.requestsTo(QStringLiteral("info.html")).size(), 1);
    endProgram();
}

TEST_F(InstalledProgram, TheInstalledMelodyHelperPlaysTheInstalledMelody)
{
    // Started as the alarm starts it: the helper beside the program, the melody of the settings'
    // default, "data\eat.mp3" of the program folder. It ends by itself, with or without sound.
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(programFolder() + QStringLiteral("dorv_melody"),
                 {programFolder() + QStringLiteral("data/eat.mp3")});
    ASSERT_TRUE(helper.waitForFinished(30000));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 0);
}

} // namespace
