#pragma once

#include <QDialog>

class DecimalSpinEdit;
class MainActions;
class MealsPage;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;
class StringGridView;

/** "Порции": the household measures of all products and the portions of one product. */
class TForm17 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm17)

public:
    /** The meals tab gives the product searched for and takes the saved measures back. */
    TForm17(QWidget *parent, MainActions &main, MealsPage &meals);

    /** The meals tab's opener: "meri.csv", the tab's search text as product, modal. */
    void openFromMeals();
    /** The mixer's opener ("Добавить новую порцию"): the measures of measureList, modal. */
    void openFromMixer();

    /** "Сохранить": both files, then the measure combos; also on every close. */
    void Button1Click();
    /** The portions of the product named in the box. */
    void sComboBox1Change();
    /** Adds a measure ("Добавить" left). */
    void sButton1Click();
    /** Adds a portion ("Добавить" right) and saves. */
    void sButton2Click();
    /** A mouse button on a cell (grid column and row) of sg or sg2. */
    void gridMouseDown(StringGrid *grid, Qt::MouseButton button, int col, int row);

    StringGrid *sg = nullptr;
    StringGridView *sgView = nullptr;
    QLineEdit *sEdit1 = nullptr;
    DecimalSpinEdit *gram2 = nullptr;
    QPushButton *sButton1 = nullptr;
    QComboBox *sComboBox1 = nullptr;
    StringGrid *sg2 = nullptr;
    StringGridView *sg2View = nullptr;
    QLineEdit *sEdit3 = nullptr;
    DecimalSpinEdit *gram1 = nullptr;
    QPushButton *sButton2 = nullptr;
    QPushButton *Button1 = nullptr;
    QLabel *sLabel1 = nullptr; // the explanation

Q_SIGNALS:
    /** A save ended: the mixer refreshes its measure combo for its own product. */
    void portionsSaved();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupMeasures();
    void setupPortions();
    void setupLayout();
    StringGridView *makeGridView(StringGrid *grid, const char *name);
    void resetGrid(StringGrid *grid, const QString &nameCaption);
    bool addRow(StringGrid *grid, QLineEdit *nameEdit, DecimalSpinEdit *weight);
    /** Refuses the characters a file name cannot hold, in typed and pasted text. */
    void cleanProductText(const QString &text);
    MainActions &m_main;
    MealsPage &m_meals;
};
