/*
 * Checks the panel for a new product without saving one: the energy computed from the nutrients,
 * the name that enables the button and moves the selection in the user base, and the characters
 * the edits accept. The four user products are loaded into grid rows 1 to 4, and the search
 * expectations are these row numbers.
 */
#include "nutrition/NewProductPanel.h"
#include "app/core/StringGrid.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/core/FoodBase.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class NewProduct : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.openProfile(QStringLiteral("Анна"), QDate(2026, 12, 16));
        QList<QStringList> rows;
        for (const char *name : {"Борщ", "Ёжики мясные", "Суп гороховый", "Суп-пюре"}) {
            QStringList row(FoodBase::userColumns);
            row[0] = QString::fromUtf8(name);
            rows.append(row);
        }
        h.form1()->products->StringGrid4->setDataRows(rows);
    }
    NewProductPanel *panel() const { return h.form1()->products->newProduct; }
    int current() const { return h.form1()->products->StringGrid4->currentRow(); }

    Harness h;
};

} // namespace

// Protein and carbohydrates count 4 and fat 9, so 1,11 of fat adds 9,99. With the setting off and
// the fat emptied, 12,5 x 4,1 = 51,25 is expected.
TEST_F(NewProduct, EnergyFollowsTheNutrientsWithTheFactors)
{
    panel()->edit6->setText(QStringLiteral("10"));
    panel()->Edit8->setText(QStringLiteral("2,5"));
    EXPECT_EQ(panel()->edit9->text(), QStringLiteral("50")) << "4 x 10 + 4 x 2,5";
    panel()->Edit7->setText(QStringLiteral("1,11"));
    EXPECT_EQ(panel()->edit9->text(), QStringLiteral("59,99"));
    h.form1()->state().settings.sCheckBox6 = false;
    panel()->Edit7->clear();
    EXPECT_EQ(panel()->edit9->text(), QStringLiteral("51,25"));
}

// By default a name must begin with the text, so "суп" passes row 3 and ends on row 4. With the
// box ticked a match inside counts too, as for "горох".
TEST_F(NewProduct, NameEnablesTheButtonAndFindsTheUsersProducts)
{
    EXPECT_FALSE(panel()->button1->isEnabled());
    panel()->Edit5->setText(QStringLiteral("суп"));
    EXPECT_TRUE(panel()->button1->isEnabled());
    EXPECT_EQ(current(), 4) << "the last row that begins with the name stays current";
    panel()->Edit5->setText(QStringLiteral("ежики"));
    EXPECT_EQ(current(), 2) << "ё reads as е";
    panel()->sCheckBox1->setChecked(true);
    panel()->Edit5->setText(QStringLiteral("горох"));
    EXPECT_EQ(current(), 3);
    panel()->Edit5->clear();
    EXPECT_FALSE(panel()->button1->isEnabled());
}

// Typed keys are filtered: a point becomes a comma, a second comma is refused, and sedit9 takes
// digits only.
TEST_F(NewProduct, NameAndNumbersRefuseWhatTheyCannotHold)
{
    h.form1()->show();
    QTest::keyClicks(panel()->Edit5, QStringLiteral("a*b:c?d|e"));
    EXPECT_EQ(panel()->Edit5->text(), QStringLiteral("abcde"));
    panel()->edit6->clear();
    QTest::keyClicks(panel()->edit6, QStringLiteral("1.5,2x"));
    EXPECT_EQ(panel()->edit6->text(), QStringLiteral("1,52"));
    QTest::keyClicks(panel()->sedit9, QStringLiteral("4,5"));
    EXPECT_EQ(panel()->sedit9->text(), QStringLiteral("45"));
    h.form1()->hide();
}
