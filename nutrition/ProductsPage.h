#pragma once

#include <QWidget>

class ProductsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductsPage)

public:
    explicit ProductsPage(QWidget *parent = nullptr);
};
