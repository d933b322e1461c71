/*
 * Drives the small edit popups and the spin box inside one of them with synthetic keys, clicks and
 * mouse moves. A popup is opened with an EditContext and a starting text; OK runs the handler
 * registered for the context's code, and the handler's result decides whether the popup closes.
 * Closing resets the code to None, so a later OK cannot act on an old target. The last test checks
 * how a context finds its grid row again after the grid has changed. Tests that need the program's
 * forms or a fixed clock take them from Harness.
 */
#include "app/TForm15.h"
#include "app/TForm16.h"
#include "app/TForm19.h"
#include "app/core/StringGrid.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

// Delivers the press directly to the widget and returns after it is handled, so neither keyboard
// focus nor an event loop is needed.
void pressKey(QWidget *widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

TEST(DecimalSpinEdit, TakesCommaDecimalsOnly)
{
    struct Case {
        QString typed;
        QString after;
        QValidator::State state;
    };
    // validate() rewrites the input as well as judging it: dots become commas first, even if the
    // result is then refused, as with "1.2,3", which comes back as "1,2,3". A trailing comma is
    // only Intermediate, so the user can go on typing.
    const Case cases[] = {
        {QStringLiteral("12.5"), QStringLiteral("12,5"), QValidator::Acceptable},
        {QStringLiteral("150"), QStringLiteral("150"), QValidator::Acceptable},
        {QStringLiteral("30,"), QStringLiteral("30,"), QValidator::Intermediate},
        {QStringLiteral("1,2,3"), QStringLiteral("1,2,3"), QValidator::Invalid},
        {QStringLiteral("1.2,3"), QStringLiteral("1,2,3"), QValidator::Invalid},
        {QStringLiteral("-5"), QStringLiteral("-5"), QValidator::Invalid},
        {QStringLiteral("5a"), QStringLiteral("5a"), QValidator::Invalid},
    };
    DecimalSpinEdit edit;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QString input = c.typed;
        int pos = 0;
        EXPECT_EQ(edit.validate(input, pos), c.state);
        EXPECT_EQ(input, c.after);
    }
    // Validating does not touch the box's own text, which is still its initial "1".
    EXPECT_EQ(edit.edit()->text(), QStringLiteral("1"));
    EXPECT_EQ(edit.textFromValue(12.0), QStringLiteral("12"));
    // At most one decimal is shown, and a whole number has no comma.
    EXPECT_EQ(edit.textFromValue(12.25), QStringLiteral("12,2"));
    edit.setValue(10);
    edit.stepUp();
    EXPECT_EQ(edit.edit()->text(), QStringLiteral("15"));
    edit.setValue(2);
    edit.stepDown();
    // A step is 5, as 10 to 15 shows, so 2 would fall to -3; the value stops at 0 instead.
    EXPECT_EQ(edit.value(), 0.0);
}

TEST(PopupBase, OkRunsTheHandlerOfTheCodeCapturedAtOpening)
{
    TForm15 popup;
    QStringList seen;
    popup.setHandler(EditCode::Meal, [&](const EditContext &context) {
        seen << popup.text() << context.itemName;
        return true;
    });
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(popup.windowTitle(), QStringLiteral("Введите число"));

    EditContext context(EditCode::Meal);
    context.itemName = QStringLiteral("Творог");
    popup.open(context, QStringLiteral("30,"), QPoint(10, 10));
    ASSERT_TRUE(popup.isVisible());
    // The popup was opened on the unfinished "30,", and the handler must get "30" without the
    // trailing comma.
    pressKey(popup.sSpinEdit1, Qt::Key_Return);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("30"), QStringLiteral("Творог")}));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.context().code, EditCode::None);

    seen.clear();
    popup.open(context, QStringLiteral("5"), QPoint(10, 10));
    // Escape closes without running the handler, so the cleared list stays empty.
    pressKey(popup.sSpinEdit1, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(seen.isEmpty());

    // A code without a handler writes nothing and closes.
    popup.open(EditContext(EditCode::RenamePhoto), QStringLiteral("5"), QPoint(10, 10));
    popup.sBitBtn2->click();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(seen.isEmpty());
}

TEST(PopupBase, HandlerCanKeepThePopupOpen)
{
    TForm19 popup;
    // Returning false from the handler keeps the popup open. The first OK finds an empty edit and
    // is refused; the second, with a name typed, closes it.
    popup.setHandler(EditCode::RenamePhoto,
                     [&](const EditContext &) { return !popup.sEdit1->text().isEmpty(); });
    popup.open(EditContext(EditCode::RenamePhoto), QString(), QPoint(0, 0));
    popup.sBitBtn2->click();
    EXPECT_TRUE(popup.isVisible());
    popup.sEdit1->setText(QStringLiteral("a.jpg"));
    pressKey(popup.sEdit1, Qt::Key_Enter);
    EXPECT_FALSE(popup.isVisible());
}

