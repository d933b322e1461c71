/*
 * Pins down how activity records of the form name;rate;id are loaded, searched and learned, and
 * how a rate turns into energy. Two lists run side by side through most tests: the built-in one,
 * whose records bring their own ids, and the user's, whose ids userRecords derives from line
 * numbers. A rate is kcal per kilogram and hour, so energy is minutes * rate * weight / 60, and
 * learnedRate solves the same formula for the rate. Lookup, search and learning compare names in
 * different ways, which is why one word appears here in several letter cases.
 */
#include "fitness/core/ActivityBase.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// The char16_t literals keep the Cyrillic text independent of the compiler's narrow character set;
// each is read up to its terminating zero.
QStringList texts(std::initializer_list<const char16_t *> list)
{
    QStringList out;
    for (const char16_t *t : list)
        out.append(QString::fromUtf16(t));
    return out;
}

QString text(const char16_t *t)
{
    return QString::fromUtf16(t);
}

} // namespace

TEST(ActivityBase, LoadingSortsTheBuiltInBaseAndNumbersTheUserLines)
{
    // Sorting ignores case: by plain code units both capitalised names would come before the
    // lower-case "бег в гору".
    EXPECT_EQ(ActivityBase::sortedBuiltIn(
                  texts({u"ходьба;3,5;2", u"Бег трусцой;7;1", u"бег в гору;9;3", u"Аэробика;5;4"})),
              texts({u"Аэробика;5;4", u"бег в гору;9;3", u"Бег трусцой;7;1", u"ходьба;3,5;2"}));

    // Lines of the activity editor have two fields, those of the burn button a trailing ";";
    // further fields are dropped and the id is always the line number.
    const QStringList user =
        ActivityBase::userRecords(texts({u"Йога дома;3", u"Run;4;", u"Танго;5;77;x", u" ;2"}));
    // The 77 of "Танго" gives way to its line number 3. The name of " ;2" is trimmed to nothing,
    // yet the record stays as number 4, because dropping a line would shift the ids of those after
    // it.
    EXPECT_EQ(user, texts({u"Йога дома;3;1", u"Run;4;2", u"Танго;5;3", u";2;4"}));
    // The nameless record keeps an empty entry, so positions in the result still match the two
    // lists laid end to end.
    EXPECT_EQ(ActivityBase::names(texts({u"Бег;7;1"}), user),
              texts({u"Бег", u"Йога дома", u"Run", u"Танго", u""}));
}

TEST(ActivityBase, BurnIdIsExactAndWholeNumbered)
{
    // The built-in ids are a whole number, an empty field and a non-number. Only the empty one
    // passes the question on to the user's list: "Гольф" stops at x1 and gets no id, although the
    // user has a record with id 3.
    const QStringList builtIn = texts({u"Бег;7;12", u"Плавание;6;", u"Гольф;4,8;x1"});
    const QStringList user = texts({u"бег;5;1", u"Плавание;8;2", u"Гольф;3;3", u"Йога;3;4"});
    struct Case {
        const char16_t *name;
        const char16_t *id;
        bool custombase;
    };
    const Case cases[] = {
        {u"Бег", u"12", false},
        {u"бег", u"1", true},      // case-sensitive: the user's lower-case line
        {u"Плавание", u"2", true}, // a built-in record without id falls through to the user
        {u"Гольф", u"", false},    // an id that is no whole number
        {u"Йога", u"4", true},
        {u"Йога ", u"", false}, // in neither list
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(text(c.name).toStdString());
        const ActivityBase::BurnId id = ActivityBase::getBurnId(builtIn, user, text(c.name));
        EXPECT_EQ(id.id, text(c.id));
        EXPECT_EQ(id.custombase, c.custombase);
    }
}

