/*
 * Checks the desktop entry that starts the program at log-in: the quoting of its Exec line,
 * writing and removing the file, and reading the profile and the on or off state back from it. The
 * fixture points XDG_CONFIG_HOME at a temporary folder, so the functions under test find their
 * file there and the user's own entry stays out of it.
 */
#include "app/platform/Autostart.h"

#include "tests/support/Printers.h"
#include "tests/support/ScopedVariable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AutostartTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }

    // The variable belongs to the whole process, and the functions look it up when called, so a
    // change takes effect at the next call.
    static void setConfigHome(const QString &dir)
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir));
    }

    QString entryPath() const
    {
        return tmp.filePath(QStringLiteral("config/autostart/VomoDorv.desktop"));
    }

    // A missing file also gives an empty array, so tests about removal ask for the file's
    // existence instead.
    QByteArray entryBytes() const
    {
        QFile file(entryPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeEntry(const QByteArray &bytes) const
    {
        // A failed assertion leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(entryPath()).absolutePath()));
        QFile file(entryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The folder has to be declared first, because the variable's value is built from its path.
    // The "config" folder inside is not created here, so writing the entry has to make it.
    QTemporaryDir tmp;
    const ScopedVariable configHome{"XDG_CONFIG_HOME",
                                    QFile::encodeName(tmp.filePath(QStringLiteral("config")))};
};

} // namespace

// Two layers of escaping follow each other. A quote in the profile first becomes \" inside the
// quoted argument, then the backslash is doubled for the file, which gives \\". A lone backslash
// ends up as four. A percent sign is doubled, a tab becomes \t, and an empty profile adds no
// argument.
TEST(AutostartExecLine, QuotesEachArgumentThenEscapesTheValue)
{
    const struct {
        const char16_t *program;
        const char16_t *profile;
        const char16_t *expected;
    } cases[] = {
        {u"/opt/dorv/dorv", u"", uR"("/opt/dorv/dorv")"},
        {u"/home/u/My Apps/dorv", u"Иван", uR"("/home/u/My Apps/dorv" "Иван")"},
        {u"/home/u/dorv", uR"(Ма "ша" \ 1)", uR"("/home/u/dorv" "Ма \\"ша\\" \\\\ 1")"},
        {u"/home/u/$HOME`x`/dorv", u"", uR"("/home/u/\\$HOME\\`x\\`/dorv")"},
        {u"/home/u/100%/dorv", u"50%", uR"("/home/u/100%%/dorv" "50%%")"},
        {u"/home/u/dorv", u"a\tb", uR"("/home/u/dorv" "a\tb")"},
    };
    for (const auto &c : cases) {
        const QString program = QString::fromUtf16(c.program);
        const QString profile = QString::fromUtf16(c.profile);
        SCOPED_TRACE((program + QLatin1Char('|') + profile).toStdString());
        EXPECT_EQ(autostartExecLine(program, profile), QString::fromUtf16(c.expected));
    }
}

TEST_F(AutostartTest, WritesTheEntryInTheUsersConfigFolder)
{
    EXPECT_EQ(autostartEntryPath(), entryPath());
    ASSERT_EQ(setAutostart(true, QStringLiteral("/home/u/dorv"), QStringLiteral("Иван")),
              QString());
    // The complete text is compared, so the order of the keys and the final line break are fixed
    // too.
    EXPECT_EQ(entryBytes(), QStringLiteral("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=Virozedoror eduvoza Вомо\n"
                                           "Exec=\"/home/u/dorv\" \"Иван\"\n"
                                           "X-GNOME-Autostart-enabled=true\n")
                                .toUtf8());
    EXPECT_TRUE(autostartEnabled());
}

// Both escaping layers have to be undone in reverse order to get the profile back. The program
// path holds quotes as well, so the reader must find the true end of the first argument before it
// takes the second.
TEST_F(AutostartTest, ProfileRoundTripsThroughTheEntry)
{
    const char16_t *profiles[] = {
        u"Иван", uR"(Ма "ша" \ 1)", u"50% $HOME `id`", u"two  blanks ", u"a\tb\nc", u"'single'",
        u"",
    };
    for (const char16_t *p : profiles) {
        const QString profile = QString::fromUtf16(p);
        SCOPED_TRACE(profile.toStdString());
        // The result is an error text, empty on success. Every pass replaces the entry of the pass
        // before.
        ASSERT_EQ(setAutostart(true, QStringLiteral("/home/u/My \"Apps\"/dorv"), profile),
                  QString());
        EXPECT_TRUE(autostartEnabled());
        EXPECT_EQ(autostartProfile(), profile);
        // One entry line per key, whatever the profile holds.
        EXPECT_EQ(entryBytes().count('\n'), 5);
    }
}

TEST_F(AutostartTest, DisablingRemovesTheEntry)
{
    ASSERT_EQ(setAutostart(true, QStringLiteral("/home/u/dorv"), QStringLiteral("Иван")),
              QString());
    EXPECT_EQ(setAutostart(false, QString(), QString()), QString());
    EXPECT_FALSE(QFileInfo::exists(entryPath()));
    EXPECT_FALSE(autostartEnabled());
    EXPECT_EQ(autostartProfile(), QString());
    // Switching off when there is no entry counts as success.
    EXPECT_EQ(setAutostart(false, QString(), QString()), QString());
}

TEST_F(AutostartTest, ReadsAnEntryEditedByTheDesktop)
{
    // An entry is on unless X-GNOME-Autostart-enabled is false or Hidden is true; the third case
    // has neither key and counts as on. The profile is read in either case, so an entry that was
    // switched off still tells which one it was for.
    const struct {
        const char *name;
        // File escapes are resolved before the line is split, so \s turns into a blank that
        // separates two arguments. In the last case the file holds two backslashes; the first step
        // leaves one, and before a plain letter it stays.
        const char *text;
        bool enabled;
        const char16_t *profile;
    } cases[] = {
        {"switched off in the session settings",
         "[Desktop Entry]\nExec=\"/home/u/dorv\" \"Иван\"\nX-GNOME-Autostart-enabled=false\n",
         false, u"Иван"},
        {"hidden", "[Desktop Entry]\nHidden=true\nExec=/home/u/dorv Иван\n", false, u"Иван"},
        {"unquoted, blanks around =, CR LF",
         "[Desktop Entry]\r\nExec = /home/u/dorv Петя\r\nName=x\r\n", true, u"Петя"},
        {"other groups ignored",
         "# comment\n[Desktop Entry]\nExec=/home/u/dorv\n[Desktop Action a]\nExec=/x \"Вася\"\n",
         true, u""},
        {"escaped blank splits", "[Desktop Entry]\nExec=/home/u/dorv\\sМаша\n", true, u"Маша"},
        {"backslash before a plain letter stays",
         "[Desktop Entry]\nExec=\"/home/u/dorv\" \"a\\\\b\"\n", true, uR"(a\b)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeEntry(c.text);
        EXPECT_EQ(autostartEnabled(), c.enabled);
        EXPECT_EQ(autostartProfile(), QString::fromUtf16(c.profile));
    }
}

TEST_F(AutostartTest, FolderThatCannotBeMadeIsAnError)
{
    // A regular file takes the place of the config folder, so no folder can be made below it,
    // whatever rights the tests run with.
    QFile blocker(tmp.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setConfigHome(blocker.fileName());
    EXPECT_NE(setAutostart(true, QStringLiteral("/home/u/dorv"), QString()), QString());
    EXPECT_FALSE(autostartEnabled());
}
