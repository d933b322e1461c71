/*
 * Checks that a list of names is cleaned of blanks and repeats, and that saving applies the same
 * cleaning.
 */
#include "nutrition/core/NameListFile.h"

#include "app/core/TextFile.h"
#include "tests/support/Printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(NameListFile, KeepsEachNameOnceIgnoringCase)
{
    const QStringList lines = TextFile::decode("\xEF\xBB\xBF"
                                               "Кефир\r\n\r\nСыр\r\nКЕФИР\r\nсыр твердый\r\n");
    // The first spelling wins, so КЕФИР is dropped; сыр твердый stays, since only whole names are
    // compared.
    EXPECT_EQ(NameListFile::normalised(lines),
              QStringList(
                  {QStringLiteral("Кефир"), QStringLiteral("Сыр"), QStringLiteral("сыр твердый")}));
}

TEST(NameListFile, SavesUtf8WithBomAndCrlfIntoANewFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data/fats.ini"));
    // An empty result means success; the data folder does not exist before this call.
    EXPECT_EQ(NameListFile::save(path, {QStringLiteral("Сало"), QStringLiteral("сало"), QString(),
                                        QStringLiteral("Масло сливочное")}),
              QString());
    QFile f(path);
    // Opened without text mode, so the CRLF bytes are compared as stored.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF"
                                      "Сало\r\nМасло сливочное\r\n"));
}
