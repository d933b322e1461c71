/*
 * Edits one training set, which is either repetitions with an optional weight or a number of
 * minutes. SetCell translates both ways: preset splits the cell's text over three spin boxes, and
 * cellText joins them again. While the user types, signal connections keep the two kinds apart by
 * clearing the other side, and prepareOk checks the one combination they let through, a weight
 * without repetitions.
 */
#include "app/TForm29.h"

#include "app/core/SetCell.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/Named.h"
#include "app/widgets/SetSpinEdit.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TForm29::TForm29(QWidget *parent)
    : PopupBase(QStringLiteral("Повторений"), QStringLiteral("Повторений"), parent)
{
    setObjectName(QStringLiteral("Form29"));
    // An alias for the base class's button, not a second one; the object name is changed on that
    // same button.
    ok = sBitBtn2;
    ok->setObjectName(QStringLiteral("ok"));
    sSpinEdit1 = named(new SetSpinEdit(0, this), "sSpinEdit1");
    sSpinEdit2 = named(new SetSpinEdit(1, this), "sSpinEdit2");
    sSpinEdit3 = named(new SetSpinEdit(0, this), "sSpinEdit3");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Повторений"), sSpinEdit1);
    form->addRow(QStringLiteral("Вес (по необходимости)"), sSpinEdit2);
    form->addRow(QStringLiteral("Время (минут)"), sSpinEdit3);
    body()->addLayout(form);
    auto *note = new QLabel(
        QStringLiteral("Для упражнений на время повторения и вес не используются."), this);
    note->setWordWrap(true);
    body()->addWidget(note);

    // A set is repetitions (with or without a weight) or minutes, never both.
    for (SetSpinEdit *count : {sSpinEdit1, sSpinEdit2})
        connect(count, &SetSpinEdit::userChanged, sSpinEdit3, &SetSpinEdit::clearValue);
    // Entering minutes drops both counts: with 12 repetitions at 40 in the boxes, typing 5 minutes
    // leaves just the 5.
    connect(sSpinEdit3, &SetSpinEdit::userChanged, this, [this] {
        sSpinEdit1->clearValue();
        sSpinEdit2->clearValue();
    });
}

void TForm29::clearEdits()
{
    for (SetSpinEdit *edit : {sSpinEdit1, sSpinEdit2, sSpinEdit3})
        edit->clearValue();
}

void TForm29::preset(const QString &text)
{
    clearEdits();
    const SetCell cell = SetCell::read(text);
    sSpinEdit1->setEditText(cell.repetitions);
    sSpinEdit2->setEditText(cell.weight);
    sSpinEdit3->setEditText(cell.minutes);
}

void TForm29::open(const EditContext &context, const QString &text, const QPoint &at)
{
    openAt(context, at);
    // Showing a spin box rewrites its text from its value: the texts go in after.
    preset(text);
    // Kept on the screen once the texts have set the popup's size.
    move(keptOnScreen(this, pos(), at));
    sSpinEdit1->setFocus();
    sSpinEdit1->selectAll();
}

QString TForm29::cellText() const
{
    // An empty box stays "no value" instead of turning into 0. Otherwise the number is rounded to
    // the nearest whole, halves away from zero, so 12.5 gives 13.
    const auto whole = [](const SetSpinEdit *edit) -> std::optional<int> {
        const std::optional<double> value = edit->number();
        return value ? std::optional<int>(static_cast<int>(std::lround(*value))) : std::nullopt;
    };
    // The weight comes first here, although its box is the second in the form.
    return SetCell::format(sSpinEdit2->number(), whole(sSpinEdit1), whole(sSpinEdit3));
}

bool TForm29::prepareOk()
{
    // A weight of 40 with no repetitions is refused, while repetitions alone, minutes alone or
    // three empty boxes pass.
    if (sSpinEdit1->isEmpty() && !sSpinEdit2->isEmpty()) {
        // The focus moves before the message appears, so the caret is in the field to fill in once
        // it is dismissed.
        sSpinEdit1->setFocus();
        DialogService::information(this,
                                   QStringLiteral("Введите число повторений с указанным весом."));
        return false;
    }
    return true;
}
