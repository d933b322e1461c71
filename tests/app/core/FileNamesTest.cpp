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
