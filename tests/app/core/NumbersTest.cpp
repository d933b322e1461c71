/*
 * Pins down the number helpers, which write and read decimals with a comma whatever the locale.
 * generalText is the common output form: the rounding and round-trip tests compare through it, so
 * a fault there shows up in them too. The cutting helpers drop digits without rounding,
 * roundHalfEven rounds ties to the even digit, and parseNumber and parseInteger return an empty
 * optional for text they refuse. Nearly all tests are tables of input and expected result, with a
 * trace naming the failing entry.
 */
#include "app/core/Numbers.h"
#include "tests/support/Printers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

TEST(Numbers, GeneralTextHasFifteenSignificantDigitsAndAComma)
{
    // 7 * 4.1 and 0.1 + 0.2 are not exactly 28.7 and 0.3 as doubles; the error lies beyond the
    // fifteenth digit and vanishes from the text. Negative zero loses its sign, which printf would
    // keep. The fixed form runs from 0.0001 up to 15 integer digits.
    const std::pair<double, QString> cases[] = {
        {7 * 4.1, QStringLiteral("28,7")},
        {0.1 + 0.2, QStringLiteral("0,3")},
        {1.0 / 3, QStringLiteral("0,333333333333333")},
        {2.0 / 3, QStringLiteral("0,666666666666667")},
        {100, QStringLiteral("100")},
        {-12.5, QStringLiteral("-12,5")},
        {0.0001, QStringLiteral("0,0001")},
        {123456789012345, QStringLiteral("123456789012345")},
        {0.0, QStringLiteral("0")},
        {-0.0, QStringLiteral("0")},
        // Beyond the fixed range the exponent form is kept, as "%.15g" writes it.
        {0.00001, QStringLiteral("1e-05")},
        {1.5e20, QStringLiteral("1,5e+20")},
    };
    for (const auto &[value, expected] : cases) {
        SCOPED_TRACE(expected.toStdString());
        EXPECT_EQ(generalText(value), expected);
    }
}

