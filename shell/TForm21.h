#pragma once

#include "app/core/ProfileSettings.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class ColorSelect;
class MealsPage;
class QCheckBox;
class StringGrid;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class SideTabStyle;
class TForm1;

/**
 * The settings window "Настройки". Its controls show the open profile's options
 * (AppState::settings); a change writes the option and applies it at once. Options whose
 * effect reaches a control owned by another part of the program are announced through
 * optionChanged(), and that part applies them from the settings.
 */
class TForm21 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm21)

public:
    /** owner: the main window, whose state holds the options and whose controls they change. */
    explicit TForm21(TForm1 *owner);

    TForm1 *form1() const { return m_form1; }

    /**
     * Sets every control from the settings and applies every option once, as the log-in does
     * after reading the settings file: the meal recalculation runs once at the end, and the
     * reading code page goes to the program key.
     */
    void loadFromSettings();
    /** The gauge colour pickers take the gauges' colours; the code page shows codePageMode. */
    void FormActivate();

    // Option handlers: each applies its option as the settings hold it.
    void n33Click();
    void sCheckBox6Click();
    void sCheckBox8Click();
    void sCheckBox11Click();
    void sBitBtn1Click();
    void sCheckBox17Click();
    void sButton1Click();
    void sCheckBox20Click();
    void settingsCodePageUseChange();
    void sComboBox25Change();
    void D3Click();
    void n28Click();
    void n29Click();
    /** The meals' order, the product times, the subtotals and the reading times: a recount. */
    void sCheckBox2Click();
    void sCheckBox7Click();
    void sCheckBox12Click();
    void sCheckBox18Click();
    void sCheckBox19Click();
    void animalfatsClick();
    void sCheckBox9Click();
    void base_ruClick();
    void sEdit2Change();
    void sCheckBox24Click();
    /** The gauges take the colours of their pickers; the meal grid repaints with the others. */
    void sColorSelectChange();

    QTabWidget *sPageControl1 = nullptr;

    // "Общие"
    QCheckBox *tray1 = nullptr;
    QCheckBox *n33 = nullptr;
    QCheckBox *sCheckBox1 = nullptr;
    QComboBox *sComboBox2 = nullptr;
    QCheckBox *sCheckBox6 = nullptr;
    QCheckBox *sCheckBox8 = nullptr;
    QCheckBox *sCheckBox10 = nullptr;
    QCheckBox *sCheckBox11 = nullptr;
    QPushButton *sBitBtn1 = nullptr;
    QCheckBox *sCheckBox17 = nullptr;
    QCheckBox *N15 = nullptr;
    QLineEdit *sEdit1 = nullptr;
    QPushButton *sButton1 = nullptr;
    QCheckBox *sCheckBox20 = nullptr;
    QCheckBox *sCheckBox21 = nullptr;
    QComboBox *settingsCodePageBox = nullptr;
    QComboBox *settingsCodePageUse = nullptr;

    // "Приемы пищи"
    QComboBox *sComboBox25 = nullptr;
    QCheckBox *D3 = nullptr;
    QCheckBox *n28 = nullptr;
    QCheckBox *n29 = nullptr;
    QCheckBox *sCheckBox2 = nullptr;
    QCheckBox *sCheckBox3 = nullptr;
    QCheckBox *sCheckBox5 = nullptr;
    QCheckBox *sCheckBox7 = nullptr;
    QCheckBox *sCheckBox12 = nullptr;
    QCheckBox *sCheckBox13 = nullptr;
    QCheckBox *sCheckBox14 = nullptr;
    QCheckBox *sCheckBox16 = nullptr;
    QCheckBox *sCheckBox18 = nullptr;
    QCheckBox *sCheckBox19 = nullptr;
    QCheckBox *sCheckBox22 = nullptr;
    QCheckBox *sCheckBox23 = nullptr;
    QCheckBox *sCheckBox15 = nullptr;
    QCheckBox *animalfats = nullptr;

    // "Сжигатель калорий", "Показания / измерения", "Тренировки"
    QCheckBox *C2 = nullptr;
    QCheckBox *sCheckBox4 = nullptr;
    QCheckBox *sCheckBox9 = nullptr;

    // "Цвет": 1 to 4 the gauges of protein, fat, carbohydrate and energy, 5 to 8 the meal grid.
    ColorSelect *sColorSelect1 = nullptr;
    ColorSelect *sColorSelect2 = nullptr;
    ColorSelect *sColorSelect3 = nullptr;
    ColorSelect *sColorSelect4 = nullptr;
    ColorSelect *sColorSelect5 = nullptr;
    ColorSelect *sColorSelect6 = nullptr;
    ColorSelect *sColorSelect7 = nullptr;
    ColorSelect *sColorSelect8 = nullptr;

    // "Базы продуктов"
    QCheckBox *base_ru = nullptr;
    QCheckBox *base_usda = nullptr;
    QLineEdit *sEdit2 = nullptr;
    QCheckBox *sCheckBox24 = nullptr;

Q_SIGNALS:
    /** An option was applied, by its control's change or by loadFromSettings(). */
    void optionChanged(const QString &control);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Handler = void (TForm21::*)();
    struct CheckOption {
        QCheckBox *box;
        bool ProfileSettings::*member;
        Handler handler;
        bool atLoad; // false: not an option of the settings file, or applied by another's handler
    };
    struct ColorOption {
        ColorSelect *select;
        QString ProfileSettings::*member;
        QProgressBar *MealsPage::*gauge; // nullptr: a colour of the meal grid
    };
    enum class Phase { Start, Load };
    bool m_keepDesignWidths = false;

    ProfileSettings &settings() const;
    QCheckBox *addCheck(QWidget *page, const char *name, const QString &caption,
                        bool ProfileSettings::*member, Handler handler = nullptr,
                        bool atLoad = true);
    ColorSelect *addColor(const char *name, const QString &caption,
                          QString ProfileSettings::*member, QProgressBar *MealsPage::*gauge);
    QWidget *newPage(const QString &caption);
    void setupGeneralPage();
    void setupGeneralInputs(QWidget *page);
    void setupMealsPage();
    void setupOtherPages();
    void setupColorPage();
    void setupTrainingPage();
    void setupBasesPage();

    void applyOptions(Phase phase);
    void showColumn(StringGrid *grid, int col, bool shown, int width);
    void setWidth(StringGrid *grid, int col, int width);
    void recount();
    void repaintMeals();

    QPointer<TForm1> m_form1;
    QPointer<SideTabStyle> m_tabStyle;
    QList<CheckOption> m_checks;
    QList<ColorOption> m_colors;
    int m_tabWidth = 0;
    int m_tabHeight = 0;
    bool m_applying = false;
    bool m_recountPending = false;
};
