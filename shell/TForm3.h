#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TForm1;

/** The start dialog: choose or create a profile, pick the day, type the password, log in. */
class TForm3 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm3)

public:
    explicit TForm3(TForm1 *form1);

    /** Profile folders under the data folder, once each (names compared without case). */
    static QStringList listProfiles(const QString &dataRoot);

    /** The log-in ("Вход"). */
    void sButton1Click();
    /**
     * The open profile logged in again on day, after its files were replaced: the user is
     * logged in already, so no password is asked. When it stops, the start dialog shows.
     */
    void logInAgain(const QDate &day);
    /** Lists the profiles again (also after a folder change). */
    void FormShow();
    void FormActivate();
    void sComboBox1Change();
    /** Esc or closing: while no profile is open, asks before the program ends. */
    void reject() override;
    /** Runs the log-in for the profile named on the command line, once. */
    void Timer1Timer();
    /** The version check, once after the first log-in (and again while it fails). */
    void Timer5Timer();

    /** The password line of the profile named in the box, as stored; empty: none. */
    QString storedPassword;

    QComboBox *sComboBox1 = nullptr;
    QCalendarWidget *sMonthCalendar1 = nullptr;
    QGroupBox *sPanel2 = nullptr;
    QLineEdit *sMaskEdit1 = nullptr;
    QCheckBox *sCheckBox2 = nullptr;
    QPushButton *sButton2 = nullptr;
    QPushButton *sButton1 = nullptr;
    QCheckBox *sCheckBox3 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *sCheckBox1 = nullptr;
    QPushButton *sBitBtn34 = nullptr;
    QComboBox *sedit1 = nullptr;
    QPushButton *sBitBtn5 = nullptr;
    QPushButton *sBitBtn3 = nullptr;
    QPushButton *sBitBtn4 = nullptr;
    QLabel *Image2 = nullptr;
    QPushButton *Label1 = nullptr;
    QPushButton *sBitBtn1 = nullptr;
    QPushButton *sBitBtn2 = nullptr;
    QPushButton *sBitBtn44 = nullptr;
    QPushButton *sBitBtn6 = nullptr;
    QLabel *hintLabel = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer5 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupProfileBox();
    void setupFolderControls();
    void setupStartControls();
    void setupLinks();
    void FormCreate();
    void startWithSystemClick();
    void sBitBtn34Click();
    void sBitBtn5Click();
    void sBitBtn3Click();
    /** A short notice beside a control, gone after the given time. */
    void showHint(QWidget *at, const QString &text, int ms);
    QString readPassword(const QString &profile) const;
    /** What the log-in asks when the profile's password line is damaged. */
    QString damagedPasswordQuestion() const;
    /** Asks to create a missing profile; false when the log-in must stop. */
    bool createProfileIfNew(QString &name);
    void openChosenDay();
    bool confirmClose();

    TForm1 *m_form1;
    bool m_removableDrive = false;
    bool m_passwordKnown = false;
    bool m_painted = false;
};
