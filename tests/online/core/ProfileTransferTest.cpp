/*
 * Checks the text format that carries a profile from one computer to another, in both directions.
 * Writing gathers the profile's files and the shared tables into one list of lines: a date line,
 * then a header line and the content of each file. Reading parses such bytes into blocks, skips
 * those whose names do not fit their kind, and writes the rest below the target folders. The round
 * trip rests on a fixture and its expected transfer text, which have to be changed together.
 * Further tests cover refused names, failed writes, letter case and permissions.
 */
#include "online/core/ProfileTransfer.h"

#include "tests/support/FileBytes.h"
#include "tests/support/Printers.h"
#include "tests/support/Utf8.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

} // namespace

TEST(ProfileTransfer, BlocksInTheirGroupsAndNameOrder)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    const QString p = root + QStringLiteral("Анна/");
    // Written before A.txt and with a capital extension, to show that the output goes by name, not
    // by order of creation, and that .TXT counts as .txt.
    writeBytes(p + QStringLiteral("b.TXT"), crlfFile({"день b"}));
    writeBytes(p + QStringLiteral("A.txt"), crlfFile({"день a", ""}));
    writeBytes(p + QStringLiteral("settings.ini"), crlfFile({"1"}));
    // Has no block in the expected lines, and neither do the files in template2 and med below.
    writeBytes(p + QStringLiteral("photo.jpg"), "x");
    writeBytes(p + QStringLiteral("training2/05.03.2024.txt"), crlfFile({"Сила;;;;;"}));
    writeBytes(p + QStringLiteral("training2/Сила.csv"), crlfFile({"1;Жим;;;;;;;;;;"}));
    writeBytes(p + QStringLiteral("template/Утро.csv"), crlfFile({"08:00;Каша"}));
    writeBytes(p + QStringLiteral("template2/Бег.csv"), crlfFile({"Бег;30"}));
    writeBytes(p + QStringLiteral("med/05.03.2024.txt"), crlfFile({"08:00;Пульс;60;"}));
    writeBytes(root + QStringLiteral("userbase.csv"), crlfFile({"Сырник;10"}));
    // Old Windows-1251 files are read as such.
    writeBytes(root + QStringLiteral("userex2.csv"), "\xcc\xee\xf1\xf2\xe8\xea;;;;;\r\n");

    QString error;
    // The groups come in a fixed order: the profile's own files, the text files of training2, its
    // tables, the templates, and last the shared tables from the root. The empty line that ends
    // A.txt has to survive as a line of its own.
    EXPECT_EQ(
        ProfileTransfer::lines(root, QStringLiteral("Анна"), QDate(2024, 3, 7), 0, &error),
        utf8({"[DATE=07.03.2024. Профиль: Анна]", "[FILE=A.txt]", "день a", "", "[FILE=b.TXT]",
              "день b", "[FILE=settings.ini]", "1", "[TRN2TXT=05.03.2024.txt]", "Сила;;;;;",
              "[TRN2CSV=Сила.csv]", "1;Жим;;;;;;;;;;", "[TEMPCSV=Утро.csv]", "08:00;Каша",
              "[DATA=userbase.csv]", "Сырник;10", "[DATA=userex2.csv]", "Мостик;;;;;"}));
    EXPECT_EQ(error, QString());

    const QString out = root + QStringLiteral("data/Анна.bak");
    QDir().mkpath(root + QStringLiteral("data"));
    // The result is an error text, so an empty string means success.
    ASSERT_EQ(ProfileTransfer::write(out, root, QStringLiteral("Анна"), QDate(2024, 3, 7), 0),
              QString());
    // The transfer starts with a UTF-8 byte order mark and uses CRLF breaks, even though one of
    // the gathered files was in Windows-1251.
    EXPECT_TRUE(readBytes(out).startsWith("\xEF\xBB\xBF[DATE=07.03.2024. Профиль: Анна]\r\n"
                                          "[FILE=A.txt]\r\n"));
}

TEST(ProfileTransfer, AnEmptyProfileIsItsDateLineAlone)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    // An empty subfolder adds no header, and neither do shared tables that are missing from the
    // root.
    QDir().mkpath(root + QStringLiteral("Борис/training2"));
    QString error;
    EXPECT_EQ(ProfileTransfer::lines(root, QStringLiteral("Борис"), QDate(2024, 12, 31), 0, &error),
              utf8({"[DATE=31.12.2024. Профиль: Борис]"}));
}

