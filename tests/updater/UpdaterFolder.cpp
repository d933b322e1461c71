#include "tests/updater/UpdaterFolder.h"

#include "app/platform/ProgramKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

const QString updaterName = QStringLiteral("update_dorv");
const QString scriptName = QStringLiteral("script.txt");

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each early return leaves m_ok false and only the last line sets it, so a test must check ok()
// before it uses the folder.
UpdaterFolder::UpdaterFolder(bool signUpdater)
{
    if (!m_dir.isValid() || !m_etc.isValid())
        return;
    const QString updater = path(updaterName);
    if (!QFile::copy(QStringLiteral(UPDATE_DORV_BINARY), updater))
        return;
    QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (signUpdater) {
        const QString keyPath = m_etc.filePath(QStringLiteral("key.pem"));
        QFile key(keyPath);
        if (!key.open(QIODevice::WriteOnly) || key.write(TestKey::run().privatePem) <= 0)
            return;
        // Closing flushes the key to disk before the signing tool, another process, reads it.
        key.close();
        QProcess sign;
        sign.start(QStringLiteral(VOMO_SIGN_BINARY), {keyPath, updater});
        if (!sign.waitForFinished(60000) || sign.exitCode() != 0)
            return;
        QFile::remove(keyPath);
    }
    // This path must lie under the XDG_CONFIG_HOME set below, so that the child looks for its
    // settings in the same folder.
    ProgramKey store(m_etc.filePath(QStringLiteral("config/vomo-soft/vomo zr.json")));
    m_standIn.configure(store);
    setScript({});

    // Built after the stand-in, which keeps the loopback off any proxy.
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_env.insert(QStringLiteral("HOME"), m_etc.path());
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_etc.filePath(QStringLiteral("config")));
    m_env.insert(QStringLiteral("UPDATE_DORV_SCRIPT"), m_etc.filePath(scriptName));
    m_ok = true;
}

// Children are ended before the temporary folders are deleted, since a test may finish while a
// staying program still runs.
UpdaterFolder::~UpdaterFolder()
{
    for (QProcess *p : {&m_updater}) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    for (const auto &p : m_staying) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

QString UpdaterFolder::path(const QString &name) const
{
    return dir() + u'/' + name;
}

QStringList UpdaterFolder::files() const
{
    QStringList names = QDir(dir()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(updaterName);
    return names;
}

QByteArray UpdaterFolder::read(const QString &name) const
{
    return readBytes(path(name));
}

bool UpdaterFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray UpdaterFolder::oldProgram()
{
    // The NUL closes the marker; without it no version would be found in these bytes.
    return QByteArray("old program ") + "VOMO-FILEVERSION:4.60.0.0" + '\0' + "old bytes";
}

QByteArray UpdaterFolder::testProgram()
{
    return readBytes(QStringLiteral(FAKE_PROGRAM_BINARY));
}

void UpdaterFolder::setScript(const QStringList &answers) const
{
    QFile script(m_etc.filePath(scriptName));
    // One answer a line, the last one closed too: {OK, OK} becomes "OK\nOK\n". An empty list gives
    // an empty file, not one blank line.
    if (script.open(QIODevice::WriteOnly))
        script.write(answers.join(u'\n').toUtf8() + (answers.isEmpty() ? "" : "\n"));
}

QStringList UpdaterFolder::log() const
{
    const QByteArray bytes = readBytes(m_etc.filePath(scriptName) + QStringLiteral(".log"));
    // A closed last line leaves an empty piece: "a\nb\n" splits into "a", "b" and "", and the last
    // is dropped. A missing log reads as no bytes, splits into one empty piece and so ends as an
    // empty list.
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool UpdaterFolder::waitForLog(int lines, int timeoutMs) const
{
    return QTest::qWaitFor([this, lines] { return log().size() >= lines; }, timeoutMs);
}

QString UpdaterFolder::fileUrl() const
{
    return m_standIn.base(StandIn::Server::Main) + QStringLiteral("/files/dorv");
}

void UpdaterFolder::serve(const QString &versionReply, const QByteArray &file)
{
    StandIn::Reply version;
    version.body = versionReply.toUtf8();
    m_standIn.setReply(StandIn::Server::Main, QStringLiteral("getver.php"), version);
    StandIn::Reply body;
    body.body = file;
    body.headers.append(
        std::pair<QByteArray, QByteArray>("Content-Type", "application/octet-stream"));
    m_standIn.setReply(StandIn::Server::Main, QStringLiteral("files/dorv"), body);
}

int UpdaterFolder::fileRequests() const
{
    int n = 0;
    for (const StandIn::Request &request : m_standIn.requests())
        n += request.path == u"files/dorv" ? 1 : 0;
    return n;
}

void UpdaterFolder::startUpdater()
{
    m_updater.setProcessEnvironment(m_env);
    m_updater.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Started from elsewhere: the updater works on its own folder, not the working one.
    m_updater.setWorkingDirectory(QDir::tempPath());
    m_updater.start(path(updaterName), {});
    m_updater.waitForStarted(30000);
}

int UpdaterFolder::waitForUpdaterExit(int timeoutMs)
{
    if (!m_updater.waitForFinished(timeoutMs))
        return -1;
    // A crash gives -2, which cannot be mistaken for an exit code of the program.
    return m_updater.exitStatus() == QProcess::NormalExit ? m_updater.exitCode() : -2;
}

QProcess *UpdaterFolder::startStaying(const QString &programPath)
{
    QDir().mkpath(QFileInfo(programPath).absolutePath());
    // QFile::copy does not overwrite, so an earlier file of this name has to go first.
    QFile::remove(programPath);
    if (!QFile::copy(QStringLiteral(FAKE_PROGRAM_BINARY), programPath))
        return nullptr;
    QFile::setPermissions(programPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(programPath, {QStringLiteral("--stay")});
    if (!process->waitForStarted(10000))
        return nullptr;
    const QString ready = programPath + QStringLiteral(".ready");
    if (!QTest::qWaitFor([&ready] { return QFileInfo::exists(ready); }, 10000))
        return nullptr;
    // Left behind, the mark would show up in files() and end the wait too early at a later start
    // from the same path.
    QFile::remove(ready);
    // The vector may move its pointers as it grows, but not the processes they own, so addresses
    // returned earlier stay valid until the folder is destroyed.
    m_staying.push_back(std::move(process));
    return m_staying.back().get();
}
