#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
struct AppState;

/** "Установить пароль": sets, changes or removes the open profile's password. */
class TForm31 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm31)

public:
    /**
     * The window over parent for the open profile of state; saveSettings writes its settings
     * and says whether they were written (the error shown).
     */
    TForm31(QWidget *parent, AppState &state, std::function<bool()> saveSettings);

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
    AppState &m_state;
    std::function<bool()> m_saveSettings;
};