namespace {

// The profile "Анна" of the transfer checks, every file as the program writes it.
struct Fixture {
    // Must stay declared before root, whose initializer reads it: members are initialised in order
    // of declaration.
    QTemporaryDir dir;
    QString root = dir.path() + QStringLiteral("/");

    Fixture()
    {
        const QString p = root + QStringLiteral("Анна/");
        writeBytes(p + QStringLiteral("07.03.2024.txt"), crlfFile({"к", "1%%"}));
        writeBytes(p + QStringLiteral("settings.ini"), crlfFile({"x"}));
        writeBytes(p + QStringLiteral("training2/07.03.2024.txt"), crlfFile({"т"}));
        writeBytes(p + QStringLiteral("training2/Прог.csv"), crlfFile({"у"}));
        writeBytes(p + QStringLiteral("template/Завтрак.csv"), crlfFile({"ш"}));
        // Here to show that med is left out: it has no block in the transfer text below, and the
        // round trip expects it to be missing.
        writeBytes(p + QStringLiteral("med/07.03.2024.txt"), crlfFile({"м"}));
        writeBytes(root + QStringLiteral("userbase.csv"),
                   crlfFile({"Сырник;10,5;8;20;200;;;;;;;;"}));
    }
};

// What writing the Fixture must give, byte for byte: the date line and six blocks in group order.
// A change to the files in Fixture has to be made here too.
const QByteArray fixtureTransfer = crlfFile(
    {"[DATE=07.03.2024. Профиль: Анна]", "[FILE=07.03.2024.txt]", "к", "1%%", "[FILE=settings.ini]",
     "x", "[TRN2TXT=07.03.2024.txt]", "т", "[TRN2CSV=Прог.csv]", "у", "[TEMPCSV=Завтрак.csv]", "ш",
     "[DATA=userbase.csv]", "Сырник;10,5;8;20;200;;;;;;;;"});

// The files below a folder by their path inside it.
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QMap<QString, QByteArray> all = fileBytesBelow(folder);
    // Keys relative to the folder let the trees of two different temporary folders be compared
    // directly.
    for (auto it = all.begin(); it != all.end(); ++it)
        files.insert(QDir(folder).relativeFilePath(it.key()), it.value());
    return files;
}

// The root must end in a slash, since the paths are joined as plain text. Templates go below the
// profile's own folder here; a test of shared templates sets templateDir itself afterwards.
ProfileTransfer::Targets targetsIn(const QString &root, const QString &profile)
{
    ProfileTransfer::Targets targets;
    targets.dataRoot = root;
    targets.profileDir = root + profile + QStringLiteral("/");
    targets.templateDir = targets.profileDir;
    return targets;
}

} // namespace

TEST(ProfileTransfer, WritesTheProfileAsTheOtherPcReadsIt)
{
    Fixture f;
    const QString out = f.root + QStringLiteral("out.txt");
    ASSERT_EQ(ProfileTransfer::write(out, f.root, QStringLiteral("Анна"), QDate(2024, 3, 7), 0),
              QString());
    // Raw bytes are compared, so the byte order mark and the line breaks count as well as the
    // text.
    EXPECT_EQ(readBytes(out), fixtureTransfer);
}

TEST(ProfileTransfer, ReadsBackEveryFileByteForByte)
{
    Fixture f;
    const ProfileTransfer::Contents contents = ProfileTransfer::parse(fixtureTransfer);
    ASSERT_TRUE(contents.valid);
    EXPECT_EQ(contents.profile, QStringLiteral("Анна"));
    // The question repeats the date and the profile name from the first line of the transfer.
    EXPECT_EQ(ProfileTransfer::question(contents),
              QStringLiteral("[ Дата: 07.03.2024. Профиль: Анна ]  Синхронизировать?"));

    // A fresh folder, so that the files found there can only come from the transfer.
    QTemporaryDir empty;
    const QString root = empty.path() + QStringLiteral("/");
    const ProfileTransfer::Outcome outcome =
        ProfileTransfer::writeBlocks(contents, targetsIn(root, QStringLiteral("Анна")));
    EXPECT_EQ(outcome.error, QString());
    // One file for each block: two of the profile itself, two in training2, one template and one
    // shared table.
    EXPECT_EQ(outcome.written, 6);
    EXPECT_TRUE(outcome.userBaseWritten);

    QMap<QString, QByteArray> expected = filesIn(f.root);
    // The transfer does not carry the med file, so this is the one difference between the source
    // tree and its copy.
    expected.remove(QStringLiteral("Анна/med/07.03.2024.txt"));
    EXPECT_EQ(filesIn(root), expected);
}

