/*
 * Checks both directions between the text of a training set's cell and its weight, repetitions and
 * minutes. Reading splits the text into three strings, which the value methods then turn into
 * optional numbers. Formatting builds the text from optional numbers, and its result is read again
 * to show that the two agree.
 */
#include "app/core/SetCell.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <optional>

TEST(SetCell, ReadsMinutesThenWeightThenRepetitions)
{
    // An empty string marks a part the text does not have. The parts are split off without a check
    // that they are numbers, which is why "2x3" can stand as minutes.
    struct Case {
        const char *text;
        const char *weight;
        const char *repetitions;
        const char *minutes;
    } cases[] = {
        {"52,5x8", "52,5", "8", ""},
        {"15 мин", "", "", "15"},
        {"12", "", "12", ""},
        {"", "", "", ""},
        {"15мин", "", "", "15"},
        // "мин" wins over the letter x, as the set popup's own order does not.
        {"2x3 мин", "", "", "2x3"},
        {"x8", "", "8", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const SetCell cell = SetCell::read(QString::fromUtf8(c.text));
        EXPECT_EQ(cell.weight, QString::fromUtf8(c.weight));
        EXPECT_EQ(cell.repetitions, QString::fromUtf8(c.repetitions));
        EXPECT_EQ(cell.minutes, QString::fromUtf8(c.minutes));
    }

    const SetCell weighted = SetCell::read(QStringLiteral("52,5x8"));
    EXPECT_EQ(weighted.weightValue(), std::optional<double>(52.5));
    EXPECT_EQ(weighted.repetitionsValue(), std::optional<int>(8));
    EXPECT_EQ(SetCell::read(QStringLiteral("15 мин")).minutesValue(), std::optional<int>(15));
    EXPECT_EQ(SetCell::read(QStringLiteral("12")).repetitionsValue(), std::optional<int>(12));
    // A missing weight is no value at all, so callers can tell it from a weight of 0.
    EXPECT_FALSE(SetCell::read(QStringLiteral("12")).weightValue().has_value());
}

TEST(SetCell, FormatsWhatTheSetPopupWrites)
{
    const std::nullopt_t none = std::nullopt;
    struct Case {
        const char *what;
        std::optional<double> weight;
        std::optional<int> repetitions;
        std::optional<int> minutes;
        // 52.25 lies exactly halfway between two one-decimal values and is expected as "52,2", not
        // "52,3".
        const char *text;
    } cases[] = {
        {"weight and repetitions", 52.5, 8, none, "52,5x8"},
        {"a whole weight has no comma", 50.0, 10, none, "50x10"},
        {"at most one decimal", 52.25, 8, none, "52,2x8"},
        {"weight 0 leaves the repetitions", 0.0, 10, none, "10"},
        {"no weight", none, 12, none, "12"},
        {"minutes win", 60.0, 8, 20, "20 мин"},
        {"minutes alone", none, none, 15, "15 мин"},
        {"nothing", none, none, none, ""},
        {"a weight without repetitions writes nothing", 40.0, none, none, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = SetCell::format(c.weight, c.repetitions, c.minutes);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        const SetCell back = SetCell::read(text);
        // Only what the text still holds is compared. Minutes displace the other two values, and
        // the weight is left out because rounding (52.25 to 52,2) or a weight of 0 loses it.
        if (c.minutes) {
            EXPECT_EQ(back.minutesValue(), c.minutes);
        } else if (!text.isEmpty()) {
            EXPECT_EQ(back.repetitionsValue(), c.repetitions);
        }
    }
}