TEST(PopupBase, PlacedByTopLeftOrRightEdge)
{
    TForm19 popup;
    popup.placeAt(QPoint(300, 200), PopupBase::Anchor::TopLeft);
    EXPECT_EQ(popup.frameGeometry().topLeft(), QPoint(300, 200));
    popup.placeAt(QPoint(300, 200), PopupBase::Anchor::RightEdge);
    // Left plus width is used because QRect::right() is one less than that sum.
    EXPECT_EQ(popup.frameGeometry().left() + popup.frameGeometry().width(), 300);
    EXPECT_EQ(popup.frameGeometry().top(), 200);
}

TEST(PopupBase, DraggedByItsPanel)
{
    TForm16 popup;
    popup.open(EditContext(EditCode::Meal), QStringLiteral("10:00"), QPoint(100, 100));
    const QPoint start = popup.pos();
    QTest::mousePress(popup.sLabel1, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // NoButton says that no button changed with this event, LeftButton that it is still held,
    // which is what makes the move a drag. From the press at (2, 2) to (32, 22) the popup must
    // shift by (30, 20).
    QMouseEvent move(QEvent::MouseMove, QPointF(32, 22),
                     popup.sLabel1->mapToGlobal(QPointF(32, 22)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(popup.sLabel1, &move);
    EXPECT_EQ(popup.pos(), start + QPoint(30, 20));
}

TEST(TForm16, OpensOnTheCellTimeWithTheWholeMealBoxCleared)
{
    Harness h;
    TForm16 *popup = h.forms().form16;
    // Ticked beforehand so that the check below proves open() clears it.
    popup->sCheckBox1->setChecked(true);
    popup->open(EditContext(EditCode::Meal), QStringLiteral("08:45"), QPoint(0, 0));
    EXPECT_EQ(popup->timeText(), QStringLiteral("08:45"));
    EXPECT_FALSE(popup->sCheckBox1->isChecked());
    EXPECT_EQ(popup->sCheckBox1->text(), QStringLiteral("Изменить время всего приема пищи"));
    QTest::mouseDClick(popup->sTimePicker1->findChild<QLineEdit *>(), Qt::LeftButton);
    EXPECT_EQ(popup->timeText(), QStringLiteral("12:00")); // the harness's clock
}

TEST(TForm19, EveryCloseResetsTheCodeAndEmptiesTheEdit)
{
    Harness h;
    TForm19 *popup = h.forms().form19;
    EXPECT_EQ(popup->sLabel1->text(), QStringLiteral("Введите произвольный текст"));
    for (const char *how : {"ok", "cancel", "esc"}) {
        SCOPED_TRACE(how);
        // The main form holds an edit code of its own; it is set here to something other than None
        // so that the reset on closing can be seen.
        h.form1()->editContext.code = EditCode::Meal;
        popup->open(EditContext(EditCode::RenameTemplate), QStringLiteral("старый"), QPoint(0, 0));
        EXPECT_EQ(popup->sEdit1->text(), QStringLiteral("старый"));
        // Wrapping in QByteArray compares the characters, not the pointers.
        if (QByteArray(how) == "ok")
            popup->sBitBtn2->click();
        else if (QByteArray(how) == "cancel")
            popup->sBitBtn1->click();
        else
            pressKey(popup->sEdit1, Qt::Key_Escape);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(h.form1()->editContext.code, EditCode::None);
        EXPECT_TRUE(popup->sEdit1->text().isEmpty());
    }
}

TEST(EditContext, CapturesTheGridCellAtOpening)
{
    StringGrid grid(3);
    grid.setDataRows({{QStringLiteral("a"), QStringLiteral("1")},
                      {QStringLiteral("b"), QStringLiteral("1")},
                      {QStringLiteral("c"), QStringLiteral("1")}});
    grid.setCurrent(2, 3);
    // The last argument lists columns left out when the row is looked up again. Column 1 holds "1"
    // in all three rows and may be recomputed, so only the other columns identify the row.
    EditContext context(EditCode::Meal, &grid, {}, {1});
    // Moving the current cell afterwards must not move the context, which keeps row 3 and column
    // 2.
    grid.setCurrent(0, 1);
    EXPECT_EQ(context.row, 3);
    EXPECT_EQ(context.col, 2);
    EXPECT_EQ(context.targetRow(), 3);

    // Rows added before it, and a column the grid recomputes, do not lose the row.
    grid.insertGridRows(1);
    grid.setRow(1, {QStringLiteral("new")});
    grid.setCell(1, 4, QStringLiteral("2"));
    // Row "c" was at 3 and the inserted row pushed it to 4; its new value in column 1 is ignored.
    EXPECT_EQ(context.targetRow(), 4);

    // Column 0 does count, so once it changes no row matches and the target is gone, rather than
    // another row being edited.
    grid.setCell(0, 4, QStringLiteral("changed"));
    EXPECT_FALSE(context.hasTarget());
    // These numbers are fixed: reordering the enumerators without explicit values would fail here.
    EXPECT_EQ(static_cast<int>(EditCode::None), 777);
    EXPECT_EQ(static_cast<int>(EditCode::RenameTemplate), 17);
}

} // namespace