TEST(ProfileTransfer, OnlyWholeHeaderLinesStartBlocksAndLinesBeforeTheFirstAreDropped)
{
    // A header has to fill its whole line: text before or after the brackets turns it into
    // content, and the blank line is content too. Two headers in a row leave the first with an
    // empty block, and a header at the very end still makes a block.
    const ProfileTransfer::Contents contents = ProfileTransfer::parse(
        crlfFile({"[DATE=01.02.2024. Профиль: Борис]", "лишняя строка", "[FILE=01.02.2024.txt]",
                  "Каша [FILE=x.txt]", "[DATA=userbase.csv] в комментарии", "FILE DATA", "",
                  "[TRN2TXT=01.02.2024.txt]", "[FILE=пустой.txt]"}));
    ASSERT_TRUE(contents.valid);
    EXPECT_EQ(contents.profile, QStringLiteral("Борис"));
    ASSERT_EQ(contents.blocks.size(), 3);
    EXPECT_EQ(contents.blocks.at(0).name, QStringLiteral("01.02.2024.txt"));
    EXPECT_EQ(contents.blocks.at(0).lines,
              utf8({"Каша [FILE=x.txt]", "[DATA=userbase.csv] в комментарии", "FILE DATA", ""}));
    EXPECT_EQ(contents.blocks.at(1).kind, ProfileTransfer::BlockKind::TrainingDay);
    EXPECT_TRUE(contents.blocks.at(1).lines.isEmpty());
    EXPECT_EQ(contents.blocks.at(2).name, QStringLiteral("пустой.txt"));

    // Old files of the Windows program in its code page read the same.
    const ProfileTransfer::Contents old = ProfileTransfer::parse(
        QByteArray("[DATE=01.02.2024. \xcf\xf0\xee\xf4\xe8\xeb\xfc: \xc1\xee\xf0\xe8\xf1]\r\n"));
    EXPECT_TRUE(old.valid);
    EXPECT_EQ(old.profile, QStringLiteral("Борис"));
}

TEST(ProfileTransfer, ABlockNamesABareFileOfItsOwnKindOrIsSkipped)
{
    // FILE takes txt and ini in either letter case, TRN2TXT takes txt, and TRN2CSV and TEMPCSV
    // take csv. DATA goes by the name and not just the extension, so userburn.csv is refused while
    // userbase.csv is kept. A slash, a backslash, a tab, a lone .. or an empty name also gets a
    // block refused.
    const struct {
        const char *header;
        bool kept;
    } cases[] = {
        {"[FILE=../../x.txt]", false},
        {"[FILE=..]", false},
        {"[FILE=a\\b.txt]", false},
        {"[FILE=a\tb.txt]", false},
        {"[FILE=]", false},
        {"[FILE=photo.jpg]", false},
        {"[FILE=list.CSV]", false},
        {"[FILE=Anketa.INI]", true},
        {"[FILE=07.03.2024.TXT]", true},
        {"[TRN2TXT=Прог.csv]", false},
        {"[TRN2TXT=05.03.2024.txt]", true},
        {"[TRN2CSV=../Прог.csv]", false},
        {"[TRN2CSV=Прог.csv]", true},
        {"[TEMPCSV=Завтрак.txt]", false},
        {"[TEMPCSV=Завтрак.csv]", true},
        {"[DATA=settings.ini]", false},
        {"[DATA=userburn.csv]", false},
        {"[DATA=../userbase.csv]", false},
        {"[DATA=userbase.csv]", true},
        {"[DATA=userex2.csv]", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.header);
        // The date line is good in each case, so the outcome depends on the header alone: its
        // block is either kept or counted as skipped.
        const ProfileTransfer::Contents contents = ProfileTransfer::parse(
            crlfFile({"[DATE=07.03.2024. Профиль: Анна]", c.header, "строка"}));
        ASSERT_TRUE(contents.valid);
        EXPECT_EQ(contents.blocks.size(), c.kept ? 1 : 0);
        EXPECT_EQ(contents.skippedBlocks, c.kept ? 0 : 1);
    }

    // A skipped block takes its lines with it and writes nothing anywhere.
    QTemporaryDir dir;
    // The extra folder level matters: from qm/Анна/ the name ../../x.txt would land directly in
    // the temporary folder, which the last check searches as a whole.
    const QString root = dir.path() + QStringLiteral("/qm/");
    const ProfileTransfer::Contents contents =
        ProfileTransfer::parse(crlfFile({"[DATE=07.03.2024. Профиль: Анна]", "[FILE=../../x.txt]",
                                         "чужое", "[DATA=settings.ini]", "чужое"}));
    const ProfileTransfer::Outcome outcome =
        ProfileTransfer::writeBlocks(contents, targetsIn(root, QStringLiteral("Анна")));
    EXPECT_EQ(outcome.written, 0);
    EXPECT_TRUE(fileBytesBelow(dir.path()).isEmpty());
}

