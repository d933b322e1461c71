// The real program killed at random moments while it saves a large day: every file stays whole.
#include "app/core/Clock.h"
#include "app/core/Codec1251.h"
#include "app/core/TextFile.h"
#include "tests/smoke/RealProgram.h"
#include "tests/support/Printers.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <thread>

#ifndef __has_feature
#define __has_feature(x) 0
#endif

namespace {

const QString profile = QStringLiteral("Анна");

// Under the address sanitizer every start costs several times as much; a fifth of the kills
// still lands before, during and after the save.
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
constexpr int kills = 40;
#else
constexpr int kills = 200;
#endif

using Files = QMap<QString, QByteArray>; // path below the data folder -> bytes

QString today()
{
    return Clock::today().toString(QStringLiteral("dd.MM.yyyy"));
}

// A day as large as a busy user's: 200 foods, 50 activities, 100 glasses of water.
QStringList largeDay()
{
    QStringList lines{QStringLiteral("длинный день")};
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("Продукт %1;%2;3,5;2,1;12,4;85;;1;40;%3:%4;заметка %1;0;;;;%1;0;")
                     .arg(i)
                     .arg(50 + i)
                     .arg(6 + i / 20, 2, 10, QLatin1Char('0'))
                     .arg(i % 60, 2, 10, QLatin1Char('0'));
    lines << QStringLiteral("1%%") << QStringLiteral("17000") << QStringLiteral("70,5")
          << QStringLiteral("700") << QStringLiteral("420") << QStringLiteral("2480")
          << QStringLiteral("2%%");
    for (int i = 0; i < 50; ++i)
        lines << QStringLiteral("Занятие %1;%2;%3;;").arg(i).arg(10 + i).arg(40 + i);
    lines << QStringLiteral("3%%") << QStringLiteral("3725") << QStringLiteral("20000")
          << QStringLiteral("4%%") << QStringLiteral("5%%");
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("%1:%2;200;")
                     .arg(6 + i / 10, 2, 10, QLatin1Char('0'))
                     .arg(i % 10 * 5, 2, 10, QLatin1Char('0'));
    lines << QStringLiteral("6%%");
    return lines;
}

QStringList readings()
{
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("%1:00;Пульс;%2;;")
                     .arg(6 + i % 16, 2, 10, QLatin1Char('0'))
                     .arg(60 + i);
    return lines;
}

QStringList trainingDay()
{
    QStringList lines{QStringLiteral("Сила;18:30;19:45;8;тяжело, но хорошо;")};
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("%1;Упражнение %1;50x10;52,5x8;55x6;;;;;;;").arg(i);
    return lines;
}

// Lines as the Windows program kept them: Windows-1251, no byte-order mark.
QByteArray as1251(const QByteArray &utf8File)
{
    QByteArray bytes;
    for (const QString &line : TextFile::decode(utf8File))
        bytes += Codec1251::encode(line) + "\r\n";
    return bytes;
}

// One private home with its own copy of the program; lanes run side by side, so the kills
// cost the time of one lane, most of which the program spends waiting for its log-in timer.
class Lane
{
public:
    struct Counts {
        int duringSave = 0;
        int beforeSave = 0;
        int afterSave = 0;
        int strayCopies = 0;
        bool dateChanged = false;
    };

    explicit Lane(quint32 seed)
        : m_today(today())
        , m_random(seed)
    {
    }
    ~Lane()
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
    }

