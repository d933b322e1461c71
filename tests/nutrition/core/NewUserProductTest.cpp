/*
 * Checks how the typed fields of a new product become values ready to store, or a refusal. A check
 * takes the typed texts and both product grids and gives either values per 100 g, or a message
 * with the field that should get the focus. The tests cover the rounding, the order in which
 * refusals win over each other, the cleaning of the name and the question whether the three
 * nutrients were left at zero. Numbers are typed and stored as texts with a decimal comma.
 */
#include "nutrition/core/NewUserProduct.h"

#include "app/core/StringGrid.h"
#include "nutrition/core/FoodBase.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

using Field = NewUserProduct::Field;

// Expected for the value as typed and also for the value worked out per 100 g, so both checks must
// give the same text.
const QString proteinLimit = QStringLiteral(
    "Белка в 100 граммах продукта не может быть больше 100, исправьте ошибку ввода.");
const QString fatLimit = QStringLiteral(
    "Жиров в 100 граммах продукта не может быть больше 100, исправьте ошибку ввода.");
const QString carbsLimit = QStringLiteral(
    "Углеводов в 100 граммах продукта не может быть больше 100, исправьте ошибку ввода.");
const QString taken =
    QStringLiteral("Такое название продукта уже используется в общей или пользовательской базе,\n"
                   "измените название нового продукта и попробуйте снова.");

// Holds one general and one user product, so a name can clash with either base. Сырники is in
// neither, which keeps the name out of the way in the tests of numbers.
class NewUserProductCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStringList milk(FoodBase::generalColumns);
        milk[0] = QStringLiteral("Молоко");
        general.setDataRows({milk});
        QStringList pie(FoodBase::userColumns);
        pie[0] = QStringLiteral("Пирог Ёлочка");
        user.setDataRows({pie});
    }

    // Fat and carbs are zero and the glycaemic index is empty, so a refusal can come only from
    // protein, calories or weight. The weight is the last field of the aggregate although it is
    // the second argument here; mind that order when adding a field.
    static NewUserProduct::Typed typed(const QString &protein, const QString &grams,
                                       const QString &kcal = QStringLiteral("0"))
    {
        return {QStringLiteral("Сырники"),
                protein,
                QStringLiteral("0"),
                QStringLiteral("0"),
                kcal,
                QString(),
                grams};
    }

    NewUserProduct::Outcome check(const NewUserProduct::Typed &t) const
    {
        return NewUserProduct::check(t, general, user);
    }

    StringGrid general{FoodBase::generalColumns};
    StringGrid user{FoodBase::userColumns};
};

TEST_F(NewUserProductCheck, ValuesAreStoredPer100GramsRoundedHalfToEven)
{
    // Nutrients keep one decimal and calories none. 125 kcal in 30 g is 416,67 per 100 g, stored
    // as 417; protein 0,25 is a tie between 0,2 and 0,3 and goes to the even 0,2.
    const struct {
        const char16_t *protein;
        const char16_t *kcal;
        const char16_t *grams;
        const char16_t *storedProtein;
        const char16_t *storedKcal;
    } cases[] = {
        {u"12", u"0", u"50", u"24", u"0"},
        {u"0", u"125", u"30", u"0", u"417"},
        {u"0,25", u"0", u"100", u"0,2", u"0"},
        // A tie on the decimal text: the binary 124,50000000000001 would give 125.
        {u"0", u"62,25", u"50", u"0", u"124"},
        {u"12", u"0", u"50,5", u"24", u"0"}, // the weight rounds half to even: 50
        {u"12", u"0", u"49,5", u"24", u"0"}, // ... and 50 again
        {u"12", u"0", u"", u"12", u"0"},     // no weight: 100 g
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.protein).toStdString() + " / " +
                     QString::fromUtf16(c.grams).toStdString());
        const NewUserProduct::Outcome out =
            check(typed(QString::fromUtf16(c.protein), QString::fromUtf16(c.grams),
                        QString::fromUtf16(c.kcal)));
        // Stops the test here on a refusal, because the next lines read through the optional; the
        // refusal's message is printed as the reason.
        ASSERT_TRUE(out.values) << out.problem.message.toStdString();
        EXPECT_EQ(out.values->protein, QString::fromUtf16(c.storedProtein));
        EXPECT_EQ(out.values->kcal, QString::fromUtf16(c.storedKcal));
    }

    // All fields at once, with a factor of 2. Fat 1,025 becomes 2,05, a tie that goes to 2,0 and
    // is written as 2; carbs 3,125 becomes 6,25 and then 6,2. The glycaemic index is passed on
    // without scaling.
    const NewUserProduct::Outcome cheesecakes =
        check({QStringLiteral("Сырники"), QStringLiteral("12"), QStringLiteral("1,025"),
               QStringLiteral("3,125"), QStringLiteral("62,25"), QStringLiteral("55"),
               QStringLiteral("50")});
    ASSERT_TRUE(cheesecakes.values);
    const NewUserProduct::Values &v = *cheesecakes.values;
    EXPECT_EQ(QStringList({v.name, v.protein, v.fat, v.carbs, v.kcal, v.gi}),
              QStringList({QStringLiteral("Сырники"), QStringLiteral("24"), QStringLiteral("2"),
                           QStringLiteral("6,2"), QStringLiteral("124"), QStringLiteral("55")}));
}

