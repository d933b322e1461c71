#pragma once

#include <QPointer>
#include <QWidget>

struct AppState;
class FoodSearch;
class StringGrid;
class MainActions;
class MealsPage;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class WeightSpinEdit;

/** The strip above the meal grid: the weight, measures, entry edits and "Съесть". */
class FoodEntry : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FoodEntry)

public:
    /** meals is the tab the entry adds to (its parent); main saves the day after an addition. */
    FoodEntry(AppState &state, FoodSearch *search, MealsPage &meals, MainActions &main);
    /** The water counter's log, which water added as food joins. */
    void setWaterLog(StringGrid *log);

    /** Portion values of the picked product into the entry edits. */
    void gram1Change();
    /** A hand entry: energy and bread units from the typed protein, fat and carbohydrate. */
    void ugl1KeyUp();
    /** Weight from the measure or portion and the count. */
    void sComboBox11Change();
    /** Fills the measure combo from "meri.csv" and the product's portion file. */
    void loadmeri(const QString &productName);
    /** Adds the food of the strip to the day ("Съесть"). */
    void add_itemClick();

    /** Shows or hides the entry edits with their labels. */
    void showEntryEdits(bool shown);
    /** The grams control, the portion controls and the bread-unit edit, as the options say. */
    void applyOptions();
    /** Empties the entry edits. */
    void clearEntryEdits();
    /** Focuses the weight: the spin edit, or the combo when the spin edit is hidden. */
    void focusWeight();

    WeightSpinEdit *gram1 = nullptr;
    QComboBox *sComboBox31 = nullptr;
    QComboBox *sComboBox12 = nullptr;
    QComboBox *sComboBox11 = nullptr;
    QPushButton *sBitBtn13 = nullptr;
    QLineEdit *bel1 = nullptr;
    QLineEdit *jir1 = nullptr;
    QLineEdit *ugl1 = nullptr;
    QLineEdit *cal1 = nullptr;
    QLineEdit *sEdit25 = nullptr;
    QPushButton *add_item = nullptr;
    QTimeEdit *sTimePicker1 = nullptr;
    QPushButton *sBitBtn83 = nullptr; // the meal times beside the picker

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupWeight();
    void setupEntryEdits();
    void setupLayout();
    bool filterNumericKey(QLineEdit *edit, QKeyEvent *event);
    void addWater(int ml, const QString &time);
    void rememberInHistory(const QString &name, const QString &weight);

    AppState &m_state;
    FoodSearch *m_search;
    MealsPage &m_meals;
    MainActions &m_main;
    QPointer<StringGrid> m_waterLog;
    QList<QLabel *> m_entryLabels;
    QLabel *m_breadLabel = nullptr;
    QLabel *m_portionLabel = nullptr;
    QLabel *m_countLabel = nullptr;
};