    bool prepare()
    {
        if (!m_home.dir.isValid())
            return fail("no temporary folder");
        m_home.writeStore(0);
        if (m_home.store().writeString(QStringLiteral("tren"), QStringLiteral("Сила")) != QString())
            return fail("the store cannot be written");
        const QString dir = m_home.dataRoot() + profile + u'/';
        QDir().mkpath(dir + QStringLiteral("med"));
        QDir().mkpath(dir + QStringLiteral("training2"));
        QDir().mkpath(m_home.dataRoot() + QStringLiteral("data"));
        const QString day = m_today + QStringLiteral(".txt");
        const QStringList errors = {
            TextFile::writeLines(dir + day, largeDay()),
            TextFile::writeLines(dir + QStringLiteral("med/") + day, readings()),
            TextFile::writeLines(dir + QStringLiteral("training2/") + day, trainingDay()),
            TextFile::writeLines(dir + QStringLiteral("training2/Сила.csv"), trainingDay().mid(1)),
            TextFile::writeLines(m_home.dataRoot() + QStringLiteral("data/redact.csv"),
                                 {QStringLiteral("Яблоко;0,5;0,4;10;48;35;;")}),
        };
        for (const QString &error : errors) {
            if (!error.isEmpty())
                return fail(error.toStdString());
        }

        // What the program itself writes of the prepared profile is the new content; the same
        // lines as the Windows program kept them (Windows-1251) are the old one, so every save
        // changes every file it writes and a kill shows how far a save got.
        if (!cleanRun())
            return false;
        m_newer = files();
        if (m_newer.size() < 7)
            return fail("the save wrote only " + m_newer.keys().join(u' ').toStdString());
        for (auto it = m_newer.begin(); it != m_newer.end(); ++it)
            m_older.insert(it.key(), as1251(it.value()));

        // The old form loads and saves to the very same new content; watching it do so tells
        // when after the take-over request the save runs.
        if (!put(m_older) || !cleanRun(true))
            return false;
        if (files() != m_newer)
            return fail("a Windows-1251 profile did not save to the same content");
        return put(m_older);
    }

