#include "app/ProfilePage.h"

ProfilePage::ProfilePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfilePage"));
}

void ProfilePage::sButton1Click()
{
}
