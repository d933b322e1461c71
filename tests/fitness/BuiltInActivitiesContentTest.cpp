/*
 * Reads the activity base that ships with the program and checks each record's name, rate and id,
 * then three fixed records. Names and ids gather in sets during the loop, so a repeat shows up at
 * its second record. Other fixtures put in a source of their own, so the reset has to come before
 * the read.
 */
#include "app/core/Numbers.h"
#include "app/format/BuiltInBases.h"
#include "fitness/core/ActivityBase.h"
#include "tests/support/Printers.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

// Reads every shipped activity record and checks the rules its data was written to.
TEST(BuiltInActivitiesContent, RecordsFollowTheBaseRules)
{
    BuiltInBases::reset();
    const QStringList records = BuiltInBases::records(BuiltInBases::activities());
    ASSERT_GE(records.size(), 100);
    ASSERT_LE(records.size(), 250);
    const QRegularExpression rate(QStringLiteral("^\\d+(,\\d+)?$"));
    const QRegularExpression id(QStringLiteral("^[1-9]\\d*$"));
    QSet<QString> names;
    QSet<QString> ids;
    for (const QString &record : records) {
        SCOPED_TRACE(record.toStdString());
        const QStringList f = record.split(u';');
        // Stops the test on a wrong count, since the lines below index fields 1 and 2 directly.
        ASSERT_EQ(f.size(), 3);
        EXPECT_FALSE(f.at(0).isEmpty());
        EXPECT_EQ(f.at(0), f.at(0).trimmed());
        EXPECT_TRUE(f.at(0).contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))));
        // Lower case makes names that differ just by case count as repeats.
        const QString key = f.at(0).toLower();
        EXPECT_NE(key, ActivityBase::showAll());
        EXPECT_FALSE(names.contains(key)) << "name repeated";
        names.insert(key);
        EXPECT_TRUE(rate.match(f.at(1)).hasMatch());
        // A rate that does not parse becomes 0 and fails the next check.
        const double value = parseNumber(f.at(1)).value_or(0);
        EXPECT_GT(value, 0);
        EXPECT_LT(value, 25);
        EXPECT_TRUE(id.match(f.at(2)).hasMatch());
        EXPECT_FALSE(ids.contains(f.at(2))) << "id repeated";
        ids.insert(f.at(2));
    }
    // Day files store these ids: the first ones keep what they name.
    EXPECT_TRUE(records.contains(QStringLiteral("Сон;0,95;1")));
    EXPECT_TRUE(records.contains(QStringLiteral("Бег трусцой;7;45")));
    EXPECT_TRUE(records.contains(QStringLiteral("Ходьба умеренная (5 км/ч);3,5;35")));
}
