#pragma once

#include <QDialog>

#include <functional>

class QTextBrowser;
class QPushButton;
class QTabWidget;

/** What the help window offers when it closes, handed in by the main window. */
struct HelpTutorial {
    /** The profile has recorded a day already: no tutorial is offered. */
    std::function<bool()> dayRecorded;
    /** Starts the tutorial. */
    std::function<void()> start;
};

/** The help window "Справка": the description and the short guide of the program. */
class TForm6 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm6)

public:
    explicit TForm6(QWidget *parent = nullptr, HelpTutorial tutorial = {});

    QTabWidget *sPageControl1 = nullptr;
    /** "Описание" and "Краткое руководство". */
    QTextBrowser *sMemo1 = nullptr;
    QTextBrowser *sMemo2 = nullptr;
    QPushButton *sBitBtn1 = nullptr; // "ОК"

    /** Every way of closing: a profile without a recorded day is offered the tutorial. */
    void done(int result) override;

private:
    HelpTutorial m_tutorial;
};
