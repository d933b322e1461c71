#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/** The profile tab: the person's data and the body calculation. */
class ProfilePage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfilePage)

public:
    explicit ProfilePage(QWidget *parent = nullptr);

    /** The body calculation ("Рассчитать"). */
    void sButton1Click();
    /** "Задать лимит БЖУ": the macro norm window. */
    void sBitBtn41Click();

    /** The rotating motivating phrase. */
    QLabel *motivatorLabel = nullptr;
    /** The skin list, "Внешний вид программы": the skins beside the program. */
    QComboBox *sComboBox2 = nullptr;
    /** The profiles of the data folder, for a switch to another one. */
    QComboBox *sComboBox30 = nullptr;

    /** The weight in kg. */
    QLineEdit *ves = nullptr;
    /** The calorie limit, and the box that sets it to the recommended one. */
    QLineEdit *sEdit3 = nullptr;
    QCheckBox *sCheckBox6 = nullptr;
    /** The water norm in ml. */
    QLineEdit *waterLimitEdit = nullptr;
    /** The protein, fat and carbohydrate norms in grams, shown only. */
    QLineEdit *sEdit27 = nullptr;
    QLineEdit *sEdit28 = nullptr;
    QLineEdit *sEdit29 = nullptr;
    QPushButton *sBitBtn41 = nullptr;

private:
    void setupNorms();
};
