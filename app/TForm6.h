#pragma once

#include <QDialog>

class QTextBrowser;
class QPushButton;
class QTabWidget;

/** The help window "Справка": the description and the short guide of the program. */
class TForm6 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm6)

public:
    explicit TForm6(QWidget *parent = nullptr);

    QTabWidget *sPageControl1 = nullptr;
    /** "Описание" and "Краткое руководство". */
    QTextBrowser *sMemo1 = nullptr;
    QTextBrowser *sMemo2 = nullptr;
    QPushButton *sBitBtn1 = nullptr; // "ОК"

    /** Every way of closing: a profile without a recorded day is offered the tutorial. */
    void done(int result) override;
};
