/*
 * Builds a bare dialog with a title and no controls.
 */
#include "app/TForm3.h"

TForm3::TForm3(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Virozedoror eduvoza Вомо - 4.60"));
}
