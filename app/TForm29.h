#pragma once

#include "app/widgets/PopupBase.h"

class QLabel;
class SetSpinEdit;

/**
 * The set popup "Повторений" of the training grids: repetitions with an optional weight, or
 * minutes. Its context holds the training grid and the set cell (columns 2 to 7) taken when it
 * opened. Shared, as the meal grid closes it with the other edit popups.
 */
class TForm29 : public PopupBase
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm29)

public:
    explicit TForm29(QWidget *parent = nullptr);

    /** Empties the edits, presets them from a set cell's text and shows the popup at a point. */
    void open(const EditContext &context, const QString &preset, const QPoint &at);
    /** The edits from a set cell's text; nothing else is emptied. */
    void preset(const QString &text);
    void clearEdits();
    /** The cell text the edits make: "52,5x8", "10", "20 мин" or empty. */
    QString cellText() const;

    /** OK (Enter): a weight needs repetitions, else the handler writes the cell and closes. */
    void okClick() { sBitBtn2Click(); }

    SetSpinEdit *sSpinEdit1 = nullptr; // repetitions
    SetSpinEdit *sSpinEdit2 = nullptr; // weight
    SetSpinEdit *sSpinEdit3 = nullptr; // minutes
    QPushButton *ok = nullptr;

protected:
    bool prepareOk() override;

private:
    // Opened only with the cell it writes to.
    using QDialog::open;
};
