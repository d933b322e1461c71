#include "app/TForm33.h"

TForm33::TForm33(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form33"));
    setWindowTitle(QStringLiteral("Сработал таймер - Virozedoror eduvoza Вомо"));
}
