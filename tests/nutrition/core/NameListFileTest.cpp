#include "nutrition/core/NameListFile.h"

#include "tests/support/Printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(NameListFile, LoadsEachNameOnceIgnoringCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("favorit.ini"));
    EXPECT_EQ(NameListFile::load(path), QStringList());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF"
                "Кефир\r\n\r\nСыр\r\nКЕФИР\r\nсыр твердый\r\n");
    }
    EXPECT_EQ(NameListFile::load(path), QStringList({QStringLiteral("Кефир"), QStringLiteral("Сыр"),
                                                     QStringLiteral("сыр твердый")}));
}

TEST(NameListFile, SavesUtf8WithBomAndCrlfIntoANewFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data/fats.ini"));
    EXPECT_EQ(NameListFile::save(path, {QStringLiteral("Сало"), QStringLiteral("сало"), QString(),
                                        QStringLiteral("Масло сливочное")}),
              QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF"
                                      "Сало\r\nМасло сливочное\r\n"));
}
