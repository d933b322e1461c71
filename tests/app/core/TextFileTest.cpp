#include "app/core/TextFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Printers.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/Umask.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Restores the character-type locale a test switched.
class CtypeLocale
{
public:
    CtypeLocale()
        : m_previous(std::setlocale(LC_CTYPE, nullptr))
    {
    }
    ~CtypeLocale() { std::setlocale(LC_CTYPE, m_previous.c_str()); }
    CtypeLocale(const CtypeLocale &) = delete;
    CtypeLocale &operator=(const CtypeLocale &) = delete;

    bool set(const char *name) { return std::setlocale(LC_CTYPE, name) != nullptr; }

private:
    std::string m_previous;
};

} // namespace

TEST(TextFile, LoadsAWindows1251FileWithTheRightLetters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.csv"));
    // "Овсянка;12,5" / "Ёжик №3" as the old program saved them.
    writeRaw(path, QByteArray("\xCE\xE2\xF1\xFF\xED\xEA\xE0;12,5\r\n\xA8\xE6\xE8\xEA \xB9"
                              "3\r\n"));
    QString error = QStringLiteral("stale");
    const std::optional<QStringList> lines = TextFile::loadReadOnly(path, 0, &error);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (QStringList{QStringLiteral("Овсянка;12,5"), QStringLiteral("Ёжик №3")}));
    EXPECT_TRUE(error.isEmpty());
}

TEST(TextFile, LoadsUtf8WithoutMarkFromTheFirstAttempt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    // Every byte of this UTF-8 text is also a valid Windows-1251 letter ("РџСЂРёРІРµС‚").
    writeRaw(path, QStringLiteral("Привет;ёж\nгречка").toUtf8());
    const std::optional<QStringList> lines = TextFile::loadReadOnly(path);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (QStringList{QStringLiteral("Привет;ёж"), QStringLiteral("гречка")}));
}

TEST(TextFile, ByteOrderMarksDecideTheEncoding)
{
    const std::pair<QByteArray, QStringList> cases[] = {
        {QByteArray("\xEF\xBB\xBF\xD0\xB5\xD0\xB4\xD0\xB0\r\n"), {QStringLiteral("еда")}},
        {QByteArray("\xEF\xBB\xBF"), {}},
        // A second mark is text, not another mark.
        {QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"), {QStringLiteral("\uFEFFx")}},
        // After a UTF-8 mark a bad byte is replaced; the file is not read as 1251.
        {QByteArray("\xEF\xBB\xBF\xFF"
                    "a\xFF"),
         {QStringLiteral("\uFFFDa\uFFFD")}},
        {QByteArray("\xFF\xFE\x35\x04\x0D\x00\x0A\x00\x31\x00", 10),
         {QStringLiteral("е"), QStringLiteral("1")}},
        {QByteArray("\xFE\xFF\x04\x35\x00\x0A\x00\x31", 8),
         {QStringLiteral("е"), QStringLiteral("1")}},
    };
    for (const auto &[bytes, expected] : cases) {
        SCOPED_TRACE(bytes.toHex(' ').toStdString());
        EXPECT_EQ(TextFile::decode(bytes), expected);
    }
}

TEST(TextFile, InvalidUtf8FallsBackToWindows1251)
{
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray("\xEF\xF0\xE8\xE2\xE5\xF2"), QStringLiteral("привет")},
        // A sequence cut off at the end of the file.
        {QByteArray("abc\xD0"), QStringLiteral("abcР")},
        // Overlong form and an encoded surrogate are not UTF-8.
        {QByteArray("\xC0\xAF"), QStringLiteral("АЇ")},
        {QByteArray("\xED\xA0\x80"), QStringLiteral("н\u00A0Ђ")},
        {QByteArray("\x88\xB9"), QStringLiteral("€№")},
    };
    for (const auto &[bytes, expected] : cases) {
        SCOPED_TRACE(bytes.toHex(' ').toStdString());
        EXPECT_EQ(TextFile::decode(bytes, 0), QStringList{expected});
    }
}

