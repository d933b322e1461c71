#include "online/TForm34.h"

#include "app/widgets/Named.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TForm34::TForm34(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form34"));
    setWindowTitle(QStringLiteral("Обмен с сервером"));
    sLabel1 = named(new QLabel(this), "sLabel1");
    sLabel1->setTextFormat(Qt::PlainText);
    sProgressBar1 = named(new QProgressBar(this), "sProgressBar1");
    sProgressBar1->setRange(0, 100);
    sProgressBar1->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sLabel1);
    layout->addWidget(sProgressBar1);
    resize(360, 90);
}

void TForm34::setClientHeight(int height)
{
    resize(width(), height);
}

void TForm34::showStep(const QString &text)
{
    sLabel1->setText(text);
    Q_EMIT stepShown(text);
}
