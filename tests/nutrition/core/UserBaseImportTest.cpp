/*
 * Checks the merging of an imported user base into the present one. Lines of both sides are sorted
 * by name, and a product found in both keeps the line of the base. Lines that do not load stay in
 * the merged list and are also named in kept, but they give no row and do not count as added.
 */
#include "nutrition/core/UserBaseImport.h"

#include "nutrition/core/FoodBase.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

QString line(const QString &name, const QString &protein = QStringLiteral("1"))
{
    return name + u';' + protein + QStringLiteral(";2;3;34;;0;;;;;;");
}

TEST(UserBaseImport, MergesSortsAndKeepsTheBasesOwnOfEqualLines)
{
    const QStringList base = {line(QStringLiteral("Б")), line(QStringLiteral("А"))};
    const QStringList file = {line(QStringLiteral("б")), QString(), line(QStringLiteral("Г")),
                              line(QStringLiteral("В"))};
    // The base's Б wins over б from the file and the empty line is ignored, so two products are
    // added. The recipe name в sets the mix flag of В.
    const UserBaseImport::Result r = UserBaseImport::merge(base, file, {QStringLiteral("в")});
    EXPECT_EQ(r.lines, QStringList({line(QStringLiteral("А")), line(QStringLiteral("Б")),
                                    line(QStringLiteral("В")), line(QStringLiteral("Г"))}));
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.skipped, 0);
    ASSERT_EQ(r.rows.size(), 4);
    EXPECT_EQ(r.names, QStringList({QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"),
                                    QStringLiteral("Г")}));
    EXPECT_EQ(r.rows.at(2).at(FoodBase::mixColumn), QStringLiteral("1")) << "a dish with a recipe";
    EXPECT_EQ(r.rows.at(3).at(FoodBase::mixColumn), QStringLiteral("0"));

    const UserBaseImport::Result again = UserBaseImport::merge(r.lines, file, {});
    EXPECT_EQ(again.lines, r.lines);
    EXPECT_EQ(again.added, 0);
}

TEST(UserBaseImport, LinesThatDoNotLoadAreKeptButNotCounted)
{
    const QString dotted = line(QStringLiteral("Кефир"), QStringLiteral("2.5"));
    const QString oldBad = line(QStringLiteral("Старый"), QString());
    const UserBaseImport::Result r =
        UserBaseImport::merge({line(QStringLiteral("Айран")), oldBad}, {dotted}, {});
    EXPECT_EQ(r.lines.size(), 3);
    // Both lines fail on the protein field, 2.5 for its point and the other for being empty.
    EXPECT_EQ(r.kept, QStringList({dotted, oldBad}));
    EXPECT_EQ(r.names, QStringList{QStringLiteral("Айран")});
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(r.skipped, 1) << "only the file's own line";
}

} // namespace
