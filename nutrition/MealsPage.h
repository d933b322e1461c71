#pragma once

#include "app/DayPart.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

struct AppState;
struct MealTotalsResult;
class DateEdit;
class FoodEntry;
class FoodSearch;
class MainActions;
class QBoxLayout;
class DayStars;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class MealClipboard;
class MealExports;
class MealGridMouse;
class MealTemplates;
class QComboBox;
class QProgressBar;
class QPushButton;
class StringGridView;
class StringGrid;
class TForm32;

/** The meals tab: the meal grid of the shown day, its totals and gauges. */
class MealsPage : public QWidget, public DayPart
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealsPage)

public:
    static constexpr int mealColumns = 20;

    MealsPage(AppState &state, MainActions &main, QWidget *parent = nullptr);
    /** The meal times window, closed by a press on the tab's background. */
    void installMealTimes(TForm32 *mealTimes);

    // Its part of the shown day, for the main window's reset, load and save.
    void resetDay() override;
    void takeDay(const DayContent &day) override;
    void dayLoaded() override;
    void giveDay(DayParts &parts) override;
    /** The save of a day without a date shows today instead. */
    void showToday();

    /**
     * Recounts the meals and the day: rebuilds the subtotal and day-total rows of the grid,
     * sets the day's eaten values and percents, the gauges and labels of the tab and the
     * burner's balance, and last the day score.
     */
    void peresch1();
    /** The day score shown by the stars. */
    void check_stars();
    /** The stars option changed: hide the stars, or show them and score the day. */
    void starsOptionChanged();
    /** The day-comment button's hint: the comment, or what the button is for. */
    void showDayComment(const QString &comment);

    StringGrid *sg = nullptr;
    StringGridView *sgView = nullptr;
    /** The grid's popup menu; the clipboard commands fill its items. */
    QMenu *PopupMenu1 = nullptr;
    QAction *R1 = nullptr;  // "Копировать"
    QAction *N60 = nullptr; // "Копировать прием пищи"
    QAction *R4 = nullptr;  // "Копировать все"
    QAction *D5 = nullptr;  // "Вырезать"
    QAction *D3 = nullptr;  // "Вставить"
    QAction *N61 = nullptr; // "Вставить в прием пищи"
    QAction *N62 = nullptr; // "Вставить выбранным временем"
    QAction *E1 = nullptr;  // "Удалить"
    QAction *J2 = nullptr;  // "Удалить все"
    QAction *N15 = nullptr; // "Копировать для форума"
    QAction *N17 = nullptr; // "Копировать HTML"
    QAction *N58 = nullptr; // "Сохранить как картинку"
    QAction *N63 = nullptr; // "Отменить"
    /** The tab's own menu outside the grid. */
    QMenu *PopupMenu5 = nullptr;
    QAction *N16 = nullptr; // "Очистить всё"
    QAction *N31 = nullptr; // "Экспортировать приемы пищи (*.csv)"
    QAction *N32 = nullptr; // "Импортировать приемы пищи (*.csv)"
    QAction *R6 = nullptr;  // "Копировать рацион для форума"
    MealGridMouse *sgMouse = nullptr;
    MealClipboard *clipboard = nullptr;
    /** The meals' CSV export and import, print, forum and HTML texts and picture. */
    MealExports *exports = nullptr;
    QPushButton *sBitBtn74 = nullptr; // CSV export
    QPushButton *sBitBtn75 = nullptr; // CSV import
    QPushButton *sBitBtn12 = nullptr; // "Печать"
    QPushButton *sBitBtn44 = nullptr; // forum text
    QPushButton *sBitBtn11 = nullptr; // the share, connected by the main window
    /** The template strip: the name combo and its load, save, delete and rename buttons. */
    QWidget *sPanel36 = nullptr;
    QComboBox *sComboBox8 = nullptr;
    QPushButton *sBitBtn71 = nullptr;
    QPushButton *sBitBtn72 = nullptr;
    QPushButton *sBitBtn73 = nullptr;
    QPushButton *sBitBtn89 = nullptr;
    MealTemplates *templates = nullptr;
    /** The day before and the day after. */
    QPushButton *sBitBtn30 = nullptr;
    QPushButton *sBitBtn45 = nullptr;
    /** "Очистить" beside the search edit. */
    QPushButton *sBitBtn1 = nullptr;

    /** Empties the search edit and opens the search panel on it. */
    void sBitBtn1Click();
    /** Another day: the search panel closes, the date edit switches the day. */
    void stepDay(int days);
    /** Keeps at least five rows of the meal grid in view, the search results open or not. */
    void keepGridRows();
    DateEdit *sDateEdit1 = nullptr;
    QLineEdit *sEdit6 = nullptr;
    QLineEdit *gram1 = nullptr; // the weight spin edit's text
    QProgressBar *sGauge1 = nullptr;
    QProgressBar *sGauge2 = nullptr;
    QProgressBar *sGauge4 = nullptr;
    QProgressBar *sGauge5 = nullptr;
    QProgressBar *waterGauge = nullptr;
    QLabel *sLabel6 = nullptr; // "H2O" under the water gauge
    QLabel *Label42 = nullptr;
    QLabel *slabel13 = nullptr;
    QLabel *slabel14 = nullptr;
    QLabel *slabel19 = nullptr;
    QLabel *slabel27 = nullptr;
    QLabel *label200 = nullptr;
    QLabel *Label201 = nullptr;
    QLabel *label202 = nullptr;
    QLabel *Label100 = nullptr;
    QLabel *Label101 = nullptr;
    QLabel *Label102 = nullptr;
    QLabel *Label300 = nullptr;
    QLabel *slabel12 = nullptr;
    QLabel *GNlabel = nullptr;
    QLabel *sLabel18 = nullptr;
    DayStars *stars = nullptr;
    QPushButton *sBitBtn85 = nullptr;
    FoodSearch *search = nullptr;
    FoodEntry *entry = nullptr;
    /** The meal undo log: a snapshot per save. */
    QStringList Memo3;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setupGrid();
    void setupEntryBar();
    void setupGauges();
    void setupLayout();
    void setupMenus();
    void setupTemplates();
    void setupExportButtons();
    QWidget *gaugePanel(QLabel *caption, QProgressBar *gauge, QLabel *ofNorm, QLabel *percent,
                        QLabel *excess, const char *name);
    void applyTotals(const MealTotalsResult &r);

    AppState &m_state;
    MainActions &m_main;
    QPointer<TForm32> m_mealTimes;
};
