#pragma once

#include "shell/Forms.h"
#include "shell/StartEnvironment.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class Program;
class TForm1;

/**
 * The whole program as its start builds it, on a temporary data folder and store file, with
 * a fixed clock, a seeded random source and scripted dialogs.
 */
class Harness
{
public:
    explicit Harness(const QDateTime &now = QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    ~Harness();
    Harness(const Harness &) = delete;
    Harness &operator=(const Harness &) = delete;

    /**
     * Builds the forms (done by the constructor unless deferred through startLater()). The start
     * dialog of the first show is replaced by a no-op.
     */
    void start();

    /** Ends the program as the end of main() does; the folders stay for the test to read. */
    void end();

    /** What the start takes from the machine; change it before start(). */
    StartEnvironment &environment() { return m_environment; }

    const Forms &forms() const;
    TForm1 *form1() const;
    Program &program() const { return *m_program; }

    QString root() const { return m_dir.path(); }
    /** The data folder the program is pointed at ("userdata"), ending in "/". */
    QString dataRoot() const { return m_dir.path() + QStringLiteral("/qm/"); }
    QString storeFile() const { return m_dir.path() + QStringLiteral("/config/vomo zr.json"); }

    /**
     * Opens a profile as a log-in leaves it: the profile's folder, the day shown on the meals
     * tab and in the diary, save now pointed at that day's file.
     */
    void openProfile(const QString &name, const QDate &day);
    /**
     * The start dialog's real log-in of name with the password typed, on the day picked in its
     * calendar when one is given; true when the profile is open afterwards.
     */
    bool logIn(const QString &name, const QString &password = {}, const QDate &day = {});
    /** The day file of the open profile for a date. */
    QString dayFile(const QDate &day) const;

    /** Lets the panes load the built web engine plugin, until the next harness. */
    static void useWebEngine();

    /** A harness whose store and folders are set up but whose program is not yet built. */
    static std::unique_ptr<Harness> startLater();

private:
    struct Deferred {
    };
    Harness(Deferred, const QDateTime &now);

    QTemporaryDir m_dir;
    QByteArray m_savedConfigHome;
    QByteArray m_savedDataHome;
    StartEnvironment m_environment;
    QString m_profile;
    std::unique_ptr<Program> m_program;
};
