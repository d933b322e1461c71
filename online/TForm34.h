#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

/** "Обмен с сервером": the steps and the progress of a phone exchange, shown without blocking. */
class TForm34 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm34)

public:
    explicit TForm34(QWidget *parent = nullptr);

    /** The step text. */
    QLabel *sLabel1 = nullptr;
    QProgressBar *sProgressBar1 = nullptr;

    /** Sets the height of the window's inside, keeping its width. */
    void setClientHeight(int height);
    /**
     * Shows the window clear of a visible window (whose buttons must stay reachable, for a retry
     * after a failure); without one, where the dialog's own placing puts it.
     */
    void showClearOf(const QWidget *window);
    /** The step text; stepShown tells every step, also one the window paints only later. */
    void showStep(const QString &text);

Q_SIGNALS:
    void stepShown(const QString &text);
};