TEST(TextFile, SplitsLinesAtCrLfLfAndCr)
{
    const std::pair<QByteArray, QStringList> cases[] = {
        {QByteArray("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QByteArray("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QByteArray(""), {}},
        {QByteArray("\r\n"), {QString()}},
        {QByteArray("\n"), {QString()}},
        {QByteArray("\r\n\r\n"), {QString(), QString()}},
        {QByteArray("a\nb\rc"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QByteArray("a\r"), {QStringLiteral("a")}},
        {QByteArray("a\r\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QByteArray("a\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QByteArray("a\n\n"), {QStringLiteral("a"), QString()}},
        {QByteArray(" ;x; \r\n"), {QStringLiteral(" ;x; ")}},
        {QByteArray("\r"), {QString()}},
        {QByteArray("\n\r"), {QString(), QString()}},
        {QByteArray("a\rb\r\n\nc\r\r"),
         {QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c"), QString()}},
    };
    for (const auto &[bytes, expected] : cases) {
        SCOPED_TRACE(bytes.toHex(' ').toStdString());
        EXPECT_EQ(TextFile::decode(bytes), expected);
    }
}

TEST(TextFile, WriteLinesWritesMarkAndCrLfAfterEveryLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("day.txt"));
    const QStringList lines = {QStringLiteral("Каша;1"), QString(), QStringLiteral("x")};
    ASSERT_EQ(TextFile::writeLines(path, lines), QString());
    EXPECT_EQ(readBytes(path),
              QByteArray("\xEF\xBB\xBF\xD0\x9A\xD0\xB0\xD1\x88\xD0\xB0;1\r\n\r\nx\r\n"));
    EXPECT_EQ(TextFile::loadReadOnly(path), std::optional<QStringList>(lines));

    ASSERT_EQ(TextFile::writeLines(path, {}), QString());
    EXPECT_EQ(readBytes(path), QByteArray("\xEF\xBB\xBF"));
}

TEST(TextFile, ExportLinesInTheChosenEncoding)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.csv"));
    const QStringList lines{QStringLiteral("№;Жим лёжа;"), QStringLiteral("日;")};

    ASSERT_EQ(TextFile::writeExportLines(path, lines, 1), QString());
    EXPECT_EQ(readBytes(path), QByteArray("\xEF\xBB\xBF") + lines.at(0).toUtf8() + "\r\n" +
                                   lines.at(1).toUtf8() + "\r\n");

    // Windows-1251 without a mark; what it cannot hold becomes "?".
    ASSERT_EQ(TextFile::writeExportLines(path, lines, 0), QString());
    EXPECT_EQ(readBytes(path), QByteArray("\xB9;\xC6\xE8\xEC \xEB\xB8\xE6\xE0;\r\n?;\r\n"));

    EXPECT_NE(TextFile::writeExportLines(dir.filePath(QStringLiteral("no/such/x.csv")), lines, 0),
              QString());
}

TEST(TextFile, WriteBytesReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.dat"));
    writeRaw(path, QByteArray("a much longer old content"));
    const QByteArray bytes("\x00\xFF\r\n", 4);
    ASSERT_EQ(TextFile::writeBytes(path, bytes), QString());
    EXPECT_EQ(readBytes(path), bytes);
}

TEST(TextFile, FailuresComeBackAsTextsNamingTheFile)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("нет.txt"));
    QString error;
    EXPECT_EQ(TextFile::loadReadOnly(missing, 0, &error), std::nullopt);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Не удалось открыть файл ") + missing + u':'))
        << error.toStdString();
    EXPECT_EQ(TextFile::loadReadOnly(missing), std::nullopt);

    EXPECT_EQ(TextFile::loadReadOnly(dir.path(), 0, &error), std::nullopt);
    EXPECT_FALSE(error.isEmpty());

    const QString noFolder = dir.filePath(QStringLiteral("absent/day.txt"));
    const QString writeError = TextFile::writeLines(noFolder, {QStringLiteral("x")});
    EXPECT_TRUE(writeError.startsWith(QStringLiteral("Не удалось записать файл ") + noFolder))
        << writeError.toStdString();
    EXPECT_FALSE(QFile::exists(noFolder));
}

TEST(TextFile, AFullDiskFailsTheWriteAndKeepsTheOldFileWhole)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString path = disk.path() + QStringLiteral("day.txt");
    ASSERT_EQ(TextFile::writeLines(path, {QStringLiteral("старый день")}), QString());
    ASSERT_TRUE(disk.fill());
    // Small enough to sit in a write buffer until the commit.
    const QString error = TextFile::writeLines(path, QStringList(100, QStringLiteral("новый")));
    EXPECT_EQ(error, QStringLiteral("Не удалось записать файл %1: Нет места на диске").arg(path));
    EXPECT_EQ(readBytes(path), crlfFile({"старый день"}));
}

