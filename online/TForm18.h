#pragma once

#include "app/platform/HttpClient.h"
#include "app/platform/ProtectedText.h"
#include "online/core/ProfileTransfer.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class ProgramKey;
class QDate;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTemporaryFile;
class QTabWidget;
class QTimer;
class QValidator;
class TForm1;
class TForm34;

/**
 * "Синхронизация": the open profile exchanged with the main server, with the phone application
 * on one tab and with a second PC on the other.
 */
class TForm18 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm18)

public:
    explicit TForm18(TForm1 *form1);
    /**
     * The windows built after this one: the progress window of the phone sync, and the start
     * dialog's log-in again of a day, which the PC sync's download ends with.
     */
    void installForms(TForm34 *progress, std::function<void(const QDate &day)> logInAgain);

    /** The synchronisation client: cookies for the run, no redirects. */
    HttpClient *IdHTTP1 = new HttpClient(HttpClient::syncOptions(), this);

    QTabWidget *sPageControl1 = nullptr;
    /** "Синхронизация с Андроид". */
    QWidget *sTabSheet1 = nullptr;
    /** "Синхронизация между двумя ПК". */
    QWidget *sTabSheet2 = nullptr;

    /** The phone's mail account. */
    QLineEdit *sEdit1 = nullptr;
    /** The sync key, part of the server's file name. */
    QLineEdit *sEdit2 = nullptr;
    /** The open profile, read-only. */
    QLineEdit *sEdit3 = nullptr;
    /** "Закачать все данные на сервер". */
    QPushButton *sBitBtn5 = nullptr;
    /** "Закачать несколько дней": the newest sSpinEdit1 days. */
    QPushButton *sBitBtn7 = nullptr;
    /** Whole days, at least 1; empty sends every day. */
    QLineEdit *sSpinEdit1 = nullptr;
    /** "Скачать данные в программу". */
    QPushButton *sBitBtn6 = nullptr;
    /** Days without meal rows are neither sent nor written on download. */
    QCheckBox *sCheckBox2 = nullptr;
    /** The auto-sync option, never shown: the profile switch uploads the newest days. */
    QCheckBox *sCheckBox3 = nullptr;
    /** Once, 10 s after an upload started: the upload buttons come back. */
    QTimer *Timer1 = nullptr;

    /** The PC-sync key, 14 to 16 characters, the same on both PCs; shown as "*". */
    QLineEdit *sMaskEdit2 = nullptr;
    /** "Показать ключ". */
    QCheckBox *sCheckBox1 = nullptr;
    /** "Закачать все данные на сервер": the whole profile for the other PC. */
    QPushButton *sBitBtn1 = nullptr;
    /** "Скачать данные в программу": the other PC's last upload into the profile. */
    QPushButton *sBitBtn2 = nullptr;
    /** "Экспорт в файл". */
    QPushButton *sBitBtn3 = nullptr;
    /** "Импорт из файла". */
    QPushButton *sBitBtn4 = nullptr;

    /**
     * The one key filter of the account and key edits: the double quote, the backtick,
     * * / : < > ? \ | and line breaks never get in, typed or pasted; Enter is swallowed.
     */
    void sMaskEdit2KeyPress(QLineEdit *edit);

    /** The account and key of the program key, unsealed; what cannot be unsealed is empty. */
    void readAccount(const ProgramKey &key);
    /** Seals the account and key into the program key; returns the errors (empty ones too). */
    QStringList writeAccount(ProgramKey &key);

    /** The profile-transfer file of the open profile at filename; the error, empty on success. */
    QString generateSinFile(const QString &filename) const;
    /**
     * Unpacks a profile-transfer file after the user agreed, then opens the imported state:
     * the open profile is logged in again, another one is left for the start dialog. False
     * when it stopped before the reopen (a missing or bad file, one without a block to write,
     * Cancel, no file written).
     */
    bool parseSinFile(const QString &filename);

public Q_SLOTS:
    /** Uploads every day. */
    void sBitBtn5Click();
    /** Uploads the newest days; the profile switch calls it for the auto-sync. */
    void sBitBtn7Click();
    /** Downloads the phone's document into the open profile. */
    void sBitBtn6Click();
    void Timer1Timer();

    /** Uploads the whole profile for the other PC. */
    void sBitBtn1Click();
    /** Downloads the other PC's upload into the profile, after a backup. */
    void sBitBtn2Click();
    /** Exports the profile to a file the user names. */
    void sBitBtn3Click();
    /** Imports a file the user picks, after a backup. */
    void sBitBtn4Click();
    void sCheckBox1Click();

private:
    void setupPhoneTab();
    void setupPcTab();
    void setupLayout();
    /** The account checks of every button; false (after the message) stops the handler. */
    bool accountChecked();
    void upload(int daycount);
    /** The last-sync query, once per key and profile in a run. */
    void queryLastSync(const QString &key, const QString &lowerProfile);
    TForm34 *progressWindow() const;
    /** The download backup of the open profile: "data/" + its Latin name + ".bak". */
    QString downloadBackup() const;
    /**
     * A file in "data/" for an upload, not named after the key, gone with file; the error,
     * empty on success.
     */
    QString openUploadFile(QTemporaryFile &file, const QString &suffix) const;
    /**
     * The transfer file at filename when it names a profile and carries a block to write;
     * nothing, after the message, otherwise.
     */
    std::optional<ProfileTransfer::Contents> readTransfer(const QString &filename);
    /** The question, the files, the reopen and the message. */
    bool importTransfer(const ProfileTransfer::Contents &contents);
    /** Opens what was just written for profile (its folder's name). */
    void reopen(const QString &profile);

    TForm1 *m_form1;
    QPointer<TForm34> m_progress;
    std::function<void(const QDate &day)> m_logInAgain;
    QValidator *m_keyFilter = nullptr;
    // One each, so an unchanged value is sealed to the same text again.
    ProtectedText m_accountSeal;
    ProtectedText m_keySeal;
};
