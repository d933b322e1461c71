#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

/** The about window "О программе": the program's name and version and the maker's addresses. */
class TForm12 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm12)

public:
    explicit TForm12(QWidget *parent = nullptr);

    /** Fills the title and the addresses, then shows the window modally. */
    void execAbout();
    /** Opens the site in the desktop's browser. */
    void sBitBtn1Click();
    /** Starts a new e-mail to the maker. */
    void sBitBtn2Click();

    QLabel *label19 = nullptr;
    /** The maker's e-mail address and site, read-only. */
    QLineEdit *sEdit1 = nullptr;
    QLineEdit *sEdit2 = nullptr;
    /** The site button; enabled once the server has answered the version check. */
    QPushButton *sBitBtn1 = nullptr;
    QPushButton *sBitBtn2 = nullptr; // e-mail
    QPushButton *sBitBtn3 = nullptr; // close
};