TEST(ActivityBase, SearchListsUsedActivitiesFirstAndMatchesExactNames)
{
    const ActivityBase base(texts({u"Бег в гору;9;3", u"Бег трусцой;7;1", u"Ходьба;3,5;2"}),
                            ActivityBase::userRecords(texts({u"Снегоуборка бегом;6"})));
    const QStringList history = texts({u"Бег трусцой", u"бег в гору"});

    // The history reverses the base order: "Бег трусцой" leads because it comes first there, and
    // "бег в гору" still finds its record, shown in the spelling of the base. The unused user
    // activity follows. As "бег" is only a part of these names, no rate or id is picked.
    ActivityBase::Search found = base.search(text(u"бег"), history);
    EXPECT_EQ(found.items, texts({u"Бег трусцой", u"Бег в гору", u"Снегоуборка бегом",
                                  u"показать весь список.."}));
    EXPECT_EQ(found.rate, 0);
    EXPECT_FALSE(found.energyAt);
    EXPECT_TRUE(found.chosenId.isEmpty());

    // The whole line is searched: a rate lists its activity.
    found = base.search(text(u"3,5"), history);
    EXPECT_EQ(found.items, texts({u"Ходьба", u"показать весь список.."}));

    // A name typed in full, in whatever letter case, also picks its record, so the rate and the id
    // come along with the list.
    found = base.search(text(u"ХОДЬБА"), {});
    EXPECT_EQ(found.rate, 3.5);
    EXPECT_EQ(found.energyAt, 3.5);
    EXPECT_EQ(found.chosenId, text(u"2"));

    found = base.search(text(u"снегоуборка бегом"), {});
    EXPECT_EQ(found.items, texts({u"Снегоуборка бегом", u"показать весь список.."}));
    EXPECT_EQ(found.rate, 6);
    EXPECT_EQ(found.chosenId, text(u"1"));

    found = base.search(text(u"плавание"), {});
    EXPECT_EQ(found.items, texts({u"показать весь список.."}));
}

TEST(ActivityBase, LaterExactMatchesOverrideEarlierOnes)
{
    // A built-in rate that is no number sets 0; a user one leaves the rate found before.
    const ActivityBase base(texts({u"Бег;8;5", u"Гольф;;6"}),
                            ActivityBase::userRecords(texts({u"бег;x", u"Гольф;4"})));
    // The built-in record gives rate 8 and id 5; the user's бег;x;1 then takes over the id, but
    // its x is no number and 8 stays. Rate and id may thus stem from different records.
    ActivityBase::Search found = base.search(text(u"бег"), {});
    EXPECT_EQ(found.items, texts({u"Бег", u"бег", u"показать весь список.."}));
    EXPECT_EQ(found.rate, 8);
    EXPECT_EQ(found.chosenId, text(u"1"));

    found = base.search(text(u"гольф"), {});
    EXPECT_EQ(found.rate, 4);
    EXPECT_EQ(found.energyAt, 4);

    // The record with rate 3 stands in the built-in place and the one with the empty rate in the
    // user's, so the empty rate is met last and must not wipe out the 3.
    const ActivityBase builtInLast(ActivityBase::userRecords(texts({u"Ходьба;3"})),
                                   texts({u"ходьба;;9"}));
    found = builtInLast.search(text(u"ходьба"), {});
    EXPECT_EQ(found.rate, 3);
    EXPECT_EQ(found.energyAt, 3);
}

TEST(ActivityBase, EnergyIsRoundedHalfToEven)
{
    struct Case {
        qint64 minutes;
        double rate;
        double weight;
        const char16_t *energy;
    };
    // 10 * 5 * 63 / 60 is 52,5 and goes down to 52, while 157,5 goes up to 158, each to the even
    // neighbour. Rounding halves up would give 53 and 123.
    const Case cases[] = {
        {10, 5, 63, u"52"},    // 52,5
        {30, 5, 63, u"158"},   // 157,5
        {45, 8, 70, u"420"},   //
        {30, 3.5, 70, u"122"}, // 122,5
        {75, 0, 80, u"0"},     // an activity of no base
    };
    for (const Case &c : cases)
        EXPECT_EQ(ActivityBase::energy(c.minutes, c.rate, c.weight), text(c.energy))
            << c.minutes << " min at " << c.rate;
}