TEST(Numbers, GeneralTextIgnoresTheMachineLocale)
{
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Under a comma locale, printf-style conversion would change its decimal point.
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma locale installed";
    // The C locale now has a comma and Qt's default a point, so a helper that leaned on either one
    // would give a wrong text or refuse the input.
    QLocale::setDefault(QLocale::c());
    // Both results are taken before the locales are set back, and compared only afterwards, so a
    // failed check cannot leave the comma locale in force for later tests.
    const QString text = generalText(1234.5);
    const std::optional<double> parsed = parseNumber(QStringLiteral("1234,5"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(text, QStringLiteral("1234,5"));
    EXPECT_EQ(parsed, std::optional<double>(1234.5));
}

TEST(Numbers, FloatToStrNCutsPositiveValuesOnly)
{
    struct Case {
        int n;
        double value;
        QString expected;
    };
    // A positive value is cut on its 15-digit text, not on the stored double: 7 * 4.1 lies just
    // below 28.7, yet one decimal gives 28,7 and not 28,6. Zeros left at the end go, with the
    // comma if nothing follows it: 2.0049 becomes 2,00 and then 2. A negative value keeps all its
    // decimals when n is 2, but n = 0 cuts it too, and the sign stays even on "-0".
    const Case cases[] = {
        {2, 1.999, QStringLiteral("1,99")},
        {2, 12.3456, QStringLiteral("12,34")},
        {2, 0.129, QStringLiteral("0,12")},
        {2, 2.0049, QStringLiteral("2")},
        {1, 0.04, QStringLiteral("0")},
        {2, 7, QStringLiteral("7")},
        {0, 3.99, QStringLiteral("3")},
        {0, -3.99, QStringLiteral("-3")},
        {0, -0.5, QStringLiteral("-0")},
        {2, -0.567, QStringLiteral("-0,567")},
        {2, -1.23456, QStringLiteral("-1,23456")},
        {2, 0, QStringLiteral("0")},
        {2, 0.1 + 0.2, QStringLiteral("0,3")},
        {2, 2.5, QStringLiteral("2,5")},
        {2, 7 * 4.1, QStringLiteral("28,7")},
        {1, 7 * 4.1, QStringLiteral("28,7")},
        {2, 1.0 / 3, QStringLiteral("0,33")},
        {3, 2.0 / 3, QStringLiteral("0,666")},
        // Values the general form writes with an exponent are cut on their plain digits.
        {2, 0.00001, QStringLiteral("0")},
        {6, 0.0000156, QStringLiteral("0,000015")},
        {2, 1.5e20, QStringLiteral("150000000000000000000")},
        {0, -1.5e-5, QStringLiteral("-0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.value));
        EXPECT_EQ(floatToStrN(c.n, c.value), c.expected);
    }
}

TEST(Numbers, StrToStrNCutsATextForEverySign)
{
    // Unlike floatToStrN, a negative text is cut to n decimals as well: "-1,2345" gives "-1,23".
    // Trailing zeros are dropped here too, so "8,001" passes through "8,00" to "8".
    const std::tuple<QString, int, QString> cases[] = {
        {QStringLiteral("3,14159"), 2, QStringLiteral("3,14")},
        {QStringLiteral("5"), 2, QStringLiteral("5")},
        {QStringLiteral("8,001"), 2, QStringLiteral("8")},
        {QStringLiteral("7,9"), 0, QStringLiteral("7")},
        {QStringLiteral("-1,2345"), 2, QStringLiteral("-1,23")},
        {QStringLiteral("-0,001"), 2, QStringLiteral("-0")},
        {QStringLiteral("2,5"), 2, QStringLiteral("2,5")},
        {QStringLiteral("12,34"), 2, QStringLiteral("12,34")},
        {QStringLiteral("452,1"), 0, QStringLiteral("452")},
        {QString(), 1, QString()},
    };
    for (const auto &[text, n, expected] : cases) {
        SCOPED_TRACE(text.toStdString() + " " + std::to_string(n));
        EXPECT_EQ(strToStrN(text, n), expected);
    }
}

TEST(Numbers, AntiDrobKeepsTheTextBeforeTheComma)
{
    // The cut is at the first comma, with no check that the text is a number: "1,2,3" gives "1",
    // and ",5" leaves nothing.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("12,7"), QStringLiteral("12")},
        {QStringLiteral("-0,5"), QStringLiteral("-0")},
        {QStringLiteral("15"), QStringLiteral("15")},
        {QStringLiteral(",5"), QString()},
        {QStringLiteral("1,2,3"), QStringLiteral("1")},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(antiDrob(text), expected);
    }
}

TEST(Numbers, RoundHalfEvenDecidesTiesOnTheFifteenDigitText)
{
    // Negative decimals round to the left of the comma: 1250 to -2 lies midway between 1200 and
    // 1300 and goes to 1200, whose hundreds digit is even. A carry may add a digit, as 9.995 to
    // 10. More decimals than the value has leave it as it is.
    const std::tuple<double, int, QString> cases[] = {
        {238.5, 0, QStringLiteral("238")},
        {239.5, 0, QStringLiteral("240")},
        {2.5, 0, QStringLiteral("2")},
        {3.5, 0, QStringLiteral("4")},
        {0.5, 0, QStringLiteral("0")},
        {1.5, 0, QStringLiteral("2")},
        {238.51, 0, QStringLiteral("239")},
        {238.49, 0, QStringLiteral("238")},
        {12.25, 1, QStringLiteral("12,2")},
        {12.35, 1, QStringLiteral("12,4")},
        {0.125, 2, QStringLiteral("0,12")},
        // 2.675 is stored just below 2.675, but its 15-digit text is the tie.
        {2.675, 2, QStringLiteral("2,68")},
        {1.005, 2, QStringLiteral("1")},
        {9.995, 2, QStringLiteral("10")},
        {99.5, 0, QStringLiteral("100")},
        {7 * 4.1, 0, QStringLiteral("29")},
        {0.1 + 0.2, 1, QStringLiteral("0,3")},
        {0.004, 2, QStringLiteral("0")},
        {0.006, 2, QStringLiteral("0,01")},
        {-2.5, 0, QStringLiteral("-2")},
        {-3.5, 0, QStringLiteral("-4")},
        {-12.25, 1, QStringLiteral("-12,2")},
        {-0.4, 0, QStringLiteral("0")},
        {1250, -2, QStringLiteral("1200")},
        {1350, -2, QStringLiteral("1400")},
        {1.23456, 10, QStringLiteral("1,23456")},
        {0, 2, QStringLiteral("0")},
    };
    for (const auto &[value, decimals, expected] : cases) {
        SCOPED_TRACE(std::to_string(value) + " to " + std::to_string(decimals));
        EXPECT_EQ(generalText(roundHalfEven(value, decimals)), expected);
    }
    // generalText prints negative zero as "0", so the table cannot tell the two zeros apart; the
    // sign bit can.
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.4)));
    // Compares the doubles themselves: the result must be the one nearest to 0.12, not merely a
    // value that prints like it.
    EXPECT_EQ(roundHalfEven(0.125, 2), 0.12);
}

