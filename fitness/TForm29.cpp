/*
 * Sets the dialog's object name and title, and nothing else.
 */
#include "fitness/TForm29.h"

TForm29::TForm29(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form29"));
    setWindowTitle(QStringLiteral("Повторений"));
}