TEST(ProfileTransfer, TheFirstLineMustNameADateAndAProfileFolder)
{
    // The name is trimmed, and the space after the colon may be missing. Since it becomes a folder
    // name, path parts, a second colon, a backtick and a blank name are refused. So are data and
    // Training2; the latter differs from the training2 subfolder only in letter case.
    const struct {
        const char *line;
        const char16_t *profile; // nullptr: the file is refused
    } cases[] = {
        {"[DATE=07.03.2024. Профиль: Анна]", u"Анна"},
        {"[DATE=07.03.2024. Профиль:  Анна ]", u"Анна"},
        {"[DATE=07.03.2024. Профиль:Анна]", u"Анна"},
        {"[DATE=07.03.2024. Профиль: Анна: вторая]", nullptr},
        {"[DATE=01.01.2024. Профиль: ../x]", nullptr},
        {"[DATE=01.01.2024. Профиль: a/b]", nullptr},
        {"[DATE=01.01.2024. Профиль: ..]", nullptr},
        {"[DATE=01.01.2024. Профиль: data]", nullptr},
        {"[DATE=01.01.2024. Профиль: Training2]", nullptr},
        {"[DATE=01.01.2024. Профиль: an`na]", nullptr},
        {"[DATE=01.01.2024. Профиль:  ]", nullptr},
        {"[DATE=01.01.2024. Профиль: Анна", nullptr},
        {"[DATE=01.01.2024]", nullptr},
        {"Профиль: Анна]", nullptr},
        {"[FILE=07.03.2024.txt]", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // A good block follows the tested line each time, so a refusal can only come from that
        // first line.
        const ProfileTransfer::Contents contents =
            ProfileTransfer::parse(crlfFile({c.line, "[FILE=07.03.2024.txt]", "к"}));
        EXPECT_EQ(contents.valid, c.profile != nullptr);
        if (c.profile) {
            EXPECT_EQ(contents.profile, QString::fromUtf16(c.profile));
        }
    }
    EXPECT_FALSE(ProfileTransfer::parse(QByteArray()).valid);
}

TEST(ProfileTransfer, FoldersAreMadeOnlyForTheBlocksThatGoThere)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    ProfileTransfer::Targets targets = targetsIn(root, QStringLiteral("Анна"));
    // Kept apart from the profile's folder, so that the test can tell which of the two the
    // templates follow.
    targets.templateDir = root + QStringLiteral("data/");
    const ProfileTransfer::Contents days = ProfileTransfer::parse(
        crlfFile({"[DATE=07.03.2024. Профиль: Анна]", "[FILE=07.03.2024.txt]", "к"}));
    // A day file goes directly into the profile's folder, so neither subfolder may appear after
    // this write.
    EXPECT_EQ(ProfileTransfer::writeBlocks(days, targets).written, 1);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("Анна/training2")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("Анна/template")));

    // The templates follow the shared-templates folder they are given.
    const ProfileTransfer::Contents templates = ProfileTransfer::parse(
        crlfFile({"[DATE=07.03.2024. Профиль: Анна]", "[TEMPCSV=Завтрак.csv]", "ш"}));
    EXPECT_EQ(ProfileTransfer::writeBlocks(templates, targets).written, 1);
    // The template subfolder is added below the folder given in templateDir, not below the
    // profile.
    EXPECT_EQ(readBytes(root + QStringLiteral("data/template/Завтрак.csv")), crlfFile({"ш"}));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("Анна/template")));
}

TEST(ProfileTransfer, AFailedWriteStopsAndSaysWhich)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    // A folder where the day file should go cannot be replaced by it.
    QDir().mkpath(root + QStringLiteral("Анна/02.01.2024.txt"));
    // The blocked file is the middle one of three. The first write therefore counts, giving 1, and
    // the third file must not exist, because the writing ends at the failure.
    const ProfileTransfer::Contents contents = ProfileTransfer::parse(
        crlfFile({"[DATE=07.03.2024. Профиль: Анна]", "[FILE=01.01.2024.txt]", "a",
                  "[FILE=02.01.2024.txt]", "b", "[FILE=03.01.2024.txt]", "c"}));
    const ProfileTransfer::Outcome outcome =
        ProfileTransfer::writeBlocks(contents, targetsIn(root, QStringLiteral("Анна")));
    EXPECT_EQ(outcome.written, 1);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("Анна/03.01.2024.txt")));
}

