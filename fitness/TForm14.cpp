#include "fitness/TForm14.h"

TForm14::TForm14(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Добавить упражнение в базу"));
}
