/*
 * Checks the calculations behind editing a meal row: new nutrient values after a change of grams,
 * the per-100 g values found in two food bases, the rows that a change of time reaches, and the
 * water log row of a given time. The grams calculation takes the per-100 g values as an optional;
 * without them it scales the row's own numbers. Numbers go in and out as text with a decimal
 * comma, and an empty cell differs from "0". Grid rows are counted from 1, below the header.
 */
#include "nutrition/core/MealRowEdit.h"

#include "app/core/StringGrid.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/MealTotals.h"
#include "tests/support/BaseRows.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

using Per100 = FoodEntryValues::Per100;

// The bread units start at "0" and the columns not set here stay empty. Leaving gi out gives a row
// without an index, for which no glycaemic load is expected.
QStringList mealRow(const QString &name, const QString &grams, const QString &protein,
                    const QString &fat, const QString &carbs, const QString &kcal,
                    const QString &gi = {})
{
    QStringList row(MealColumn::Count);
    row[MealColumn::Time] = QStringLiteral("09:00");
    row[MealColumn::Name] = name;
    row[MealColumn::Grams] = grams;
    row[MealColumn::Protein] = protein;
    row[MealColumn::Fat] = fat;
    row[MealColumn::Carbs] = carbs;
    row[MealColumn::Kcal] = kcal;
    row[MealColumn::Gi] = gi;
    row[MealColumn::Xe] = QStringLiteral("0");
    return row;
}