    bool kill(int kill, Counts &counts)
    {
        const Files before = files();
        // Every fourth kill lands anywhere in the start and the log-in, the others after the
        // take-over request, while the save runs or soon after.
        if (kill % 4 == 0) {
            m_home.start(m_program, {profile}, true);
            QTest::qWait(static_cast<int>(m_random.bounded(1500)));
        } else {
            if (!startLoggedIn())
                return fail("the program did not log in after a kill");
            if (!requestTakeOver())
                return fail("the take-over request did not go out");
            // From well before the save's first file to well after its last.
            const qint64 from = m_saveStartUs / 2;
            const qint64 to = m_saveEndUs + (m_saveEndUs - m_saveStartUs) / 2 + 1000;
            std::this_thread::sleep_for(std::chrono::microseconds(
                from + m_random.bounded(static_cast<quint32>(to - from))));
        }
        ::kill(static_cast<pid_t>(m_program.processId()), SIGKILL);
        if (!m_program.waitForFinished(30000))
            return fail("the killed program did not end");

        Files now = files();
        int renewed = 0;
        for (auto it = now.begin(); it != now.end();) {
            // A save replaces a file by renaming a whole new copy over it; killed between the
            // copy getting its name and the rename, that copy stays beside the file.
            static const QRegularExpression saveCopy(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
            const QRegularExpressionMatch copy = saveCopy.match(it.key());
            if (!m_newer.contains(it.key()) && copy.hasMatch() &&
                m_newer.value(copy.captured(1)) == it.value()) {
                ++counts.strayCopies;
                QFile::remove(m_home.dataRoot() + it.key());
                it = now.erase(it);
                continue;
            }
            const bool isNew = m_newer.contains(it.key()) && it.value() == m_newer.value(it.key());
            const bool isOld = m_older.contains(it.key()) && it.value() == m_older.value(it.key());
            if (!isNew && !isOld)
                return fail("partial or unknown file " + it.key().toStdString());
            renewed += isNew ? 1 : 0;
            ++it;
        }
        for (const QString &path : m_newer.keys()) {
            if (!now.contains(path))
                return fail("missing " + path.toStdString());
        }
        // Nothing changed: killed before the save; all new: after it; else in the middle.
        ++(now == before               ? counts.beforeSave
           : renewed == m_newer.size() ? counts.afterSave
                                       : counts.duringSave);
        // A kill during a save leaves a mix of both, which the next start loads; a whole save
        // is undone so that the next kill can tell again how far its save got.
        return renewed != m_newer.size() || put(m_older);
    }

    bool dateChanged() const { return m_dateChanged; }

    // The next start logs in, shows the day and saves it whole.
    bool finish()
    {
        if (!cleanRun())
            return false;
        return files() == m_newer || fail("the start after the kills did not save the day whole");
    }

private:
    bool fail(const std::string &what)
    {
        // After midnight the program opens another day: that lane's run tells nothing.
        if (today() != m_today)
            m_dateChanged = true;
        else
            ADD_FAILURE() << m_home.dir.path().toStdString() << ": " << what;
        return false;
    }

    Files files() const
    {
        Files found;
        QDirIterator it(m_home.dataRoot(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            found.insert(path.mid(m_home.dataRoot().size()),
                         file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return found;
    }

    bool put(const Files &content)
    {
        for (auto it = content.begin(); it != content.end(); ++it) {
            if (const QString error =
                    TextFile::writeBytes(m_home.dataRoot() + it.key(), it.value());
                !error.isEmpty())
                return fail(error.toStdString());
        }
        return true;
    }

    // Starts the program with the profile on its command line; true once the log-in has run.
    bool startLoggedIn()
    {
        if (const QString error = m_home.store().remove(QStringLiteral("profile"));
            !error.isEmpty())
            return fail("the store: " + error.toStdString());
        m_home.start(m_program, {profile}, true);
        return m_home.waitForLogIn(m_program, profile);
    }

    // The take-over request a newer copy sends: save everything and end.
    bool requestTakeOver()
    {
        QLocalSocket socket;
        socket.connectToServer(m_home.socketPath());
        if (!socket.waitForConnected(5000))
            return fail("no connection: " + socket.errorString().toStdString() +
                        (m_program.state() == QProcess::Running ? ", running" : ", ended"));
        socket.write("1\n");
        return socket.waitForBytesWritten(5000) ||
               fail("not sent: " + socket.errorString().toStdString());
    }

    // A whole run: the log-in, the take-over's save and a normal end. Watched, it notes when
    // after the request the first file changed and when all were new.
    bool cleanRun(bool watch = false)
    {
        if (!startLoggedIn())
            return fail("the program did not log in");
        QElapsedTimer sinceRequest;
        sinceRequest.start();
        if (!requestTakeOver())
            return fail("the take-over request did not go out");
        std::optional<qint64> started;
        std::optional<qint64> ended;
        while (watch && !ended && m_program.state() == QProcess::Running &&
               sinceRequest.elapsed() < 30000) {
            const Files now = files();
            if (!started && now != m_older)
                started = sinceRequest.nsecsElapsed() / 1000;
            if (now == m_newer)
                ended = sinceRequest.nsecsElapsed() / 1000;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!m_program.waitForFinished(30000) || m_program.exitStatus() != QProcess::NormalExit ||
            m_program.exitCode() != 0)
            return fail("the program did not end normally");
        if (watch) {
            if (!started || !ended)
                return fail("the save was not seen");
            m_saveStartUs = *started;
            m_saveEndUs = *ended;
        }
        return true;
    }

    RealProgram m_home;
    QString m_today;
    bool m_dateChanged = false;
    QProcess m_program;
    QRandomGenerator m_random;
    Files m_newer;
    Files m_older;
    qint64 m_saveStartUs = 0;
    qint64 m_saveEndUs = 0;
};

} // namespace

TEST(InterruptedSaves, EveryFileIsItsOldOrItsNewContentAfterEachOf200Kills)
{
    constexpr int lanes = 4;
    constexpr int killsPerLane = kills / lanes;
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QList<Lane::Counts> counts(lanes);
    QList<QThread *> threads;
    for (int i = 0; i < lanes; ++i) {
        threads.append(QThread::create([&, i] {
            Lane lane(seed + static_cast<quint32>(i));
            bool going = lane.prepare();
            for (int k = 0; going && k < killsPerLane; ++k)
                going = lane.kill(k, counts[i]);
            if (going)
                lane.finish();
            counts[i].dateChanged = lane.dateChanged();
        }));
        threads.last()->start();
    }
    for (QThread *thread : threads) {
        thread->wait();
        delete thread;
    }
    Lane::Counts total;
    for (const Lane::Counts &c : counts) {
        total.duringSave += c.duringSave;
        total.beforeSave += c.beforeSave;
        total.afterSave += c.afterSave;
        total.strayCopies += c.strayCopies;
    }
    std::cout << "[          ] " << kills << " kills: " << total.duringSave << " during a save, "
              << total.beforeSave << " before it, " << total.afterSave << " after it; "
              << total.strayCopies << " whole new copies left beside their file (seed " << seed
              << ")" << std::endl;
    RecordProperty("killsDuringSave", total.duringSave);
    for (const Lane::Counts &c : counts) {
        if (c.dateChanged)
            GTEST_SKIP() << "the date changed during the run";
    }
}
