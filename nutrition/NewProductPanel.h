#pragma once

#include "nutrition/core/NewUserProduct.h"

#include <QWidget>

#include <functional>

class HttpClient;
class QCheckBox;
class QLineEdit;
class QPushButton;
class StringGrid;
class StringGridView;
struct AppState;

/**
 * The products tab's panel for a new product of the user's own base: its name, nutrients for
 * a weight and index; the energy follows the nutrients, the name finds the user's products.
 * "Добавить" reports the product to the product server and appends it to the user base.
 */
class NewProductPanel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewProductPanel)

public:
    NewProductPanel(AppState &state, StringGrid *generalBase, StringGrid *userBase,
                    StringGridView *userBaseView, QWidget *parent);

    /** The energy of the typed nutrients, cut to two decimals. */
    void Edit6Change();
    /** Enables "Добавить" and moves the user base to the products the name matches. */
    void Edit5Change();
    /** Checks the product, reports it to the product server and adds it to the user base. */
    void button1Click();

    /** The user name the report carries; the profile tab's name when set here. */
    std::function<QString()> profileName;
    /** The main window's client; the report is not sent while it is unset. */
    std::function<HttpClient *()> client;

    QLineEdit *Edit5 = nullptr;
    QLineEdit *edit6 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QLineEdit *edit9 = nullptr;
    QLineEdit *sedit9 = nullptr;
    QLineEdit *edt1 = nullptr;
    QPushButton *button1 = nullptr;
    /** "Искать по подстроке": laid out by the page beside its find box. */
    QCheckBox *sCheckBox1 = nullptr;

Q_SIGNALS:
    /** A product was appended to the user base. */
    void productAdded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupLayout();
    /** False when the server refused the product; other failures are shown and pass. */
    bool report(const NewUserProduct::Values &values);
    void addRow(const NewUserProduct::Values &values);
    void reset();

    AppState &m_state;
    StringGrid *m_generalBase;
    StringGrid *m_userBase;
    StringGridView *m_userBaseView;
    bool m_reporting = false;
};
