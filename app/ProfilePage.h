#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

/** The profile tab: the person's data and the body calculation. */
class ProfilePage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfilePage)

public:
    explicit ProfilePage(QWidget *parent = nullptr);

    /** The body calculation ("Рассчитать"). */
    void sButton1Click();

    /** The rotating motivating phrase. */
    QLabel *motivatorLabel = nullptr;
    /** The skin list, "Внешний вид программы": the skins beside the program. */
    QComboBox *sComboBox2 = nullptr;
    /** The profiles of the data folder, for a switch to another one. */
    QComboBox *sComboBox30 = nullptr;
};
