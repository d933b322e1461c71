/*
 * Checks that the reminder column's header shows its bell icon uncut and clear of the header's top
 * and bottom edges. The test finds the rows that the icon itself fills, then the rows of the
 * grabbed header that differ from the section's background, and compares the two spans.
 */
#include "app/widgets/StringGridView.h"
#include "nutrition/MealCellDelegate.h"
#include "nutrition/MealsPage.h"
#include "nutrition/core/MealTotals.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QHeaderView>
#include <QImage>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/** The first and last row of an area that hold a point for which ink() is true. */
template <typename Ink> std::pair<int, int> inkRows(const QRect &area, Ink ink)
{
    // -1 stands for no inked row yet; an area without ink returns {-1, -1}, which the test rules
    // out before it uses the span.
    int top = -1;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (ink(x, y)) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

} // namespace

TEST(MealGridHeader, TheBellIsDrawnWholeInItsSection)
{
    Harness h;
    h.openProfile(QStringLiteral("Анна"), QDate(2024, 3, 7));
    TForm1 *form1 = h.form1();
    form1->show();
    form1->sPageControl1->setCurrentWidget(form1->meals);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
    const QImage bell = MealCellDelegate::icon(MealCellLook::Icon::ReminderHeader).toImage();
    const auto [bellTop, bellBottom] =
        inkRows(bell.rect(), [&](int x, int y) { return qAlpha(bell.pixel(x, y)) > 0; });
    ASSERT_GE(bellTop, 0);

    QHeaderView *header = form1->meals->sgView->horizontalHeader();
    const int col = MealColumn::Reminder;
    const int left = header->sectionViewportPosition(col);
    const QImage shot = header->grab().toImage();
    // The bell leaves the section's left edge free: there each row shows the section's own look.
    const int plain = left + 2;
    // A section 100 pixels wide at x = 0 is searched from x = 3 to 97, which leaves out its
    // borders.
    const QRect inside(left + 3, 0, header->sectionSize(col) - 5, shot.height());
    const auto [top, bottom] =
        inkRows(inside, [&](int x, int y) { return shot.pixel(x, y) != shot.pixel(plain, y); });
    ASSERT_GE(top, 0) << "no bell";
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, shot.height() - 1);
    // Both differences are the height less one, so they compare directly.
    EXPECT_EQ(bottom - top, bellBottom - bellTop) << "cut";
}
