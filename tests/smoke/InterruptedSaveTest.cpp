// The program killed at random moments while it saves a large day, at a take-over or at a day
// switch: every file stays whole.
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
constexpr int killShare = 5;
#else
constexpr int killShare = 1;
#endif

using Files = QMap<QString, QByteArray>; // path below the data folder -> bytes

QString dateText(const QDate &day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

QString today()
{
    return dateText(Clock::today());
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

// A day of the history: a few foods and activities, water.
QStringList historyDay(int n)
{
    QStringList lines{QStringLiteral("день %1").arg(n)};
    for (int i = 0; i < 8; ++i)
        lines << QStringLiteral("Продукт %1;%2;3,5;2,1;12,4;85;;1;40;%3:00;;0;;;;%1;0;")
                     .arg(i)
                     .arg(50 + n % 100)
                     .arg(7 + i, 2, 10, QLatin1Char('0'));
    lines << QStringLiteral("1%%") << QStringLiteral("680") << QStringLiteral("70,5")
          << QStringLiteral("28") << QStringLiteral("16,8") << QStringLiteral("99,2")
          << QStringLiteral("2%%") << QStringLiteral("Ходьба;30;120;;") << QStringLiteral("3%%")
          << QStringLiteral("120") << QStringLiteral("1500") << QStringLiteral("4%%")
          << QStringLiteral("5%%") << QStringLiteral("09:00;500;") << QStringLiteral("6%%");
    return lines;
}

// What saves the day while the kills come.
enum class Saver {
    TakeOver,  // the real program, logged in from its command line, asked to take over
    DaySwitch, // the program whose user steps the meals tab's day back and forth
};

struct Shape {
    Saver saver;
    bool threeYears; // about a thousand earlier days, each with its readings and training
};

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

    Lane(quint32 seed, Shape shape)
        : m_today(Clock::today())
        , m_random(seed)
        , m_shape(shape)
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
        const auto writeDay = [&dir](const QString &date, const QStringList &day) {
            const QString name = date + QStringLiteral(".txt");
            return QStringList{
                TextFile::writeLines(dir + name, day),
                TextFile::writeLines(dir + QStringLiteral("med/") + name, readings()),
                TextFile::writeLines(dir + QStringLiteral("training2/") + name, trainingDay())};
        };
        QStringList errors = writeDay(dateText(m_today), largeDay());
        errors << TextFile::writeLines(dir + QStringLiteral("training2/Сила.csv"),
                                       trainingDay().mid(1))
               << TextFile::writeLines(m_home.dataRoot() + QStringLiteral("data/redact.csv"),
                                       {QStringLiteral("Яблоко;0,5;0,4;10;48;35;;")});
        if (m_shape.saver == Saver::DaySwitch)
            errors << writeDay(dateText(m_today.addDays(-1)), largeDay());
        for (int back = 2; m_shape.threeYears && back <= 3 * 365; ++back)
            errors << writeDay(dateText(m_today.addDays(-back)), historyDay(back));
        for (const QString &error : std::as_const(errors)) {
            if (!error.isEmpty())
                return fail(error.toStdString());
        }

        // What the program itself writes of the prepared profile is the new content; the same
        // lines as the Windows program kept them (Windows-1251) are the old one, so every save
        // changes every file it writes and a kill shows how far a save got.
        if (m_shape.saver == Saver::TakeOver) {
            if (!cleanRun())
                return false;
            m_newer = files();
            takeOlderFromNewer();
        } else {
            // The switch's first saves are told by the files leaving their old form.
            m_newer = files();
            takeOlderFromNewer();
            if (!put(m_older) || !switchRun(false))
                return false;
            const Files prepared = m_older;
            m_newer.clear();
            const Files now = files();
            for (auto it = now.begin(); it != now.end(); ++it) {
                // A save's copy the kill left beside its file.
                if (!prepared.contains(it.key()))
                    QFile::remove(m_home.dataRoot() + it.key());
                else
                    m_newer.insert(it.key(), it.value());
            }
        }
        if (saved(m_newer).size() < (m_shape.saver == Saver::TakeOver ? 7 : 4))
            return fail("the save wrote only " + saved(m_newer).keys().join(u' ').toStdString());

        // The old form loads and saves to the very same new content; watching it do so tells
        // when the save runs.
        if (!put(m_older) || !run(true))
            return false;
        if (files() != m_newer)
            return fail("a Windows-1251 profile did not save to the same content");
        return put(m_older);
    }

    bool kill(int kill, Counts &counts)
    {
        const Files before = files();
        // From well before the save's first file to well after its last.
        const auto waitIntoTheSave = [this] {
            const qint64 from = m_saveStartUs / 2;
            const qint64 to = m_saveEndUs + (m_saveEndUs - m_saveStartUs) / 2 + 1000;
            std::this_thread::sleep_for(std::chrono::microseconds(
                from + m_random.bounded(static_cast<quint32>(to - from))));
        };
        if (m_shape.saver == Saver::DaySwitch) {
            if (!startSwitching())
                return false;
            waitIntoTheSave();
        } else if (kill % 4 == 0) {
            // Every fourth kill lands anywhere in the start and the log-in, the others after
            // the take-over request, while the save runs or soon after.
            m_home.start(m_program, {profile}, true);
            QTest::qWait(static_cast<int>(m_random.bounded(1500)));
        } else {
            if (!startLoggedIn())
                return fail("the program did not log in after a kill");
            if (!requestTakeOver())
                return fail("the take-over request did not go out");
            waitIntoTheSave();
        }
        ::kill(static_cast<pid_t>(m_program.processId()), SIGKILL);
        if (!m_program.waitForFinished(30000))
            return fail("the killed program did not end");

        const Files now = withoutStrayCopies(files(), &counts.strayCopies);
        int renewed = 0;
        for (auto it = now.begin(); it != now.end(); ++it) {
            const bool isNew = m_newer.contains(it.key()) && it.value() == m_newer.value(it.key());
            const bool isOld = m_older.contains(it.key()) && it.value() == m_older.value(it.key());
            if (!isNew && !isOld)
                return fail("partial or unknown file " + it.key().toStdString());
            renewed += isNew && isSaved(it.key()) ? 1 : 0;
        }
        for (const QString &path : m_newer.keys()) {
            if (!now.contains(path))
                return fail("missing " + path.toStdString());
        }
        const qsizetype savedCount = saved(m_newer).size();
        // Nothing changed: killed before the save; all new: after it; else in the middle.
        ++(now == before           ? counts.beforeSave
           : renewed == savedCount ? counts.afterSave
                                   : counts.duringSave);
        // A kill during a save leaves a mix of both, which the next start loads; a whole save
        // is undone so that the next kill can tell again how far its save got.
        return renewed != savedCount || put(m_older);
    }

    bool dateChanged() const { return m_dateChanged; }

    // The next start logs in, shows the day and saves it whole.
    bool finish()
    {
        if (!run(false))
            return false;
        return files() == m_newer || fail("the start after the kills did not save the day whole");
    }

private:
    bool fail(const std::string &what)
    {
        // After midnight the program opens another day: that lane's run tells nothing.
        if (today() != dateText(m_today))
            m_dateChanged = true;
        else
            ADD_FAILURE() << m_home.dir.path().toStdString() << ": " << what;
        return false;
    }

    // The files a save of this lane writes: the history of earlier days is only read.
    bool isSaved(const QString &path) const
    {
        static const QRegularExpression dayFile(
            QStringLiteral("^[^/]+/(med/|training2/)?(\\d\\d\\.\\d\\d\\.\\d\\d\\d\\d)\\.txt$"));
        const QRegularExpressionMatch day = dayFile.match(path);
        const QString date = day.captured(2);
        if (m_shape.saver == Saver::TakeOver)
            return !day.hasMatch() || date == dateText(m_today);
        // The switch saves the day it leaves with its readings; the trainings are not its.
        return day.hasMatch() && day.captured(1) != QStringLiteral("training2/") &&
               (date == dateText(m_today) || date == dateText(m_today.addDays(-1)));
    }

    Files saved(const Files &all) const
    {
        Files some;
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (isSaved(it.key()))
                some.insert(it.key(), it.value());
        }
        return some;
    }

    void takeOlderFromNewer()
    {
        m_older.clear();
        for (auto it = m_newer.begin(); it != m_newer.end(); ++it)
            m_older.insert(it.key(), isSaved(it.key()) ? as1251(it.value()) : it.value());
    }

    QByteArray bytesOf(const QString &path) const
    {
        QFile file(m_home.dataRoot() + path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Files files() const
    {
        Files found;
        QDirIterator it(m_home.dataRoot(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next().mid(m_home.dataRoot().size());
            found.insert(path, bytesOf(path));
        }
        return found;
    }

    // Only the files the save writes, read often while it runs.
    Files savedFiles() const
    {
        Files found;
        for (const QString &path : m_newer.keys()) {
            if (isSaved(path))
                found.insert(path, bytesOf(path));
        }
        return found;
    }

    // A save replaces a file by renaming a whole new copy over it; killed between the copy
    // getting its name and the rename, that copy stays beside the file. It is removed.
    Files withoutStrayCopies(Files now, int *strays)
    {
        static const QRegularExpression saveCopy(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
        for (auto it = now.begin(); it != now.end();) {
            const QRegularExpressionMatch copy = saveCopy.match(it.key());
            if (!m_newer.contains(it.key()) && copy.hasMatch() &&
                m_newer.value(copy.captured(1)) == it.value()) {
                ++*strays;
                QFile::remove(m_home.dataRoot() + it.key());
                it = now.erase(it);
                continue;
            }
            ++it;
        }
        return now;
    }

    bool put(const Files &content)
    {
        for (auto it = content.begin(); it != content.end(); ++it) {
            if (!isSaved(it.key()))
                continue;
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
        m_home.start(m_program, {profile}, true);
        return m_home.waitForLogIn(m_program, profile);
    }

    // Starts the program whose user switches the day; true once the switching has begun. The
    // log-in comes first, so it has the log-in's limit (a sanitizer build of three years is slow).
    bool startSwitching()
    {
        m_home.start(m_program, {profile}, true, QStringLiteral(DORV_DAY_SWITCHER));
        QByteArray told;
        QElapsedTimer waited;
        waited.start();
        while (!told.contains("switching") && m_program.state() == QProcess::Running &&
               waited.elapsed() < 60000) {
            m_program.waitForReadyRead(1000);
            told += m_program.readAllStandardOutput();
        }
        return told.contains("switching") || fail("the day switching did not begin");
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

    bool run(bool watch)
    {
        return m_shape.saver == Saver::TakeOver ? cleanRun(watch) : switchRun(watch);
    }

    // A whole run: the log-in, the take-over's save and a normal end.
    bool cleanRun(bool watch = false)
    {
        if (!startLoggedIn())
            return fail("the program did not log in");
        QElapsedTimer sinceRequest;
        sinceRequest.start();
        if (!requestTakeOver())
            return fail("the take-over request did not go out");
        const Files older = saved(m_older);
        const Files newer = saved(m_newer);
        std::optional<qint64> started;
        std::optional<qint64> ended;
        while (watch && !ended && m_program.state() == QProcess::Running &&
               sinceRequest.elapsed() < 30000) {
            const Files now = savedFiles();
            if (!started && now != older)
                started = sinceRequest.nsecsElapsed() / 1000;
            if (now == newer)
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

    // The day switched until every file of the switch's saves is new (watched: the new content
    // known), then the program killed; the files stay whole, as the kills show.
    bool switchRun(bool watch)
    {
        if (!startSwitching())
            return false;
        QElapsedTimer sinceSwitching;
        sinceSwitching.start();
        const Files older = saved(m_older);
        const Files newer = saved(m_newer);
        std::optional<qint64> started;
        std::optional<qint64> ended;
        while (!ended && m_program.state() == QProcess::Running &&
               sinceSwitching.elapsed() < 30000) {
            const Files now = savedFiles();
            if (!started && now != older)
                started = sinceSwitching.nsecsElapsed() / 1000;
            bool allLeft = true;
            for (auto it = now.begin(); it != now.end(); ++it)
                allLeft = allLeft && it.value() != older.value(it.key()) && !it.value().isEmpty();
            if (watch ? now == newer : allLeft)
                ended = sinceSwitching.nsecsElapsed() / 1000;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::kill(static_cast<pid_t>(m_program.processId()), SIGKILL);
        if (!m_program.waitForFinished(30000))
            return fail("the switching program did not end");
        int strays = 0;
        withoutStrayCopies(files(), &strays);
        if (!started || !ended)
            return fail("the switch's saves were not seen");
        if (watch) {
            m_saveStartUs = *started;
            m_saveEndUs = *ended;
        }
        return true;
    }

    RealProgram m_home;
    QDate m_today;
    bool m_dateChanged = false;
    QProcess m_program;
    QRandomGenerator m_random;
    Shape m_shape;
    Files m_newer;
    Files m_older;
    // Watched, a run notes when its save's first file changed and when all were new.
    qint64 m_saveStartUs = 0;
    qint64 m_saveEndUs = 0;
};

// Kills in four lanes side by side; the counts of all, and whether the date changed meanwhile.
Lane::Counts killInLanes(Shape shape, int kills)
{
    kills /= killShare;
    constexpr int lanes = 4;
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QList<Lane::Counts> counts(lanes);
    QList<QThread *> threads;
    for (int i = 0; i < lanes; ++i) {
        threads.append(QThread::create([&, i] {
            Lane lane(seed + static_cast<quint32>(i), shape);
            bool going = lane.prepare();
            for (int k = 0; going && k < kills / lanes; ++k)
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
        total.dateChanged = total.dateChanged || c.dateChanged;
    }
    std::cout << "[          ] " << kills << " kills: " << total.duringSave << " during a save, "
              << total.beforeSave << " before it, " << total.afterSave << " after it; "
              << total.strayCopies << " whole new copies left beside their file (seed " << seed
              << ")" << std::endl;
    return total;
}

} // namespace

TEST(InterruptedSaves, EveryFileIsItsOldOrItsNewContentAfterEachOf200Kills)
{
    const Lane::Counts counts = killInLanes({Saver::TakeOver, false}, 200);
    RecordProperty("killsDuringSave", counts.duringSave);
    if (counts.dateChanged)
        GTEST_SKIP() << "the date changed during the run";
}

TEST(InterruptedSaves, AProfileOfThreeYearsKeepsEveryFileWholeThrough60Kills)
{
    const Lane::Counts counts = killInLanes({Saver::TakeOver, true}, 60);
    RecordProperty("killsDuringSave", counts.duringSave);
    if (counts.dateChanged)
        GTEST_SKIP() << "the date changed during the run";
}

TEST(InterruptedSaves, TheDaySwitchsSavesKeepEveryFileOfThreeYearsWholeThrough60Kills)
{
    const Lane::Counts counts = killInLanes({Saver::DaySwitch, true}, 60);
    RecordProperty("killsDuringSave", counts.duringSave);
    if (counts.dateChanged)
        GTEST_SKIP() << "the date changed during the run";
}
