#pragma once

#include "app/platform/ProgramKey.h"
#include "app/platform/ServerEndpoints.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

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
        // The program then says on its error output when a log-in is done.
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("dorv.login.info=true"));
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

    /**
     * Starts the program (or another binary). Its error output is read by waitForLogIn, which
     * shows it in the test's unless quiet.
     */
    void start(QProcess &p, const QStringList &arguments = {}, bool quiet = false,
               const QString &binary = QStringLiteral(DORV_BINARY)) const
    {
        p.setProcessEnvironment(env);
        m_shown[&p] = !quiet;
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
     * Waits until the copy started here has logged name in: it says so once the log-in's last
     * step has run. False when it ended or the limit passed.
     */
    bool waitForLogIn(QProcess &p, const QString &name) const
    {
        const QByteArray done = QStringLiteral("the profile %1 is open\n").arg(name).toUtf8();
        // No event loop runs here: the process is read by waiting on it.
        p.setReadChannel(QProcess::StandardError);
        QByteArray told;
        QElapsedTimer waited;
        waited.start();
        while (!told.contains(done) && p.state() == QProcess::Running && waited.elapsed() < 60000) {
            p.waitForReadyRead(100);
            const QByteArray more = p.readAllStandardError();
            if (m_shown.value(&p))
                std::cerr << more.toStdString() << std::flush;
            told += more;
        }
        return told.contains(done) && p.state() == QProcess::Running;
    }

    QTemporaryDir dir;
    QProcessEnvironment env;

private:
    static QByteArray procFile(const QProcess &p, const char *name)
    {
        QFile file(QStringLiteral("/proc/%1/").arg(p.processId()) + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Whether the error output of a process started here is shown.
    mutable QHash<const QProcess *, bool> m_shown;
};