TEST(TextFile, SpaceRunningOutPartWayIsToldAsAFullDisk)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString path = disk.path() + QStringLiteral("day.txt");
    ASSERT_EQ(TextFile::writeLines(path, {QStringLiteral("старый день")}), QString());
    ASSERT_TRUE(disk.fill(64 << 10));
    // The first write takes what room there is and stops short without an error of its own.
    const QString error = TextFile::writeBytes(path, QByteArray(256 << 10, 'x'));
    EXPECT_EQ(error, QStringLiteral("Не удалось записать файл %1: Нет места на диске").arg(path));
    EXPECT_EQ(readBytes(path), crlfFile({"старый день"}));
}

TEST(TextFile, DecodeTellsWhatItCouldReadOnlyInPart)
{
    const struct {
        const char *name;
        QByteArray bytes;
        bool damaged;
    } cases[] = {
        {"UTF-8 with a mark", "\xEF\xBB\xBF\xD0\x94\xD0\xB0\r\n", false},
        {"UTF-8 without a mark", "\xD0\x94\xD0\xB0\r\n", false},
        {"Windows-1251", "\xC4\xE0 \xB9 \x97\r\n", false},
        {"control characters of a scrambled password", "\xEF\xBB\xBF\x01\x1F\x7F\r\n", false},
        {"empty", "", false},
        {"bad sequence after a mark", "\xEF\xBB\xBF\xD0\x94\xFF\r\n", true},
        {"sequence cut off after a mark", "\xEF\xBB\xBF\xD0\x94\xD0", true},
        {"lone surrogate after a UTF-16 mark", QByteArray("\xFF\xFE\x00\xD8\x41\x00", 6), true},
        {"byte Windows-1251 has no letter for", "\xC4\xE0\x98\r\n", true},
        {"NUL in UTF-8", QByteArray("ab\0cd\r\n", 7), true},
        {"NUL in Windows-1251", QByteArray("\xC4\0\r\n", 4), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool damaged = !c.damaged;
        TextFile::decode(c.bytes, 0, &damaged);
        EXPECT_EQ(damaged, c.damaged);
    }
    // What could be read stays readable: a cut-off sequence is a replacement character.
    EXPECT_EQ(TextFile::decode("\xEF\xBB\xBF\xD0\x94\xD0"), QStringList{QStringLiteral("Д\uFFFD")});
}

TEST(TextFile, AFileBeyondTheBoundIsNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("16.12.2026.txt"));
    writeRaw(path, QByteArray(3 << 20, 'x'));
    QString error;
    EXPECT_EQ(TextFile::loadReadOnly(path, 0, &error, 2 << 20), std::nullopt);
    EXPECT_EQ(error, QStringLiteral("Файл %1 слишком велик (3 МБ) и не загружен: похоже, он "
                                    "повреждён.")
                         .arg(path));
    EXPECT_EQ(TextFile::loadReadOnly(path, 0, &error, 3 << 20).value_or(QStringList()).size(), 1);
}

