#include "app/core/FileNames.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

TEST(FileNames, UserTextStaysInsideItsFolder)
{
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
        EXPECT_EQ(isSafeFileName(text), !expected.isEmpty() && expected == text);
    }
}
