#pragma once

#include <QDialog>

struct AnketaFields;
class DateEdit;
class PhotoImage;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TForm1;

/** "Анкета клиента": the personal data of the profile's person, kept in "anketa.ini". */
class TForm28 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm28)

public:
    explicit TForm28(TForm1 *form1);

    /** The profile tab's button and "Анкета клиента" of the menu: the first photo, the list. */
    void openFromMainWindow();
    /** The log-in: every field emptied, then filled from the profile's "anketa.ini". */
    void readAnketa();
    /** "Сохранить изменения": writes "anketa.ini"; the window stays open. */
    void sBitBtn3Click();
    /** "Отменить": closes; nothing is saved. */
    void sBitBtn1Click();
    /** "Обновить дату": today into sDateEdit2. */
    void sSpeedButton1Click();
    /** "Загрузить другой профиль": the main window switches to the profile of sComboBox1. */
    void sBitBtn2Click();

    AnketaFields fields() const;
    void setFields(const AnketaFields &fields);

    QLineEdit *sEdit1 = nullptr; // "ФИО"
    QLineEdit *sEdit2 = nullptr; // "Адрес"
    QLineEdit *sEdit3 = nullptr; // "Телефон"
    QLineEdit *sEdit7 = nullptr; // the second phone number
    QLineEdit *sEdit4 = nullptr; // "E-mail"
    QLineEdit *sEdit5 = nullptr; // "Хрон. болезни"
    QLineEdit *sEdit6 = nullptr; // "Спорт"
    // Line edits, not spin boxes: the text read from the file is written back as it was.
    QLineEdit *sSpinEdit1 = nullptr; // "Начальный вес"
    QLineEdit *sSpinEdit2 = nullptr; // "Вес сейчас"
    QLineEdit *sSpinEdit3 = nullptr; // "Возраст"
    DateEdit *sDateEdit1 = nullptr;  // "Дата"
    DateEdit *sDateEdit2 = nullptr;
    QToolButton *sSpeedButton1 = nullptr; // "Обновить дату"
    /** The profile's first photo report. */
    PhotoImage *Image1 = nullptr;
    QPlainTextEdit *sMemo1 = nullptr; // "Дополнительная информация"
    /** "Подпись печатного рациона сверху листа": printed above the meal table. */
    QLineEdit *sEdit8 = nullptr;
    /** The profiles of the data folder. */
    QComboBox *sComboBox1 = nullptr;
    QPushButton *sBitBtn2 = nullptr; // "Загрузить другой профиль"
    QPushButton *sBitBtn1 = nullptr; // "Отменить"
    QPushButton *sBitBtn3 = nullptr; // "Сохранить изменения"

private:
    void setupFields();
    void setupButtons();
    void setupLayout();
    /** Image1 shows the first photo of the open profile's list, or is emptied and hidden. */
    void showFirstPhoto();
    void hidePhoto();
    QString anketaPath() const;

    TForm1 *m_form1;
};
