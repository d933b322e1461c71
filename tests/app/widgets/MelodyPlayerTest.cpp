#include "app/TForm33.h"
#include "app/widgets/MediaAlarmPlayer.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>

namespace {

QString writeFile(const Harness &h, const QString &name, const QByteArray &bytes)
{
    const QString path = h.root() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A real melody: a tone as 8 kHz mono 16-bit PCM.
QByteArray toneWav(int seconds)
{
    const quint32 rate = 8000;
    const quint32 samples = rate * quint32(seconds);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << rate * 2 << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << samples * 2;
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
    return bytes;
}

class HelperPath
{
public:
    explicit HelperPath(const QString &path)
        : m_saved(MediaAlarmPlayer::helperPath())
    {
        MediaAlarmPlayer::setHelperPath(path);
    }
    ~HelperPath() { MediaAlarmPlayer::setHelperPath(m_saved); }

private:
    QString m_saved;
};

// Whatever the machine's sound (none, no plugins, a real output), the calls return at once.
TEST(MediaAlarmPlayer, PlayAndStopReturnAtOnceWhateverTheFile)
{
    Harness h;
    MediaAlarmPlayer player;
    player.play(); // no file name yet
    EXPECT_FALSE(player.isPlaying());
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"missing.mp3", {}},
        {"empty.mp3", {}},
        {"noise.wav", QByteArray("RIFF\x04\0\0\0WAVE", 12)},
        {"text.mp3", "ID3 not really a sound"},
        {"tone.wav", toneWav(3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QString path = name == QStringLiteral("missing.mp3")
                                 ? h.root() + QStringLiteral("/missing.mp3")
                                 : writeFile(h, name, c.bytes);
        player.setFileName(path);
        EXPECT_EQ(player.fileName(), path);
        QElapsedTimer clock;
        clock.start();
        player.play();
        player.play(); // again: the first one is ended, not left behind
        QCoreApplication::processEvents();
        player.stop();
        EXPECT_FALSE(player.isPlaying());
        EXPECT_LT(clock.elapsed(), 2000);
    }
}

TEST(MediaAlarmPlayer, FilesThatCannotBePlayedStartNoHelper)
{
    Harness h;
    MediaAlarmPlayer player;
    for (const QString &path : {h.root() + QStringLiteral("/missing.mp3"),
                                writeFile(h, QStringLiteral("empty.mp3"), {}), h.root()}) {
        SCOPED_TRACE(path.toStdString());
        player.setFileName(path);
        player.play();
        EXPECT_FALSE(player.isPlaying());
    }
}

TEST(MediaAlarmPlayer, MissingHelperMeansSilence)
{
    Harness h;
    const HelperPath missing(h.root() + QStringLiteral("/no-such-helper"));
    MediaAlarmPlayer player;
    player.setFileName(writeFile(h, QStringLiteral("tone.wav"), toneWav(1)));
    player.play();
    EXPECT_FALSE(player.isPlaying());
    player.stop();
}

// A damaged melody or a backend that cannot start ends the helper by itself.
TEST(MediaAlarmPlayer, HelperEndsOnAFileItCannotPlay)
{
    Harness h;
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(MediaAlarmPlayer::helperPath(),
                 {writeFile(h, QStringLiteral("text.mp3"), "ID3 not really a sound")});
    ASSERT_TRUE(helper.waitForStarted(5000));
    EXPECT_TRUE(helper.waitForFinished(20000));
    EXPECT_FALSE(helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0);
}

// The helper never outlives the program that started it, even one killed outright.
TEST(MediaAlarmPlayer, HelperEndsWhenItsParentDies)
{
    Harness h;
    const QString tone = writeFile(h, QStringLiteral("tone.wav"), toneWav(30));
    QProcess parent;
    parent.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\" & echo $!; wait"),
                  MediaAlarmPlayer::helperPath(), tone});
    ASSERT_TRUE(parent.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return parent.canReadLine(); }, 5000));
    const pid_t helperPid = parent.readLine().trimmed().toInt();
    ASSERT_GT(helperPid, 0);
    // Without a sound backend the helper and so the shell may be gone already; a pid of 0
    // would kill this whole process group.
    if (const pid_t shellPid = pid_t(parent.processId()); shellPid > 0)
        ::kill(shellPid, SIGKILL);
    parent.waitForFinished(5000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(helperPid, 0) != 0; }, 10000))
        << "the melody helper still runs after its parent was killed";
    ::kill(helperPid, SIGKILL);
}

// In a fresh process, as on a machine whose sound backend is missing or broken: a melody that
// really plays, an alarm on screen, the melody again; the program goes on and ends normally.
TEST(MediaAlarmPlayer, AlarmWithARealMelodyNeverEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Row {
        const char *what;
        QList<std::pair<const char *, QString>> environment;
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plugins = dir.path() + QStringLiteral("/plugins");
    QDir().mkpath(plugins);
    const Row rows[] = {
        {"no sound plugins",
         {{"GST_PLUGIN_SYSTEM_PATH_1_0", plugins},
          {"GST_PLUGIN_PATH_1_0", plugins},
          {"GST_REGISTRY_1_0", dir.path() + QStringLiteral("/registry.bin")}}},
        {"the other media backend", {{"QT_MEDIA_BACKEND", QStringLiteral("ffmpeg")}}},
    };
    const QString tone = dir.path() + QStringLiteral("/tone.wav");
    {
        QFile file(tone);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toneWav(1));
    }
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EXIT(
            {
                for (const auto &[name, value] : row.environment)
                    qputenv(name, value.toLocal8Bit());
                TForm33 form;
                auto *player = dynamic_cast<MediaAlarmPlayer *>(form.mediaPlayer());
                for (int round = 0; round < 2; ++round) {
                    form.playMelody(tone);
                    form.showAlarm(QStringLiteral("07:30"), QStringLiteral("Витамин D"),
                                   QStringLiteral("после еды"));
                    // Ended or still playing after the limit: either way the program goes on.
                    static_cast<void>(
                        QTest::qWaitFor([player] { return !player->isPlaying(); }, 2000));
                }
                form.sBitBtn1Click();
                dir.remove();
                std::exit(0);
            },
            testing::ExitedWithCode(0), "");
    }
}

} // namespace
