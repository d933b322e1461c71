/*
 * Drives the alarm window taken from Harness and checks what it shows, where it appears and what
 * it asks of its melody player. Most tests first hand the form a FakePlayer, then call playMelody
 * and close the window by button, key or close(). The fake writes its calls into a list owned by
 * the test, so order and number can be compared without any sound. Melody files are made under the
 * harness root, because a path that is no file must reach the player with no call at all.
 */
#include "app/TForm33.h"
#include "app/widgets/AlarmPlayer.h"
#include "app/widgets/MediaAlarmPlayer.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// The list is borrowed, so it must be alive whenever setFileName, play or stop is called.
class FakePlayer : public AlarmPlayer
{
public:
    explicit FakePlayer(QStringList *calls)
        : m_calls(calls)
    {
    }

    void setFileName(const QString &path) override
    {
        m_fileName = path;
        *m_calls << QStringLiteral("setFileName ") + path;
    }
    // Not recorded, so the form may ask for the name without upsetting the exact comparisons of
    // the list.
    QString fileName() const override { return m_fileName; }
    void play() override { *m_calls << QStringLiteral("play"); }
    void stop() override { *m_calls << QStringLiteral("stop"); }

private:
    QStringList *m_calls;
    QString m_fileName;
};

QString writeFile(const Harness &h, const QString &name, const QByteArray &bytes)
{
    const QString path = h.root() + QLatin1Char('/') + name;
    QFile file(path);
    // EXPECT and not ASSERT, as a fatal assertion cannot return from a function that has a result.
    // The file is closed when the function returns, so the bytes are written out before the path
    // is used.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QString writeMelody(const Harness &h)
{
    return writeFile(h, QStringLiteral("melody.mp3"), "ID3 not really a sound");
}

void pressEscape(QWidget *widget)
{
    // sendEvent delivers at once, so the caller can check the window on the next line, and the
    // event may live on the stack. A key the button ignores goes on to its parent, which is how
    // Esc reaches the form.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

TEST(TForm33, StartsAsAnEmptyAlarmOnTopWithTheMediaPlayer)
{
    Harness h;
    TForm33 *form = h.forms().form33;
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Сработал таймер - Virozedoror eduvoza Вомо"));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("sPanel1"))->text(),
              QStringLiteral("00:00"));
    EXPECT_EQ(form->findChild<QPushButton *>(QStringLiteral("sBitBtn1"))->text(),
              QStringLiteral("ОК"));
    EXPECT_FALSE(form->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
    QFrame *panel = form->findChild<QFrame *>(QStringLiteral("sPanel2"));
    ASSERT_NE(panel, nullptr);
    for (const char *name : {"sLabel1", "sLabel2"}) {
        SCOPED_TRACE(name);
        QLabel *label = panel->findChild<QLabel *>(QLatin1String(name));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->wordWrap());
    }
    EXPECT_TRUE(form->sLabel1->font().bold());
    // The cast gives null both for a missing player and for one of another class, so this covers
    // both.
    EXPECT_NE(dynamic_cast<MediaAlarmPlayer *>(form->mediaPlayer()), nullptr);
}

TEST(TForm33, CentredOnTheDesktopWheneverShown)
{
    Harness h;
    TForm33 *form = h.forms().form33;
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    form->show();
    // Centres are whole pixels, so an odd difference in size may leave the two one pixel apart.
    EXPECT_LE((form->frameGeometry().center() - centre).manhattanLength(), 1);
    // Both the place and the height change before the second show, so a centre worked out only
    // once would miss.
    form->move(5, 5);
    form->sLabel1->setText(QStringLiteral("Длинный текст напоминания, который займёт не одну "
                                          "строку и сделает окно выше, чем оно было"));
    form->hide();
    form->show();
    EXPECT_LE((form->frameGeometry().center() - centre).manhattanLength(), 1);
}

TEST(TForm33, OkWithoutMelodyClosesWithoutTouchingThePlayer)
{
    Harness h;
    TForm33 *form = h.forms().form33;
    QStringList calls;
    form->setPlayer(std::make_unique<FakePlayer>(&calls));
    form->show();
    form->sBitBtn1->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QStringLiteral(", ")).toStdString();
}

TEST(TForm33, OkStopsThePlayingMelodyAndCloses)
{
    Harness h;
    TForm33 *form = h.forms().form33;
    QStringList calls;
    form->setPlayer(std::make_unique<FakePlayer>(&calls));
    const QString melody = writeMelody(h);
    form->playMelody(melody);
    // The name has to come before play, and the list comparison checks that order.
    EXPECT_EQ(calls,
              (QStringList{QStringLiteral("setFileName ") + melody, QStringLiteral("play")}));
    form->show();
    // Without this the play recorded above would fail the last check.
    calls.clear();
    form->sBitBtn1->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(calls.contains(QStringLiteral("stop")));
    EXPECT_FALSE(calls.contains(QStringLiteral("play")));
}

TEST(TForm33, MelodyThatIsNoFilePlaysNothing)
{
    Harness h;
    TForm33 *form = h.forms().form33;
    QStringList calls;
    form->setPlayer(std::make_unique<FakePlayer>(&calls));
    QDir(h.root()).mkdir(QStringLiteral("sounds"));
    // A missing file, a folder and an empty path. The list is not cleared between them, so a call
    // in one round also fails the later ones.
    for (const QString &path : {h.root() + QStringLiteral("/missing.mp3"),
                                h.root() + QStringLiteral("/sounds"), QString()}) {
        SCOPED_TRACE(path.toStdString());
        form->playMelody(path);
        form->show();
        form->sBitBtn1->click();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(calls.isEmpty()) << calls.join(QStringLiteral(", ")).toStdString();
    }
}

TEST(TForm33, EscOrTitleBarCloseStopsThePlayingMelody)
{
    Harness h;
    TForm33 *form = h.forms().form33;
    const QString melody = writeMelody(h);
    for (const char *how : {"esc", "close"}) {
        SCOPED_TRACE(how);
        QStringList calls;
        form->setPlayer(std::make_unique<FakePlayer>(&calls));
        form->show();
        // Here the melody starts after the window is shown, while the OK test starts it before.
        // The same form serves both rounds, so it must also play again after being closed.
        form->playMelody(melody);
        calls.clear();
        if (QByteArray(how) == "esc")
            pressEscape(form->sBitBtn1);
        else
            form->close(); // what the window manager's close button asks
        EXPECT_FALSE(form->isVisible());
        // Exactly one stop: a second one on the way through closing would fail.
        EXPECT_EQ(calls, QStringList{QStringLiteral("stop")});
    }
}

} // namespace
