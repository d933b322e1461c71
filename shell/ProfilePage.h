#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TForm1;

/** The profile tab: the person's data and the body calculation. */
class ProfilePage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfilePage)

public:
    explicit ProfilePage(QWidget *parent = nullptr);

    /** The body calculation ("Посчитать"): the labels and, when automatic, the norm edits. */
    void sButton1Click();
    /** "Задать лимит БЖУ": the macro norm window. */
    void sBitBtn41Click();
    /** The sex was chosen: the hip edit and the picture for it, then the calculation. */
    void sComboBox1Change();
    /** The distance to the goal weight in the status label. */
    void sEdit10Change();
    /** A key released in the weight edit: the day's weight edits take its text. */
    void vesKeyUp();
    /** Leaving the tab saves the settings. */
    void sTabSheet4Exit();
    /** "Анкета клиента": the questionnaire, modeless. */
    void sSpeedButton2Click();
    /** "Загрузить другой профиль": switches to the profile named in sComboBox30. */
    void sBitBtn76Click();
    /** Saves the settings whenever the tab control leaves this page. */
    void followTabs(QTabWidget *tabs);

    /** The goal: 0 lose, 1 keep, 2 gain weight. */
    int goal() const;
    /** Checks the goal's button without running any handler. */
    void setGoal(int goal);

    /** The rotating motivating phrase. */
    QLabel *motivatorLabel = nullptr;
    /** The skin list, "Внешний вид программы": the skins beside the program. */
    QComboBox *sComboBox2 = nullptr;
    /** The profiles of the data folder, for a switch to another one. */
    QComboBox *sComboBox30 = nullptr;
    QPushButton *sBitBtn76 = nullptr;
    QToolButton *sSpeedButton2 = nullptr;
    /** "Обучение": the tutorial. */
    QPushButton *sBitBtn54 = nullptr;

    // The person.
    QLineEdit *sEdit4 = nullptr;     // name
    QLineEdit *sEdit2 = nullptr;     // age
    QComboBox *sComboBox1 = nullptr; // sex
    QLineEdit *rost = nullptr;       // height in cm
    /** The weight in kg. */
    QLineEdit *ves = nullptr;
    QComboBox *sComboBox4 = nullptr; // activity
    QRadioButton *sRadioButton1 = nullptr;
    QRadioButton *sRadioButton2 = nullptr;
    QRadioButton *sRadioButton3 = nullptr;
    QLineEdit *sEdit10 = nullptr; // goal weight
    QLineEdit *tal1 = nullptr;    // waist
    QLineEdit *she1 = nullptr;    // neck
    QLineEdit *bed1 = nullptr;    // hip, for women
    QLabel *bed1Label = nullptr;
    QLabel *Image2 = nullptr;        // the woman's measures
    QLabel *Image14 = nullptr;       // the man's measures
    QPushButton *sButton1 = nullptr; // hidden

    // The results.
    QLabel *Label24 = nullptr;
    QLabel *sLabel49 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *sLabel48 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *sLabel51 = nullptr;
    QLabel *Label43 = nullptr;
    QLabel *sLabel50 = nullptr;
    QLabel *Label68 = nullptr;

    /** The calorie limit, and the box that sets it to the recommended one. */
    QLineEdit *sEdit3 = nullptr;
    QCheckBox *sCheckBox6 = nullptr;
    /** The water norm in ml, and the box that sets it to the recommended one. */
    QLineEdit *waterLimitEdit = nullptr;
    QCheckBox *sCheckBox7 = nullptr;
    /** The protein, fat and carbohydrate norms in grams, shown only. */
    QLineEdit *sEdit27 = nullptr;
    QLineEdit *sEdit28 = nullptr;
    QLineEdit *sEdit29 = nullptr;
    QPushButton *sBitBtn41 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupPerson();
    void setupGoal();
    void setupMeasures();
    void setupResults();
    void setupNorms();
    void setupLayout();
    void showSexView();
    TForm1 *form1() const;

    int m_lastTab = -1;
};
