/*
 * Checks the food records shipped with the program, one semicolon-separated text per food, for
 * form, unique names and ids, and plausible energy. Each test describes its base in a BaseRules
 * and hands it to checkBase, which walks the records and gathers the ids and names seen so far to
 * find repeats. After that the test applies the rules of its own language to the same records. A
 * failed ASSERT in checkBase leaves only that function, so the test's own checks still run.
 */
#include "app/core/Numbers.h"
#include "app/format/BuiltInBases.h"
#include "tests/support/Printers.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct BaseRules {
    QString name;
    int minimumRecords;
    int firstId;
    int lastId;
    // Energy that the macronutrients do not explain: alcohol (and the little in kvass).
    QSet<int> energyExceptions;
};

// Both ends belong to the range, and ids in except are left out.
QSet<int> idRange(int first, int last, QSet<int> except = {})
{
    QSet<int> ids;
    for (int id = first; id <= last; ++id) {
        if (!except.contains(id))
            ids.insert(id);
    }
    return ids;
}

// Reads every shipped record of a base and checks the rules its data was written to.
void checkBase(const BaseRules &rules)
{
    BuiltInBases::reset();
    const QStringList records = BuiltInBases::records(rules.name);
    ASSERT_GE(records.size(), rules.minimumRecords);
    // Numbers have a decimal comma with digits on both sides: "12" and "0,5" pass, "0.5", ",5" and
    // "-1" do not.
    const QRegularExpression number(QStringLiteral("^\\d+(,\\d+)?$"));
    const QRegularExpression gi(QStringLiteral("^(\\d{1,3})?$"));
    QSet<QString> names;
    QSet<int> ids;
    for (const QString &record : records) {
        SCOPED_TRACE(record.toStdString());
        const QStringList f = record.split(u';');
        // split() keeps empty parts, so "Вода;0;0;0;0;;Напитки;25001;" has nine fields, the last
        // one empty because of the closing semicolon. This must be an ASSERT, as the at() calls
        // below need all nine.
        ASSERT_EQ(f.size(), 9);
        EXPECT_FALSE(f.at(0).isEmpty());
        EXPECT_EQ(f.at(0), f.at(0).trimmed());
        double values[4] = {};
        for (int i = 1; i <= 4; ++i) {
            EXPECT_TRUE(number.match(f.at(i)).hasMatch()) << "field " << i;
            values[i - 1] = parseNumber(f.at(i)).value_or(-1);
        }
        EXPECT_TRUE(gi.match(f.at(5)).hasMatch());
        // The glycaemic index may be empty; toInt() then gives 0, which passes. The pattern alone
        // would let 999 through.
        EXPECT_LE(f.at(5).toInt(), 110);
        EXPECT_FALSE(f.at(6).isEmpty());
        EXPECT_TRUE(f.at(8).isEmpty());

        bool idOk = false;
        const int id = f.at(7).toInt(&idOk);
        EXPECT_TRUE(idOk && id >= rules.firstId && id <= rules.lastId);
        EXPECT_FALSE(ids.contains(id)) << "id repeated";
        ids.insert(id);
        // Case is folded, so two names that differ only in capitals count as a repeat.
        const QString key = f.at(0).toCaseFolded();
        EXPECT_FALSE(names.contains(key)) << "name repeated";
        names.insert(key);

        const double protein = values[0], fat = values[1], carbs = values[2], kcal = values[3];
        EXPECT_LE(protein + fat + carbs, 100.0);
        if (!rules.energyExceptions.contains(id)) {
            // With protein 10, fat 10 and carbohydrates 20 this is 40 + 90 + 80 = 210 kcal. The
            // margin is 31.5 + 1 = 32.5, so whole values from 178 to 242 pass.
            const double fromMacros = 4 * protein + 9 * fat + 4 * carbs;
            // Energy is a whole number, so one kcal of rounding comes on top of the 15 %.
            EXPECT_LE(std::abs(kcal - fromMacros), 0.15 * fromMacros + 1.0)
                << "energy " << kcal << " against " << fromMacros;
        }
    }
    // An exception whose record was removed or renumbered is reported, so the list cannot go
    // stale.
    for (const int id : rules.energyExceptions)
        EXPECT_TRUE(ids.contains(id)) << "exception " << id << " is no record";
}

} // namespace

TEST(BuiltInBaseContent, RussianBaseHoldsItsProductsByTheRules)
{
    QSet<int> exceptions = idRange(27001, 27020);
    exceptions.insert(25023); // kvass
    checkBase({BuiltInBases::russian(), 1000, 1, 99999, exceptions});

    const QStringList records = BuiltInBases::records(BuiltInBases::russian());
    EXPECT_TRUE(records.contains(QStringLiteral("Вода;0;0;0;0;;Напитки;25001;")));
    for (const QString &record : records) {
        // The whole record is searched, group included: the data writes "е" in place of "ё".
        EXPECT_FALSE(record.contains(u'ё') || record.contains(u'Ё')) << record.toStdString();
        const QString name = record.section(u';', 0, 0);
        EXPECT_TRUE(name.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))))
            << record.toStdString();
    }
}

TEST(BuiltInBaseContent, EnglishBaseHoldsItsFoodsByTheRules)
{
    // These ids start above the Russian base's upper limit of 99999, so no id can be in both
    // bases. 121003 lies within the exempt range but is taken out of it, so its energy is checked
    // like that of other foods.
    checkBase({BuiltInBases::english(), 500, 100001, 199999, idRange(121001, 121018, {121003})});
    const QRegularExpression ascii(QStringLiteral("^[\\x20-\\x7e]+$"));
    for (const QString &record : BuiltInBases::records(BuiltInBases::english()))
        EXPECT_TRUE(ascii.match(record).hasMatch()) << record.toStdString();
}