TEST(Numbers, ParseNumberAcceptsSignDigitsAndOneComma)
{
    const std::pair<QString, double> accepted[] = {
        {QStringLiteral("5"), 5},          {QStringLiteral("12,5"), 12.5},
        {QStringLiteral("-12,5"), -12.5},  {QStringLiteral("+3"), 3},
        {QStringLiteral("  7,25 "), 7.25}, {QStringLiteral("\t-1\t"), -1},
        {QStringLiteral(",5"), 0.5},       {QStringLiteral("5,"), 5},
        {QStringLiteral("-,5"), -0.5},     {QStringLiteral("007"), 7},
        {QStringLiteral("0,1"), 0.1},      {QStringLiteral("123456789012345"), 123456789012345.0},
    };
    for (const auto &[text, expected] : accepted) {
        SCOPED_TRACE(text.toStdString());
        const std::optional<double> parsed = parseNumber(text);
        // An assertion, because the next line dereferences the optional, which is undefined when
        // it is empty.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, expected);
    }

    const QString refused[] = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("-"),
        QStringLiteral(","),
        QStringLiteral("+,"),
        QStringLiteral("1.5"),
        QStringLiteral("1,2,3"),
        QStringLiteral("1 000"),
        QStringLiteral("1e5"),
        QStringLiteral("1,5E2"),
        QStringLiteral("--1"),
        QStringLiteral("+-1"),
        QStringLiteral("1-"),
        QStringLiteral("- 1"),
        QStringLiteral("inf"),
        QStringLiteral("nan"),
        QStringLiteral("0x10"),
        QStringLiteral("12a"),
        QStringLiteral("١٢"), // digits of another script
        QStringLiteral("\u00A05"),
        QStringLiteral("1") + QString(400, u'0'),
    };
    for (const QString &text : refused) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(parseNumber(text), std::nullopt);
    }
}

TEST(Numbers, ParsedTextsGiveTheirTextBack)
{
    // These texts are already in the form generalText writes and have at most 15 significant
    // digits, which a double preserves. Accepted inputs such as "007" or "5," would not come back
    // unchanged.
    const QString texts[] = {QStringLiteral("28,7"), QStringLiteral("0,3"),
                             QStringLiteral("-0,567"), QStringLiteral("1234,5678")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        // value() throws if a text is refused, which fails the test instead of reading an empty
        // optional.
        EXPECT_EQ(generalText(parseNumber(text).value()), text);
    }
}

TEST(Numbers, ParseIntegerTakesWholeNumbersOnly)
{
    struct Case {
        const char *text;
        // When false, a leading minus makes the text invalid, so "-7" gives no value instead of 7.
        bool allowSign;
        std::optional<int> value;
    };
    // Spaces around the number are ignored, and "1,5" is refused, not cut to 1. The last two
    // entries sit on either side of the largest 32-bit int: one more must give no value instead of
    // wrapping round.
    const Case cases[] = {
        {"205", true, 205},
        {" 42 ", true, 42},
        {"-7", true, -7},
        {"+7", true, 7},
        {"-7", false, std::nullopt},
        {"1,5", true, std::nullopt},
        {"", true, std::nullopt},
        {"12a", true, std::nullopt},
        {"2147483647", true, 2147483647},
        {"2147483648", true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInteger(QString::fromUtf8(c.text), c.allowSign), c.value);
    }
}
