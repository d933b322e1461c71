#pragma once

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QStringList>

class ClickLabel;
class MainActions;
class QLabel;
class QPushButton;
class QTimeEdit;
class QWidget;
class WindowDrag;

/** The six named meal times: picking one sets the time of the next food. */
class TForm32 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm32)

public:
    /** entryTime is the time picker of the meals tab that a chosen meal time goes to. */
    TForm32(QWidget *parent, MainActions &main, QTimeEdit *entryTime);

    /** The six times as "hh:mm", breakfast first. */
    QStringList times() const;
    /** Sets the pickers from "hh:mm" texts in the same order; a text that is no time is skipped. */
    void setTimes(const QStringList &times);

    /** A log-in: the design times, then the profile's own file where there is one. */
    void profileLoggedIn();
    /** "Выбрать" N (0-5), also Enter in picker N: the meals tab takes the time, the window closes.
     */
    void choose(int index);
    /** The clock picture: the meals tab takes the current time, the window closes. */
    void Image1Click();

    QWidget *sPanel1 = nullptr;         // the title panel
    QLabel *sLabel1 = nullptr;          // "Выбрать время"
    QList<QTimeEdit *> pickers;         // sTimePicker1 .. sTimePicker6
    QList<QPushButton *> chooseButtons; // sBitBtn1 .. sBitBtn6
    QLabel *sLabel8 = nullptr;          // the note
    ClickLabel *Image1 = nullptr;
    QPushButton *sBitBtn7 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupTitle();
    void setupPickers();
    QString timesFile() const;
    /**
     * Reads the file into the pickers; false when a line is missing or no time. message: what
     * the loader tells of the file (a copy kept of it), or empty.
     */
    bool readFile(QString *message);
    /** Every close: the pickers go into the profile's file. */
    void writeFile();

    WindowDrag *m_drag = nullptr;
    MainActions &m_main;
    QTimeEdit *m_entryTime;
};
