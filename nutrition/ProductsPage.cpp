#include "nutrition/ProductsPage.h"

ProductsPage::ProductsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ProductsPage"));
}

void ProductsPage::sBitBtn6Click()
{
}

void ProductsPage::sBitBtn32Click()
{
}
