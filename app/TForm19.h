#pragma once

#include "app/widgets/PopupBase.h"

#include <functional>

class QLineEdit;

/** The text popup "Комментарий". */
class TForm19 : public PopupBase
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm19)

public:
    explicit TForm19(QWidget *parent = nullptr);

    /** Opens modeless for the context with the current text in the edit. */
    void open(const EditContext &context, const QString &text, const QPoint &at,
              Anchor anchor = Anchor::TopLeft);
    /** The same, waiting until the popup closes (the day and statistics comments). */
    void openModal(const EditContext &context, const QString &text, const QPoint &at,
                   Anchor anchor = Anchor::TopLeft);

    /** Runs on every close: the shared code goes back to "no context" there. */
    std::function<void()> onClose;

    QLineEdit *sEdit1 = nullptr;

protected:
    void closed() override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Opened only with the cell it writes to.
    using QDialog::open;
};
