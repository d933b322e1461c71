#pragma once

#include <QObject>

#include <initializer_list>

class DateEdit;
class QDate;
class TForm1;

/**
 * The shown day: the date edits of the meals, burner, training diary and readings tabs switch
 * it, keep the photo and measurement dates with it, and load its files. A switch to the day
 * already shown does nothing; the day is saved when a date edit is pressed, never by a switch.
 */
class DaySwitch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DaySwitch)

public:
    explicit DaySwitch(TForm1 &form);

    /** The meals tab's switch: weekday norms, the other dates, the load, the statistics. */
    void sDateEdit1Change();
    /** The burner's and the training diary's switch: the other dates first, then the load. */
    void sDateEdit4Change();
    void sDateEdit8Change();
    /** The readings diary moves the meals tab's date, which switches. */
    void sDateEdit5Change();
    /** Pressing a date edit saves the shown day before its date can change. */
    void sDateEdit1MouseDown();
    /** The training diary's date edit also saves the trainings. */
    void sDateEdit8MouseDown();

private:
    /** Takes the edit's date as the shown day; false when it is the one already shown. */
    bool takeDate(const DateEdit *edit);
    void applyWeekdayNorms(const QDate &day);
    void follow(const QDate &day, std::initializer_list<DateEdit *> edits);
    void loadShownDay();

    TForm1 &m_form;
};
