#include "nutrition/ProductsPage.h"

ProductsPage::ProductsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ProductsPage"));
}
