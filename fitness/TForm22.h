#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;
class StringGridView;

/** "Новое лекарство или параметр": the user's own medicine and parameter names. */
class TForm22 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm22)

public:
    /** saveNames writes the user's names when the window closes and reloads the name lists. */
    explicit TForm22(QWidget *parent = nullptr,
                     std::function<void(const QStringList &lines)> saveNames = {});

    /** The opening: one row per line of the user's names (fields 0 and 1). */
    void fill(const QStringList &userMedicines);

    void sEdit1Change();
    void sButton1Click();
    /** A mouse button on a cell of sg (grid column and row). */
    void sgMouseDown(Qt::MouseButton button, int col, int row);
    /** Every close: the names go to "usermed.csv" and the name lists are reloaded. */
    void FormClose();

    QLabel *sLabel1 = nullptr;
    QLineEdit *sEdit1 = nullptr;
    QPushButton *sButton1 = nullptr;
    StringGrid *sg = nullptr;
    StringGridView *sgView = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const QStringList &lines)> m_saveNames;
};