TEST_F(NewUserProductCheck, RefusalsComeInOrderWithTheirFocus)
{
    // Several rows break more than one rule, and the expected message shows which check comes
    // first. The second has fat 100,5, carbs 101 and a taken name, and is refused for the fat; the
    // third has the fat in range, so carbs win over the name. A weight of 0,4 rounds to 0 and is
    // refused like a zero, and so is a lone comma, whereas a lone comma as protein asks for a
    // number.
    const struct {
        NewUserProduct::Typed typed;
        QString message;
        Field focus;
    } cases[] = {
        {typed(QStringLiteral("100,1"), QStringLiteral("100")), proteinLimit, Field::Protein},
        {{QStringLiteral("Молоко"), QStringLiteral("1"), QStringLiteral("100,5"),
          QStringLiteral("101"), QStringLiteral("0"), QString(), QStringLiteral("100")},
         fatLimit,
         Field::Fat},
        {{QStringLiteral("Молоко"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("101"),
          QStringLiteral("0"), QString(), QStringLiteral("100")},
         carbsLimit,
         Field::Carbs},
        // The limits as typed come before the name; the name before the weight.
        {{QStringLiteral("молоко"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
          QStringLiteral("0"), QString(), QStringLiteral("0")},
         taken,
         Field::Name},
        {{QStringLiteral(" Молоко "), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
          QStringLiteral("0"), QString(), QStringLiteral("100")},
         taken,
         Field::Name},
        {{QStringLiteral("пирог ёлочка"), QStringLiteral("1"), QStringLiteral("1"),
          QStringLiteral("1"), QStringLiteral("0"), QString(), QStringLiteral("100")},
         taken,
         Field::Name},
        {typed(QStringLiteral("1"), QStringLiteral("0")),
         QStringLiteral("Вес должен быть больше 0"), Field::Grams},
        {typed(QStringLiteral("1"), QStringLiteral("0,4")),
         QStringLiteral("Вес должен быть больше 0"), Field::Grams},
        {typed(QStringLiteral("1"), QStringLiteral(",")),
         QStringLiteral("Вес должен быть больше 0"), Field::Grams},
        // 60 g of protein in 50 g would be 120 per 100 g.
        {typed(QStringLiteral("60"), QStringLiteral("50")), proteinLimit, Field::Protein},
        {typed(QStringLiteral(","), QStringLiteral("100")),
         QStringLiteral("Введите число, исправьте ошибку ввода."), Field::Protein},
        {{QStringLiteral("   "), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
          QStringLiteral("0"), QString(), QStringLiteral("100")},
         QStringLiteral("Заполните название нового продукта"),
         Field::Name},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.name.toStdString() + " " + c.typed.protein.toStdString() + " / " +
                     c.typed.grams.toStdString());
        const NewUserProduct::Outcome out = check(c.typed);
        // A refusal carries no values, so a caller can tell the two outcomes apart by this
        // optional alone.
        EXPECT_FALSE(out.values);
        EXPECT_EQ(out.problem.message, c.message);
        EXPECT_EQ(out.problem.focus, c.focus);
    }
}

TEST_F(NewUserProductCheck, TheNameIsTrimmedAndMadeOneField)
{
    NewUserProduct::Typed t = typed(QStringLiteral("1"), QStringLiteral("100"));
    // A semicolon would split the name into two fields, so it becomes a comma; the line break at
    // the end goes with the outer spaces.
    t.name = QStringLiteral("  Суп; с хлебом\n ");
    const NewUserProduct::Outcome out = check(t);
    ASSERT_TRUE(out.values);
    EXPECT_EQ(out.values->name, QStringLiteral("Суп, с хлебом"));
}

TEST(NewUserProduct, EmptyNutrientsMeanAllThreeZero)
{
    // Calories are 250 in each case, which shows that they have no part in the answer.
    const auto t = [](const char *p, const char *f, const char *c) {
        return NewUserProduct::Typed{QString(),
                                     QString::fromUtf8(p),
                                     QString::fromUtf8(f),
                                     QString::fromUtf8(c),
                                     QStringLiteral("250"),
                                     QString(),
                                     QString()};
    };
    EXPECT_TRUE(NewUserProduct::nutrientsEmpty(t("0", "0", "0")));
    // An empty text and 0,0 both count as zero.
    EXPECT_TRUE(NewUserProduct::nutrientsEmpty(t("0,0", "", "0")));
    EXPECT_FALSE(NewUserProduct::nutrientsEmpty(t("0", "0", "0,1")));
}

} // namespace
