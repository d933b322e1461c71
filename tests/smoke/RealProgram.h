#pragma once

#include "app/platform/ProgramKey.h"
#include "app/platform/ServerEndpoints.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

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

    /**
     * Waits until the process sleeps and has used no processor time for a tenth of a second: the
     * work it was doing (a log-in, say) is done and its loop waits for events.
     */
    static bool waitUntilIdle(const QProcess &p, int timeoutMs = 30000)
    {
        const QString statPath = QStringLiteral("/proc/%1/stat").arg(p.processId());
        const auto sample = [&statPath]() -> QByteArray {
            QFile stat(statPath);
            if (!stat.open(QIODevice::ReadOnly))
                return {};
            // After the command's name: the state, then utime and stime as fields 12 and 13.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            return fields.size() > 12 ? fields[0] + ' ' + fields[11] + ' ' + fields[12]
                                      : QByteArray();
        };
        QByteArray last;
        int quiet = 0;
        return QTest::qWaitFor(
            [&] {
                const QByteArray now = sample();
                if (now.isEmpty() || p.state() != QProcess::Running)
                    return true;
                quiet = now.startsWith('S') && now == last ? quiet + 1 : 0;
                last = now;
                QTest::qSleep(20);
                return quiet >= 5;
            },
            timeoutMs);
    }

    QTemporaryDir dir;
    QProcessEnvironment env;
};
