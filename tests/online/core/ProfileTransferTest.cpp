#include "online/core/ProfileTransfer.h"

#include "tests/support/FileBytes.h"
#include "tests/support/Printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *t : items)
        list.append(QString::fromUtf8(t));
    return list;
}

} // namespace

TEST(ProfileTransfer, BlocksInTheirGroupsAndNameOrder)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    const QString p = root + QStringLiteral("Анна/");
    writeBytes(p + QStringLiteral("b.TXT"), crlfFile({"день b"}));
    writeBytes(p + QStringLiteral("A.txt"), crlfFile({"день a", ""}));
    writeBytes(p + QStringLiteral("settings.ini"), crlfFile({"1"}));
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
    EXPECT_EQ(
        ProfileTransfer::lines(root, QStringLiteral("Анна"), QDate(2024, 3, 7), 0, &error),
        texts({"[DATE=07.03.2024. Профиль: Анна]", "[FILE=A.txt]", "день a", "", "[FILE=b.TXT]",
               "день b", "[FILE=settings.ini]", "1", "[TRN2TXT=05.03.2024.txt]", "Сила;;;;;",
               "[TRN2CSV=Сила.csv]", "1;Жим;;;;;;;;;;", "[TEMPCSV=Утро.csv]", "08:00;Каша",
               "[DATA=userbase.csv]", "Сырник;10", "[DATA=userex2.csv]", "Мостик;;;;;"}));
    EXPECT_EQ(error, QString());

    const QString out = root + QStringLiteral("data/Анна.bak");
    QDir().mkpath(root + QStringLiteral("data"));
    ASSERT_EQ(ProfileTransfer::write(out, root, QStringLiteral("Анна"), QDate(2024, 3, 7), 0),
              QString());
    EXPECT_TRUE(readBytes(out).startsWith("\xEF\xBB\xBF[DATE=07.03.2024. Профиль: Анна]\r\n"
                                          "[FILE=A.txt]\r\n"));
}

TEST(ProfileTransfer, AnEmptyProfileIsItsDateLineAlone)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    QDir().mkpath(root + QStringLiteral("Борис/training2"));
    QString error;
    EXPECT_EQ(ProfileTransfer::lines(root, QStringLiteral("Борис"), QDate(2024, 12, 31), 0, &error),
              texts({"[DATE=31.12.2024. Профиль: Борис]"}));
}
