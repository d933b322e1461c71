#include "online/ForumPage.h"

ForumPage::ForumPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ForumPage"));
}