TEST(TextFile, ADamagedCopyIsNumberedOrFoundAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("16.12.2026.txt"));
    writeRaw(path, "first");
    QString error;
    bool earlier = true;
    EXPECT_EQ(TextFile::keepDamagedCopy(path, &error, &earlier), path + QStringLiteral(".damaged"));
    EXPECT_FALSE(earlier);
    EXPECT_EQ(readBytes(path + QStringLiteral(".damaged")), "first");
    EXPECT_EQ(QFile::permissions(path + QStringLiteral(".damaged")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    // The same bytes again: the copy there is the one; other bytes: the next free number.
    EXPECT_EQ(TextFile::keepDamagedCopy(path, &error, &earlier), path + QStringLiteral(".damaged"));
    EXPECT_TRUE(earlier);
    writeRaw(path, "second");
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".damaged.2")));
    EXPECT_EQ(TextFile::keepDamagedCopy(path, &error, &earlier),
              path + QStringLiteral(".damaged.3"));
    EXPECT_FALSE(earlier);
    EXPECT_EQ(readBytes(path + QStringLiteral(".damaged.3")), "second");
    EXPECT_EQ(readBytes(path + QStringLiteral(".damaged")), "first");

    EXPECT_EQ(TextFile::keepDamagedCopy(dir.filePath(QStringLiteral("absent.txt")), &error),
              QString());
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextFile, WhatTheProgramCreatesIsTheOwnersWhateverTheUmask)
{
    const Umask umask022(022);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("qm/Анна/med"));
    ASSERT_TRUE(TextFile::makeFolder(folder));
    const QFile::Permissions ownerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner |
                                               QFile::ExeOwner | QFile::ReadUser |
                                               QFile::WriteUser | QFile::ExeUser;
    for (const char *made : {"qm", "qm/Анна", "qm/Анна/med"})
        EXPECT_EQ(QFile::permissions(dir.filePath(QString::fromUtf8(made))), ownerOnlyFolder)
            << made;
    const QString day = folder + QStringLiteral("/16.12.2026.txt");
    ASSERT_EQ(TextFile::writeLines(day, {QStringLiteral("x")}), QString());
    const QFile::Permissions ownerOnlyFile =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    EXPECT_EQ(QFile::permissions(day), ownerOnlyFile);
    const QString photo = folder + QStringLiteral("/photo.jpg");
    ASSERT_EQ(TextFile::copyFile(day, photo), QString());
    EXPECT_EQ(QFile::permissions(photo), ownerOnlyFile);
    EXPECT_FALSE(TextFile::copyFile(day, photo).isEmpty()) << "a file there is never replaced";

    // What was there before keeps its mode, also when it is written again.
    const QFile::Permissions shared = ownerOnlyFile | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(day, shared));
    ASSERT_TRUE(
        QFile::setPermissions(folder, ownerOnlyFolder | QFile::ReadOther | QFile::ExeOther));
    ASSERT_EQ(TextFile::writeLines(day, {QStringLiteral("y")}), QString());
    ASSERT_TRUE(TextFile::makeFolder(folder));
    EXPECT_EQ(QFile::permissions(day), shared);
    EXPECT_EQ(QFile::permissions(folder), ownerOnlyFolder | QFile::ReadOther | QFile::ExeOther);
}

TEST(TextFile, EightBitCharsetOfTheLocale)
{
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"UTF-8", "windows-1251"},      {"ANSI_X3.4-1968", "windows-1251"},
        {"", "windows-1251"},           {"CP1251", "windows-1251"},
        {"EUC-JP", "windows-1251"},     {"GB18030", "windows-1251"},
        {"BIG5-HKSCS", "windows-1251"}, {"NO-SUCH-CHARSET", "windows-1251"},
        {"ISO-8859-1", "ISO-8859-1"},
    };
    for (const auto &[codeset, expected] : cases) {
        SCOPED_TRACE(codeset.toStdString());
        EXPECT_EQ(TextFile::eightBitCharset(codeset), expected);
    }
}

TEST(TextFile, SystemCodePageModeReadsInTheLocaleCharset)
{
    const QByteArray koi8("\xF0\xD2\xC9\xD7\xC5\xD4"); // "Привет" in KOI8-R
    CtypeLocale locale;
    ASSERT_TRUE(locale.set("C"));
    // An ASCII locale has no 8-bit code page of its own: Windows-1251 is read.
    EXPECT_EQ(TextFile::decode(QByteArray("\xEF\xF0\xE8"), 1), QStringList{QStringLiteral("при")});

    if (!locale.set("ru_RU.KOI8-R"))
        GTEST_SKIP() << "no KOI8-R locale installed";
    if (TextFile::eightBitCharset("KOI8-R") != "KOI8-R")
        GTEST_SKIP() << "no KOI8-R converter";
    EXPECT_EQ(TextFile::decode(koi8, 1), QStringList{QStringLiteral("Привет")});
    EXPECT_NE(TextFile::decode(koi8, 0), QStringList{QStringLiteral("Привет")});
}
