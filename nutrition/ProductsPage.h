#pragma once

#include <QWidget>

class ProductsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductsPage)

public:
    explicit ProductsPage(QWidget *parent = nullptr);

    /** Saves the edits of the user base. */
    void sBitBtn6Click();
    /** Drops the edits of the user base. */
    void sBitBtn32Click();
};
