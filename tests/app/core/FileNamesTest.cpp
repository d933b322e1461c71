/*
 * Pins the rules that make file names from user text and the look-up of files regardless of letter
 * case. safeFileName cleans a name, isSafeFileName tells whether cleaning would change it, and
 * withExactSuffix adds an ending. FolderFiles has to agree with the single look-up
 * findFileIgnoringCase, and it is told of new files through added.
 */
#include "app/core/FileNames.h"

#include "tests/support/FileBytes.h"
#include "tests/support/Printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FileNames, UserTextStaysInsideItsFolder)
{
    // Dots and blanks at the ends go only after the forbidden characters are out: "../../etc"
    // becomes "....etc" and then "etc". In the other order "/../etc" would keep its dots. Dots
    // inside a name stay.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Анна"), QStringLiteral("Анна")},
        {QStringLiteral("Мой профиль 2"), QStringLiteral("Мой профиль 2")},
        {QStringLiteral("../../etc"), QStringLiteral("etc")},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("a/b\\c"), QStringLiteral("abc")},
        {QStringLiteral("что?*<>|:\""), QStringLiteral("что")},
        {QStringLiteral("строка\nдва\t"), QStringLiteral("строкадва")},
        {QStringLiteral("  имя. "), QStringLiteral("имя")},
        {QStringLiteral(".hidden"), QStringLiteral("hidden")},
        {QStringLiteral("a..b"), QStringLiteral("a..b")},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(safeFileName(text), expected);
        // A name passes only if cleaning leaves it unchanged and not empty, so "  имя. " fails
        // although it cleans to a usable name.
        EXPECT_EQ(isSafeFileName(text), !expected.isEmpty() && expected == text);
    }
}

TEST(FileNames, SuffixAppendedUnlessTheNameEndsInItExactly)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/tmp/day"), QStringLiteral("/tmp/day.png")},
        {QStringLiteral("/tmp/day.png"), QStringLiteral("/tmp/day.png")},
        {QStringLiteral("/tmp/day.PNG"), QStringLiteral("/tmp/day.PNG.png")},
        {QStringLiteral("/tmp/01.03.2024"), QStringLiteral("/tmp/01.03.2024.png")},
        {QStringLiteral("/tmp/day.png.bak"), QStringLiteral("/tmp/day.png.bak.png")},
    };
    for (const auto &[chosen, written] : cases)
        EXPECT_EQ(withExactSuffix(chosen, QStringLiteral(".png")), written);
}

TEST(FileNames, FolderFilesFindWhatTheOneByOneLookUpFinds)
{
    QTemporaryDir dir;
    // The result of a look-up is the folder followed by the stored name, so the folder must end in
    // a slash.
    const QString folder = dir.path() + QStringLiteral("/");
    // Two of the names differ only in case, so where the file system tells them apart both
    // look-ups must pick the same file.
    for (const char *name : {"Шаблон 1.csv", "шаблон 2.CSV", "ШАБЛОН 2.csv", ".скрытый.txt"})
        writeBytes(folder + QString::fromUtf8(name), "x");
    // A folder with a name like a file's: both look-ups must treat it alike.
    QDir().mkpath(folder + QStringLiteral("Папка.csv"));
    FolderFiles files;
    const auto agree = [&](const QString &name) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(files.find(folder, name), findFileIgnoringCase(folder, name));
    };
    for (const char *name : {"Шаблон 1.csv", "шаблон 1.CSV", "Шаблон 2.csv", "шаблон 2.CSV",
                             ".СКРЫТЫЙ.TXT", "папка.csv", "Шаблон 3.csv", ""})
        agree(QString::fromUtf8(name));
    EXPECT_EQ(files.find(folder, QStringLiteral("ШАБЛОН 1.CSV")),
              folder + QStringLiteral("Шаблон 1.csv"));
    EXPECT_EQ(files.find(folder, QStringLiteral("Шаблон 3.csv")), QString());

    // A file written after the folder was listed is found too, by its name in any case.
    writeBytes(folder + QStringLiteral("Шаблон 3.csv"), "x");
    // The same name was looked up in vain just above; this call makes the new file known to the
    // object that has already listed the folder.
    files.added(folder, QStringLiteral("Шаблон 3.csv"));
    for (const char *name : {"Шаблон 3.csv", "шаблон 3.CSV"})
        agree(QString::fromUtf8(name));
    EXPECT_EQ(files.find(dir.path() + QStringLiteral("/нет/"), QStringLiteral("a.txt")), QString());
}