// With per-100 g values, each result is value * grams / 100, whatever numbers the row held before.
// Bread units are carbohydrate divided by breadUnit, and the load is carbohydrate * index / 100.
TEST(MealRowEdit, SetGramsRecomputesTheRow)
{
    struct Case {
        const char *what;
        QStringList row;
        QString grams;
        // Protein, fat, carbohydrate, kcal and extra value for 100 g; nullopt stands for a food
        // that is in no base.
        std::optional<Per100> per100;
        // Grams of carbohydrate in one bread unit: 5 g give 0,41 at 12 and 0,5 at 10.
        double breadUnit;
        // grams, protein, fat, carbs, kcal, bread units, glycaemic load, extra value
        QStringList expected;
    };
    const QString z = QStringLiteral("0");
    const QStringList hand =
        mealRow(QStringLiteral("Суп"), QStringLiteral("200"), QStringLiteral("10"),
                QStringLiteral("4"), QStringLiteral("12"), QStringLiteral("125"));
    // Rounding differs by column. 150 g at 159 kcal give 238.5, written as the even 238. For 250 g
    // of bread the carbohydrate is 5 g: 5 / 12 = 0.4166 is cut to 0,41, and the load 5 * 50 / 100
    // = 2.5 goes to the even 2. Without a base, 200 to 300 g scales by 1.5, so 125 kcal become
    // 187.5 and then 188. From 0 g there is no factor, so nutrients and bread units stay as they
    // were.
    const Case cases[] = {
        {"user product, energy half to even",
         mealRow(QStringLiteral("Сыр"), QStringLiteral("100"), {}, {}, {}, {}),
         QStringLiteral("150"),
         Per100{16.5, 9, 2, 159, 0},
         12,
         {QStringLiteral("150"),
          QStringLiteral("24,75"),
          QStringLiteral("13,5"),
          QStringLiteral("3"),
          QStringLiteral("238"),
          QStringLiteral("0,25"),
          {},
          {}}},
        {"load half to even, bread units cut",
         mealRow(QStringLiteral("Хлеб"), QStringLiteral("100"), {}, {}, {}, {},
                 QStringLiteral("50")),
         QStringLiteral("250"),
         Per100{0, 0, 2, 10, 0},
         12,
         {QStringLiteral("250"),
          z,
          z,
          QStringLiteral("5"),
          QStringLiteral("25"),
          QStringLiteral("0,41"),
          QStringLiteral("2"),
          {}}},
        {"bread unit of 10 g",
         mealRow(QStringLiteral("Хлеб"), QStringLiteral("100"), {}, {}, {}, {},
                 QStringLiteral("50")),
         QStringLiteral("250"),
         Per100{0, 0, 2, 10, 0},
         10,
         {QStringLiteral("250"),
          z,
          z,
          QStringLiteral("5"),
          QStringLiteral("25"),
          QStringLiteral("0,5"),
          QStringLiteral("2"),
          {}}},
        {"no carbohydrate, extra value",
         mealRow(QStringLiteral("Мясо"), QStringLiteral("100"), {}, {}, {}, {}),
         QStringLiteral("200"),
         Per100{20, 10, 0, 170, 1.25},
         12,
         {QStringLiteral("200"),
          QStringLiteral("40"),
          QStringLiteral("20"),
          z,
          QStringLiteral("340"),
          z,
          {},
          QStringLiteral("2,5")}},
        {"empty text is zero grams",
         mealRow(QStringLiteral("Сыр"), QStringLiteral("100"), QStringLiteral("16,5"),
                 QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("159")),
         QString(),
         Per100{16.5, 9, 2, 159, 0},
         12,
         {z, z, z, z, z, z, {}, {}}},
        {"non-number is zero grams",
         mealRow(QStringLiteral("Сыр"), QStringLiteral("100"), QStringLiteral("16,5"),
                 QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("159")),
         QStringLiteral("abc"),
         Per100{16.5, 9, 2, 159, 0},
         12,
         {z, z, z, z, z, z, {}, {}}},
        {"food of no base scaled by new over old grams",
         hand,
         QStringLiteral("300"),
         std::nullopt,
         12,
         {QStringLiteral("300"),
          QStringLiteral("15"),
          QStringLiteral("6"),
          QStringLiteral("18"),
          QStringLiteral("188"),
          QStringLiteral("1,5"),
          {},
          {}}},
        {"food of no base at 0 g keeps its values",
         mealRow(QStringLiteral("Суп"), QStringLiteral("0"), QStringLiteral("10"),
                 QStringLiteral("4"), QStringLiteral("12"), QStringLiteral("125")),
         QStringLiteral("300"),
         std::nullopt,
         12,
         {QStringLiteral("300"),
          QStringLiteral("10"),
          QStringLiteral("4"),
          QStringLiteral("12"),
          QStringLiteral("125"),
          z,
          {},
          {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases are const and setGrams edits in place, so it works on a copy; the original is
        // still needed to show that name and time are untouched.
        QStringList row = c.row;
        MealRowEdit::setGrams(row, c.grams, c.per100, c.breadUnit);
        using namespace MealColumn;
        EXPECT_EQ((QStringList{row[Grams], row[Protein], row[Fat], row[Carbs], row[Kcal], row[Xe],
                               row[Gn], row[ExtraValue]}),
                  c.expected);
        EXPECT_EQ(row[Name], c.row[Name]);
        EXPECT_EQ(row[Time], c.row[Time]);
    }
}

// Both bases are searched ignoring case, and numbers from the user base replace those of the
// general one field by field.
TEST(MealRowEdit, BasePer100TakesTheUserBaseLast)
{
    StringGrid general(FoodBase::generalColumns);
    general.setDataRows(
        {baseRow(FoodBase::generalColumns, QStringLiteral("Творог"), QStringLiteral("18"),
                 QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("121"),
                 FoodBase::extraColumn, QStringLiteral("7")),
         baseRow(FoodBase::generalColumns, QStringLiteral("Кефир"), QStringLiteral("3"),
                 QStringLiteral("2,5"), QStringLiteral("4"), QStringLiteral("53"))});
    StringGrid user(FoodBase::userColumns);
    user.setDataRows({baseRow(FoodBase::userColumns, QStringLiteral("творог"), QStringLiteral("20"),
                              QStringLiteral("?"), QStringLiteral("3"), QStringLiteral("130"))});

    const std::optional<Per100> both =
        MealRowEdit::basePer100(general, user, QStringLiteral("ТВОРОГ"));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->protein, 20);
    EXPECT_EQ(both->fat, 5); // not a number in the user base: the general base's value stays
    EXPECT_EQ(both->kcal, 130);
    // The general base's 7 does not carry over, unlike its fat value above.
    EXPECT_EQ(both->extra, 0); // the user base's own extra column

    const std::optional<Per100> generalOnly =
        MealRowEdit::basePer100(general, user, QStringLiteral("Кефир"));
    ASSERT_TRUE(generalOnly);
    EXPECT_EQ(generalOnly->fat, 2.5);

    // A name in neither base gives an empty optional, the same state that makes setGrams scale the
    // row by its old grams.
    EXPECT_FALSE(MealRowEdit::basePer100(general, user, QStringLiteral("Борщ домашний")));
}

// The flag chooses between the whole meal of the given row and the marked rows. With nothing
// marked, the given row alone is the target.
TEST(MealRowEdit, TimeTargets)
{
    StringGrid meals(MealColumn::Count);
    // time, meal number, selection mark
    const QList<std::array<const char *, 3>> rows = {
        {"08:00", "1", "1"}, {"", "1", ""},      {"12:00", "2", ""},
        {"12:10", "2", "1"}, {"12:20", "2", ""}, {"", "2", ""},
    };
    QList<QStringList> data;
    for (const auto &[time, meal, mark] : rows) {
        QStringList row(MealColumn::Count);
        row[MealColumn::Time] = QString::fromUtf8(time);
        row[MealColumn::MealNo] = QString::fromUtf8(meal);
        row[MealColumn::Selected] = QString::fromUtf8(mark);
        data.append(row);
    }
    meals.setDataRows(data);

    // Row 5 belongs to meal 2. Its foods 3 to 5 are retimed, while row 6 without a time is just
    // unmarked. The mark in row 1 belongs to meal 1 and stays.
    const MealRowEdit::TimeTargets whole = MealRowEdit::timeTargets(meals, 5, true);
    EXPECT_EQ(whole.retimed, (QList<int>{3, 4, 5}));
    EXPECT_EQ(whole.unmarked, (QList<int>{3, 4, 5, 6}));

    // Marks win over the current row: rows 1 and 4 are taken although they lie in different meals,
    // and row 3 is not.
    const MealRowEdit::TimeTargets selected = MealRowEdit::timeTargets(meals, 3, false);
    EXPECT_EQ(selected.retimed, (QList<int>{1, 4}));
    EXPECT_EQ(selected.unmarked, (QList<int>{1, 4}));

    // Both marks must go before the next call, or it would pick the marked rows again.
    meals.setCell(MealColumn::Selected, 1, QString());
    meals.setCell(MealColumn::Selected, 4, QString());
    const MealRowEdit::TimeTargets current = MealRowEdit::timeTargets(meals, 3, false);
    EXPECT_EQ(current.retimed, (QList<int>{3}));
    EXPECT_TRUE(current.unmarked.isEmpty());
}

// The last argument lists log rows already used up. Two drinks at 10:15 can so be matched to rows
// 1 and 2 in turn; a third finds nothing and gets -1.
TEST(MealRowEdit, WaterLogRowSkipsTakenRows)
{
    StringGrid log(3);
    log.setDataRows({{QStringLiteral("10:15"), QStringLiteral("200")},
                     {QStringLiteral("10:15"), QStringLiteral("250")},
                     {QStringLiteral("11:00"), QStringLiteral("100")}});
    EXPECT_EQ(MealRowEdit::waterLogRow(log, QStringLiteral("10:15")), 1);
    EXPECT_EQ(MealRowEdit::waterLogRow(log, QStringLiteral("10:15"), {1}), 2);
    EXPECT_EQ(MealRowEdit::waterLogRow(log, QStringLiteral("10:15"), {1, 2}), -1);
    EXPECT_EQ(MealRowEdit::waterLogRow(log, QStringLiteral("12:00")), -1);
}

} // namespace
