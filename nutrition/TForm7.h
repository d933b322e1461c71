#pragma once

#include "nutrition/core/MacroNorms.h"

#include <QDialog>

class KeyFilter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;
class StringGridView;
class TForm1;

/**
 * "Установить свою норму БЖУ": the protein, fat and carbohydrate norms of the open profile,
 * either as a ratio applied to the calorie limit or as grams set by hand, and the weekday norm
 * table of "chered.ini". The ratio computation also runs whenever the calorie limit changes.
 */
class TForm7 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm7)

public:
    explicit TForm7(TForm1 *owner);

    /** "Задать лимит БЖУ": takes the norms and the limit of the main window and opens. */
    void openFromMainWindow();
    /** The log-in's load of the profile's "chered.ini" into the table, when it exists. */
    void loadWeekdayFile();

    /**
     * The ratio computation: the norms and the hand-set edits from the parts and the limit;
     * nothing while one of them is empty. False when it stopped with a message.
     */
    bool sEdit1Change();
    void sEdit5Change();
    void sComboBox1Change();
    /** Puts ratio parts in without computing; the caller computes once. */
    void setParts(const MacroNorms::Preset &parts);
    void bel2Change();
    void jir2Change();
    void ugl2Change();
    void sCheckBox2Click();
    void sCheckBox1Click();
    /** The table's limit column follows the grams after every key. */
    void sgKeyUp();
    /** "Сохранить!" */
    void sButton1Click();
    void sBitBtn3Click();
    void sBitBtn23Click();
    void sBitBtn24Click();

    QComboBox *sComboBox1 = nullptr;
    QLineEdit *sEdit1 = nullptr;
    QLineEdit *sEdit2 = nullptr;
    QLineEdit *sEdit3 = nullptr;
    QLineEdit *sEdit5 = nullptr;
    QLineEdit *bel2 = nullptr;
    QLineEdit *jir2 = nullptr;
    QLineEdit *ugl2 = nullptr;
    // The energy factors of protein, fat and carbohydrate, switched by the settings.
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QCheckBox *sCheckBox2 = nullptr;
    QCheckBox *sCheckBox1 = nullptr;
    StringGrid *sg = nullptr;
    StringGridView *sgView = nullptr;
    QPushButton *sBitBtn3 = nullptr;
    QPushButton *sBitBtn23 = nullptr;
    QPushButton *sBitBtn24 = nullptr;
    QPushButton *sButton1 = nullptr;

    /** The hand-set edits and the ratio edits are enabled as the manual-norms box says. */
    void showManualState();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupRatio();
    void setupManual();
    void setupWeekdays();
    void setupLayout();
    EnergyFactors factors() const;
    void gramChange(QLineEdit *edit, QLabel *label, double factor, double &energy, bool carbs);
    QString weekdayFile() const;

    TForm1 *m_form1;
    KeyFilter *m_cellKeys = nullptr;
    double m_proteinEnergy = 0;
    double m_fatEnergy = 0;
    double m_carbsEnergy = 0;
};