TEST(ActivityBase, LearnedRateNeedsPositiveMinutesEnergyAndWeight)
{
    // 300 kcal in 75 minutes make 240 an hour, and 240 / 80 kg gives 3.
    EXPECT_EQ(ActivityBase::learnedRate(text(u"300"), 75, text(u"80")), 3.0);
    EXPECT_EQ(ActivityBase::learnedRate(text(u"250"), 40, text(u"70,0")), 250.0 / 40 * 60 / 70);
    // Minutes and weight are divisors, so zero must yield no rate at all; text that is empty or no
    // number is refused in the same way.
    const struct {
        const char16_t *energy;
        qint64 minutes;
        const char16_t *weight;
    } none[] = {{u"100", 0, u"70"}, {u"0", 30, u"70"},  {u"100", 30, u""},
                {u"100", 30, u"0"}, {u"100", 30, u"x"}, {u"", 30, u"70"}};
    for (const auto &c : none)
        EXPECT_FALSE(ActivityBase::learnedRate(text(c.energy), c.minutes, text(c.weight)))
            << c.minutes;
}

TEST(ActivityBase, LearningAppendsNewNamesAndRewritesUserOnesByLatinCase)
{
    const QStringList file = texts({u"Run;4", u"RUN;6;", u"бег;7", u"Бег;8"});
    // With true the user's own line is rewritten in place. Only Latin letters are compared without
    // case, so "бег;7" is another activity and stays.
    EXPECT_EQ(ActivityBase::learn(file, text(u"Бег"), 9, true),
              texts({u"Run;4", u"RUN;6;", u"бег;7", u"Бег;9;"}));
    // "RUN" equals "Run" under that rule, so both lines are rewritten, name included.
    EXPECT_EQ(ActivityBase::learn(file, text(u"Run"), 5, true),
              texts({u"Run;5;", u"Run;5;", u"бег;7", u"Бег;8"}));
    // With false the line is appended, even beside a name that differs only by case. The rate is
    // written with 15 significant digits and a decimal comma.
    EXPECT_EQ(ActivityBase::learn(texts({u"Бег по лестнице;12,9"}), text(u"бег по лестнице"),
                                  250.0 / 40 * 60 / 70, false),
              texts({u"Бег по лестнице;12,9", u"бег по лестнице;5,35714285714286;"}));
    EXPECT_EQ(ActivityBase::learn({}, text(u"Йога дома"), 3, false), texts({u"Йога дома;3;"}));
}

TEST(ActivityBase, MinutesFromThePopupRecomputeTheEnergy)
{
    const ActivityBase base(texts({u"Бег;4;1"}), ActivityBase::userRecords(texts({u"бег;6"})));
    // The call hands back the rate it used through this variable, next to the energy it returns.
    double rate = 0;
    // Both lists match lower-cased; the user line comes later and wins.
    EXPECT_EQ(base.energyForMinutes(text(u"БЕГ"), 45, text(u"30"), text(u"0"), 70, rate),
              text(u"315"));
    EXPECT_EQ(rate, 6);

    const ActivityBase builtIn(texts({u"Ходьба;4;1"}), {});
    EXPECT_EQ(builtIn.energyForMinutes(text(u"Ходьба"), 45, text(u"30"), text(u"0"), 70, rate),
              text(u"210"));

    // An activity of no base keeps its own kcal per minute, rounded: 200 / 30 gives 7.
    EXPECT_EQ(base.energyForMinutes(text(u"Йога"), 45, text(u"30"), text(u"200"), 70, rate),
              text(u"315"));
    // The fallback needs the old minutes as divisor and a positive old energy; without them there
    // is no result, not a 0.
    EXPECT_FALSE(base.energyForMinutes(text(u"Йога"), 45, text(u"0"), text(u"200"), 70, rate));
    EXPECT_FALSE(base.energyForMinutes(text(u"Йога"), 45, text(u"30"), text(u"0"), 70, rate));
    EXPECT_FALSE(base.energyForMinutes(text(u"Йога"), 45, text(u"30"), text(u"x"), 70, rate));
}
