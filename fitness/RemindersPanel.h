#pragma once

#include "fitness/core/ReminderEngine.h"

#include <QGroupBox>
#include <QPointer>

class MainActions;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class StringGrid;
class StringGridView;
class TForm16;
class TForm19;
class TForm33;
struct ReminderAlarm;

/** "Напоминания (на каждый день)": the daily reminders and the alarm they raise. */
class RemindersPanel : public QGroupBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RemindersPanel)

public:
    RemindersPanel(MainActions &main, QWidget *parent = nullptr);

    /** Registers what the time and text popups write into the reminders grid. */
    void installPopups(TForm16 *timePopup, TForm19 *textPopup);
    /**
     * The alarm window, and the settings' melody edit the alarm reads (and corrects when its
     * file is gone).
     */
    void installAlarm(TForm33 *alarm, QLineEdit *melodySetting);
    /** The medicine and parameter names offered while a reminder is typed. */
    void setNames(const QStringList &names);

    /** "Добавить": a reminder of the text and comment at the picker's time. */
    void sBitBtn37Click();
    void sTimePicker3DblClick();
    /** Numbers the groups of equal adjacent times; nothing is sorted. */
    void peresch4();
    /** Writes "memo.ini" of the open profile whole. */
    void SaveReminder();
    /** The log-in's reminders: the grid from "memo.ini", as it was saved. */
    void LoadReminder();
    /** A mouse button on the grid's cell (grid column and row). */
    void memoryMouseDown(Qt::MouseButton button, int col, int row, const QPoint &globalPos);
    /** The timer's tick: due reminders and meal rows raise the alarm. */
    void Timer2Timer(const StringGrid &meals);

    QTimeEdit *sTimePicker3 = nullptr;
    QComboBox *napom = nullptr;
    QLineEdit *sedit30 = nullptr;
    QPushButton *sBitBtn37 = nullptr;
    StringGrid *memory = nullptr;
    StringGridView *memoryView = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString reminderFile() const;
    void setupControls();
    void setupGrid();
    void raiseAlarm(const ReminderAlarm &alarm);
    void playMelody();
    int contextRow(const QObject *grid, int row) const;

    MainActions &m_main;
    QPointer<TForm16> m_timePopup;
    QPointer<TForm19> m_textPopup;
    QPointer<TForm33> m_alarm;
    QPointer<QLineEdit> m_melodySetting;
    ReminderEngine m_engine;
};
