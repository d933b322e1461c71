#pragma once

#include "tests/support/net/StandIn.h"
#include "tests/updater/TestKey.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

/**
 * A fresh program folder for the real update_dorv: a copy of the built updater (signed with the
 * run's key unless told otherwise), a key store pointed at the stand-in, a script of answers,
 * and helpers to start the updater and the test program.
 */
class UpdaterFolder
{
public:
    explicit UpdaterFolder(bool signUpdater = true);
    ~UpdaterFolder();

    bool ok() const { return m_ok; }
    StandIn &standIn() { return m_standIn; }
    QString dir() const { return m_dir.path(); }
    QString path(const QString &name) const;

    /** The folder's files (the updater, the store and the script kept apart). */
    QStringList files() const;
    QByteArray read(const QString &name) const;
    bool write(const QString &name, const QByteArray &bytes) const;

    /** An old main program: the marker of 4.60.0.0 among other bytes. */
    static QByteArray oldProgram();
    /** The test program's bytes, signed with the given key. */
    static QByteArray testProgram();

    void setScript(const QStringList &answers) const;
    /** The boxes shown so far, one text each. */
    QStringList log() const;
    bool waitForLog(int lines, int timeoutMs = 20000) const;

    /** Serves the version reply and, at "files/dorv", the file. */
    void serve(const QString &versionReply, const QByteArray &file);
    QString fileUrl() const;
    /** The requests of the served file so far. */
    int fileRequests() const;

    void startUpdater();
    QProcess &updater() { return m_updater; }
    /** Waits for the updater to end; its exit code, or -1 when it still runs. */
    int waitForUpdaterExit(int timeoutMs = 30000);

    /** Starts the test program, copied to path, waiting until it takes SIGTERM. */
    QProcess *startStaying(const QString &programPath);

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_etc; // the store, the script and its log
    StandIn m_standIn;
    QProcessEnvironment m_env;
    QProcess m_updater;
    std::vector<std::unique_ptr<QProcess>> m_staying;
    bool m_ok = false;
};
