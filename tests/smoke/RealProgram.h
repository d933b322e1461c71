#pragma once

#include "app/platform/ProgramKey.h"
#include "app/platform/ServerEndpoints.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

/**
 * A private home for the real program: its own configuration, data and runtime folders under a
 * temporary folder, its store naming the data folder "qm/" there, and the servers on a closed
 * loopback port so nothing leaves the machine.
 */
class RealProgram
{
public:
    RealProgram()
    {
        QDir(dir.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(runDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(dir.path()).mkpath(QStringLiteral("qm"));
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.path() + QStringLiteral("/share"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runDir());
    }

    QString runDir() const { return dir.path() + QStringLiteral("/run"); }
    QString dataRoot() const { return dir.path() + QStringLiteral("/qm/"); }
    QString socketPath() const { return runDir() + QStringLiteral("/VomoMutex"); }
    ProgramKey store() const
    {
        return ProgramKey(dir.path() + QStringLiteral("/config/vomo-soft/vomo zr.json"));
    }

    void writeStore(int runCopy) const
    {
        ProgramKey key = store();
        ASSERT_EQ(key.writeInt(QStringLiteral("RunCopy"), runCopy), QString());
        ASSERT_EQ(key.writeString(QStringLiteral("userdata"), dataRoot()), QString());
        using S = ServerEndpoints::Server;
        for (const S server : {S::Main, S::Product, S::Forum})
            ASSERT_EQ(key.writeString(ServerEndpoints::baseValueName(server),
                                      QStringLiteral("http://127.0.0.1:9/")),
                      QString());
    }

    /** Starts the program (or another binary); its error output goes to the test's unless quiet. */
    void start(QProcess &p, const QStringList &arguments = {}, bool quiet = false,
               const QString &binary = QStringLiteral(DORV_BINARY)) const
    {
        p.setProcessEnvironment(env);
        if (quiet)
            p.setStandardErrorFile(QProcess::nullDevice());
        else
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(binary, arguments);
        ASSERT_TRUE(p.waitForStarted(30000));
    }

    /** The running copy handles SIGTERM: its session end is set up. */
    static bool catchesTerm(const QProcess &p)
    {
        for (const QByteArray &line : procFile(p, "status").split('\n')) {
            if (line.startsWith("SigCgt:"))
                return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
        }
        return false;
    }

    /**
     * Waits until the copy's log-in of name has run: the store names the profile and the copy
     * sleeps in its event loop. False when it ended or the limit passed.
     */
    bool waitForLogIn(const QProcess &p, const QString &name) const
    {
        QElapsedTimer asleep;
        return QTest::qWaitFor(
                   [&] {
                       if (p.state() != QProcess::Running)
                           return true;
                       if (!sleeping(p) || store().readString(QStringLiteral("profile")) != name) {
                           asleep.invalidate();
                           return false;
                       }
                       if (!asleep.isValid())
                           asleep.start();
                       return asleep.elapsed() >= 300;
                   },
                   60000) &&
               p.state() == QProcess::Running;
    }

    QTemporaryDir dir;
    QProcessEnvironment env;

private:
    static QByteArray procFile(const QProcess &p, const char *name)
    {
        QFile file(QStringLiteral("/proc/%1/").arg(p.processId()) + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The state letter after the command's closing parenthesis.
    static bool sleeping(const QProcess &p)
    {
        const QByteArray stat = procFile(p, "stat");
        const qsizetype end = stat.lastIndexOf(')');
        return end >= 0 && stat.mid(end + 2, 1) == "S";
    }
};
