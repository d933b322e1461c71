/*
 * Checks the time passed since the last meal: a text is parsed, the seconds up to now are counted,
 * and the result is shown as h:mm in a label and h:mm:ss in a hint. A text that holds no meal time
 * yields an empty optional.
 */
#include "nutrition/core/MealTimer.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

// From 23:30:00 to 23:59:59 are 1799 s, and 900 s more to 0:15 make 2699 s, or 0:44:59. A meal
// time equal to now counts as a day ago. Milliseconds are dropped.
TEST(MealTimer, ElapsedTimeSinceTheLastMeal)
{
    const struct {
        const char *name;
        QString last;
        QTime now;
        QString label;
        QString shownInHint;
    } cases[] = {
        // The turn of the day counts from 23:59:59.
        {"over midnight",
         QStringLiteral("23:30:00"),
         {0, 15},
         QStringLiteral("Прошло времени: 0:44"),
         QStringLiteral("0:44:59")},
        {"the same day",
         QStringLiteral("8:00:00"),
         {10, 5, 30},
         QStringLiteral("Прошло времени: 2:05"),
         QStringLiteral("2:05:30")},
        {"now is the meal's time",
         QStringLiteral("12:00:00"),
         {12, 0},
         QStringLiteral("Прошло времени: 23:59"),
         QStringLiteral("23:59:59")},
        {"hours and minutes only",
         QStringLiteral("09:05"),
         {9, 6, 1, 900},
         QStringLiteral("Прошло времени: 0:01"),
         QStringLiteral("0:01:01")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<int> elapsed =
            MealTimer::elapsedSeconds(MealTimer::parse(c.last), c.now);
        // Stops the test before an empty optional is dereferenced.
        ASSERT_TRUE(elapsed.has_value());
        EXPECT_EQ(MealTimer::label(*elapsed), c.label);
        EXPECT_EQ(
            MealTimer::hint(*elapsed),
            QStringLiteral("Показывает сколько времени прошло с последнего добавления еды (") +
                c.shownInHint + QStringLiteral(")"));
    }
}

// "0:00:00" means no meal, just like an empty or unreadable text.
TEST(MealTimer, NoMealYetShowsNothing)
{
    for (const QString &last : {QString(), QStringLiteral("0:00:00"), QStringLiteral("полдень")}) {
        SCOPED_TRACE(last.toStdString());
        EXPECT_FALSE(MealTimer::elapsedSeconds(MealTimer::parse(last), QTime(12, 0)));
    }
}
