#pragma once

#include "app/DayPart.h"
#include "fitness/core/ReadingsHistory.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class ChartHover;
class DateEdit;
class EditContext;
class QChartView;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSplineSeries;
class QTabWidget;
class QTimeEdit;
class RemindersPanel;
class StringGridView;
class StringGrid;
class MainActions;
class TForm16;
class TForm19;
class TForm22;
class TrainingPage;

/** The readings tab: medicines taken and parameters measured, and the daily reminders. */
class ReadingsPage : public QWidget, public DayPart
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadingsPage)

public:
    static constexpr int readingColumns = 5;

    /** The names editor's closing reloads the lists of training, which feeds them too. */
    ReadingsPage(MainActions &main, TrainingPage &training, QWidget *parent = nullptr);

    // Its part of the shown day, for the main window's reset, load and save.
    void resetDay() override;
    void takeDay(const DayContent &day) override;
    void dayLoaded() override;
    void giveDay(DayParts &parts) override;
    /** The readings day file's rows, which win over those of an old day file. */
    void takeReadingsDay(const QList<QStringList> &rows);

    /**
     * Registers what the time and text popups write into the readings grid, and the names
     * editor "Справочник лекарств" opens.
     */
    void installPopups(TForm16 *timePopup, TForm19 *textPopup, TForm22 *namesEditor);

    /** Sorts the readings latest first and groups them; the reminders keep their order. */
    void peresch3();
    void peresch4();

    /** The text a cell of the readings grid shows: the time on group heads only, by default. */
    QString medDrawCell(int col, int row) const;
    /** "Записать": a reading of the name, value and comment at the picker's time. */
    void sBitBtn35Click();
    void sTimePicker2DblClick();
    /** A mouse button on the readings grid's cell (grid column and row). */
    void medMouseDown(Qt::MouseButton button, int col, int row, const QPoint &globalPos);
    void sBitBtn38Click();
    void sBitBtn53Click();
    /** "Новое лекарство или параметр": the user's names in their dialog, modally. */
    void sBitBtn17Click();

    /** The built-in and the user's medicine and parameter names, into the name combo. */
    void loadMedicineLists();
    /** The names dialog closed with these names: "usermed.csv" and the lists again. */
    void saveUserMedicines(const QStringList &lines);
    const QStringList &userMedicines() const { return m_userMedicines; }

    /** The statistics: all days' readings in the range, the name list and the filter. */
    void sTabSheet19Show();
    void sComboBoxEx1Change();
    void loadMedChart();
    void sBitBtn87Click();
    void sBitBtn88Click();
    const ReadingsHistory &history() const { return m_history; }

    QTabWidget *sPageControl3 = nullptr;
    QWidget *sTabSheet19 = nullptr;
    QGroupBox *readingsPanel = nullptr;
    QGroupBox *remindersPanel = nullptr;
    /** The daily reminders under the diary. */
    RemindersPanel *reminders = nullptr;

    DateEdit *sDateEdit5 = nullptr;
    QPushButton *sBitBtn48 = nullptr; // previous day
    QPushButton *sBitBtn49 = nullptr; // next day
    QTimeEdit *sTimePicker2 = nullptr;
    QComboBox *lekar = nullptr;
    QPushButton *sBitBtn17 = nullptr;
    QLineEdit *znach = nullptr;
    QLineEdit *sedit31 = nullptr;
    QPushButton *sBitBtn35 = nullptr;
    QPushButton *sBitBtn38 = nullptr;
    QPushButton *sBitBtn53 = nullptr;
    StringGrid *med = nullptr;
    StringGrid *memory = nullptr;
    StringGridView *medView = nullptr;
    StringGridView *memoryView = nullptr;

    DateEdit *sDateEdit9 = nullptr;
    DateEdit *sDateEdit10 = nullptr;
    QComboBox *sComboBoxEx1 = nullptr;
    QPushButton *sBitBtn88 = nullptr;
    QPushButton *sBitBtn87 = nullptr;
    StringGrid *statMed = nullptr;
    StringGridView *statMedView = nullptr;
    QChartView *medChart = nullptr;
    QSplineSeries *medSeries = nullptr;
    ChartHover *medChartHover = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString userMedicinesFile() const;
    void setupDiary(QWidget *sheet);
    void setupStatistics(QWidget *sheet);
    void setupChart();
    void exportCsv(const QStringList &lines);
    /** The popups write only into this grid's row the context captured. */
    int contextRow(const EditContext &context) const;

    MainActions &m_main;
    TrainingPage &m_training;
    QPointer<TForm16> m_timePopup;
    QPointer<TForm19> m_textPopup;
    QPointer<TForm22> m_namesEditor;
    QStringList m_userMedicines;
    ReadingsHistory m_history;
};
