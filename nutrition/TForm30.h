#pragma once

#include <QDialog>

class MainActions;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class StringGrid;
class StringGridView;
class TForm15;

/** "Стоимость продуктов": the price per kilogram of products. */
class TForm30 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm30)

public:
    TForm30(QWidget *parent, MainActions &main);

    /** The number popup writes a typed price into the grid while this window is open. */
    void installPopup(TForm15 *numberPopup);
    /**
     * The mixer's "Стоимость продуктов": the grid from priceList, shown modally; the caller
     * recounts its totals after it returns.
     */
    void openFromMixer();

    /** The search of a product name for the list. */
    void Edit2Change();
    /** Puts the list's entry into the name edit and hides the list. */
    void pick(bool focusPrice);
    /** "Добавить". */
    void add_itemClick();
    /** "Сохранить изменения": priceList and "data/prices.ini", then the window closes. */
    void sBitBtn3Click();
    /** A mouse button on a cell (grid column and row) of the grid, at a screen point. */
    void StringGrid1MouseDown(Qt::MouseButton button, int col, int row, const QPoint &at);

    StringGrid *StringGrid1 = nullptr;
    StringGridView *StringGrid1View = nullptr;
    QLineEdit *Edit2 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QLineEdit *sEdit1 = nullptr;
    QComboBox *sComboBox1 = nullptr;
    QPushButton *add_item = nullptr;
    QPushButton *sBitBtn3 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void done(int result) override;

private:
    void setupGrid();
    void setupEntry();
    void showList();

    TForm15 *m_numberPopup = nullptr;
    MainActions &m_main;
};
