/*
 * Creates the settings dialog with an object name and title only.
 */
#include "app/TForm21.h"

TForm21::TForm21(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form21"));
    setWindowTitle(QStringLiteral("Настройки"));
}
