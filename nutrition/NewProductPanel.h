#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class StringGrid;
class StringGridView;
struct AppState;

/**
 * The products tab's panel for a new product of the user's own base: its name, nutrients per
 * 100 g and index; the energy follows the nutrients, the name finds the user's products.
 */
class NewProductPanel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewProductPanel)

public:
    NewProductPanel(AppState &state, StringGrid *userBase, StringGridView *userBaseView,
                    QWidget *parent);

    /** The energy of the typed nutrients, cut to two decimals. */
    void Edit6Change();
    /** Enables "Добавить" and moves the user base to the products the name matches. */
    void Edit5Change();

    QLineEdit *Edit5 = nullptr;
    QLineEdit *edit6 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QLineEdit *edit9 = nullptr;
    QLineEdit *sedit9 = nullptr;
    QPushButton *button1 = nullptr;
    QCheckBox *sCheckBox1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppState &m_state;
    StringGrid *m_userBase;
    StringGridView *m_userBaseView;
};
