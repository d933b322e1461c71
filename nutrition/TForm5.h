#pragma once

#include "app/DayPart.h"

#include <QDialog>

struct ProfileSettings;
class MainActions;
class MealsPage;
class DecimalSpinEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class StringGridView;
class StringGrid;

/** The water counter and the day's water log. */
class TForm5 : public QDialog, public DayPart
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm5)

public:
    /** The water counter of the meals tab, whose gauge, grid and score follow the water. */
    TForm5(QWidget *parent, MainActions &main, MealsPage &meals);

    // Its part of the shown day, for the main window's reset, load and save.
    void resetDay() override;
    void takeDay(const DayContent &day) override;
    void dayLoaded() override;
    void giveDay(DayParts &parts) override;

    /** "Вода: <ml> мл." and "Лимит: <limit>" on two lines, as this window shows it. */
    static QString statusText(int waterMl, int limit);
    /** The water gauge's hint as the day load and the norm change write it. */
    static QString gaugeHint(int waterMl, int limit);

    /** The hidden "Посчитать": the day's water from the log, shown, and the day scored. */
    void sButton1Click();
    /** Adds the volume of a field (the four drink buttons). */
    void addVolume(DecimalSpinEdit *field);
    /** Water drunk elsewhere (a pasted meal row): added to the day and logged at its time. */
    void logVolume(const QString &time, int ml);
    /** "Обнулить": no water and an empty log. */
    void sBitBtn5Click();
    /** The delete picture of a log row: asks, then drops the entry and its meal row. */
    void deleteEntry(int row);
    /** The profile's glass volumes, shown where they are not empty. */
    void showGlassSettings(const ProfileSettings &settings);

    StringGrid *watersg = nullptr;
    StringGridView *watersgView = nullptr;
    /** The day's water against the norm, and the status panel below it. */
    QProgressBar *sGauge3 = nullptr;
    QLabel *sPanel3 = nullptr;
    DecimalSpinEdit *st1 = nullptr;
    DecimalSpinEdit *st2 = nullptr;
    DecimalSpinEdit *st3 = nullptr;
    DecimalSpinEdit *st4 = nullptr;
    QPushButton *sBitBtn3 = nullptr; // "Выпить стакан"
    QPushButton *sBitBtn1 = nullptr; // "Выпить полстакана"
    QPushButton *sBitBtn4 = nullptr; // "Выпить четверть стакана"
    QPushButton *sBitBtn2 = nullptr; // "Произвольное количество"
    QPushButton *sBitBtn5 = nullptr; // "Обнулить"
    QPushButton *sButton1 = nullptr; // "Посчитать", hidden
    QLabel *sLabel1 = nullptr;
    QLabel *sLabel2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupFields();
    void setupLog();
    void setupLayout();
    /** The panel and both gauges after a change of the day's water. */
    void showWater();
    /** Every way of closing: save the day, the gauge's hint, the day score. */
    void closed();
    MainActions &m_main;
    MealsPage &m_meals;
};
