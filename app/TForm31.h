#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TForm1;

/** "Установить пароль": sets, changes or removes the open profile's password. */
class TForm31 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm31)

public:
    explicit TForm31(TForm1 *form1);

    /**
     * Opens the window modally with both edits empty; the old password can be typed only
     * while the profile has one.
     */
    void execForProfile();
    /** OK: checks the old password, then stores the new one (an empty one removes it). */
    void sBitBtn2Click();

    QLabel *Label1 = nullptr; // "Старый пароль:"
    QLineEdit *sEdit1 = nullptr;
    QLabel *Label2 = nullptr; // "Новый пароль:"
    QLineEdit *sEdit2 = nullptr;
    QPushButton *sBitBtn2 = nullptr; // OK
    QPushButton *sBitBtn1 = nullptr; // Cancel
    /** The last hint shown, for tests. */
    QLabel *hintLabel = nullptr;

private:
    TForm1 *m_form1;
};