TEST(ProfileTransfer, ANameInOtherLetterCaseReplacesTheFileOfThatName)
{
    // A file whose name differs only in letter case is overwritten under its existing name,
    // Cyrillic letters included, so no second copy appears. The extension is part of the
    // comparison: New.TXT does not match new.ini and becomes a new file. The row with two existing
    // names needs a file system that tells letter case apart.
    const struct {
        const char *header;
        QList<const char *> existing; // in the folder of "Анна" before the write
        const char *written;
    } cases[] = {
        {"[FILE=Settings.ini]", {"settings.ini"}, "settings.ini"},
        {"[FILE=07.03.2024.TXT]", {"07.03.2024.txt"}, "07.03.2024.txt"},
        {"[TRN2CSV=ПРОГ.csv]", {"training2/Прог.csv"}, "training2/Прог.csv"},
        {"[TEMPCSV=завтрак.CSV]", {"template/Завтрак.csv"}, "template/Завтрак.csv"},
        // The name as spelled wins where that file exists too.
        {"[FILE=Anketa.INI]", {"anketa.ini", "Anketa.INI"}, "Anketa.INI"},
        {"[FILE=New.TXT]", {"new.ini"}, "New.TXT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.header);
        QTemporaryDir dir;
        const QString root = dir.path() + QStringLiteral("/");
        const QString p = root + QStringLiteral("Анна/");
        // Holds the whole tree expected afterwards: the old files first, then the written one,
        // which takes the place of its old entry when the names are equal. Comparing whole trees
        // also catches a stray second file.
        QMap<QString, QByteArray> expected;
        for (const char *name : c.existing) {
            writeBytes(p + QString::fromUtf8(name), crlfFile({"старое"}));
            expected.insert(QStringLiteral("Анна/") + QString::fromUtf8(name),
                            crlfFile({"старое"}));
        }
        expected.insert(QStringLiteral("Анна/") + QString::fromUtf8(c.written),
                        crlfFile({"новое"}));

        const ProfileTransfer::Contents contents = ProfileTransfer::parse(
            crlfFile({"[DATE=07.03.2024. Профиль: Анна]", c.header, "новое"}));
        const ProfileTransfer::Outcome outcome =
            ProfileTransfer::writeBlocks(contents, targetsIn(root, QStringLiteral("Анна")));
        EXPECT_EQ(outcome.error, QString());
        EXPECT_EQ(outcome.written, 1);
        EXPECT_EQ(filesIn(root), expected);
    }
}

TEST(ProfileTransfer, ANewFileIsTheOwnersAloneAndAReplacedOneKeepsItsMode)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    const QString kept = root + QStringLiteral("Анна/settings.ini");
    writeBytes(kept, crlfFile({"старое"}));
    // Qt reports the owner's rights a second time as those of the current user, so both sets are
    // listed for the comparison to hold. On Unix this is mode 0644, and the owner-only set further
    // down is 0600.
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                      QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(kept, shared));
    // The day file comes twice, with another block between, so the second one meets a file that
    // this same call has just made. Its content must win, and the mode must remain that of a new
    // file.
    const ProfileTransfer::Contents contents = ProfileTransfer::parse(
        crlfFile({"[DATE=07.03.2024. Профиль: Анна]", "[FILE=settings.ini]", "новое",
                  "[FILE=07.03.2024.txt]", "день", "[TRN2TXT=07.03.2024.txt]", "жим",
                  "[FILE=07.03.2024.txt]", "день снова"}));
    const ProfileTransfer::Outcome outcome =
        ProfileTransfer::writeBlocks(contents, targetsIn(root, QStringLiteral("Анна")));
    ASSERT_EQ(outcome.error, QString());
    EXPECT_EQ(readBytes(kept), crlfFile({"новое"}));
    // Replacing the content must not take away the reading rights that the group and others had
    // before.
    EXPECT_EQ(QFile::permissions(kept), shared);
    const QFile::Permissions ownerOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // A file the read itself wrote before is replaced like any other.
    const QString day = root + QStringLiteral("Анна/07.03.2024.txt");
    EXPECT_EQ(readBytes(day), crlfFile({"день снова"}));
    EXPECT_EQ(QFile::permissions(day), ownerOnly);
    // The same mode applies to a file in a subfolder that the write had to make first.
    EXPECT_EQ(QFile::permissions(root + QStringLiteral("Анна/training2/07.03.2024.txt")),
              ownerOnly);
}
