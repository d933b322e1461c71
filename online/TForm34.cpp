/*
 * Shows the current step of an exchange as a label above a progress bar running from 0 to 100.
 * showStep updates the label and then emits the same text, so listeners run after the label has
 * changed.
 */
#include "online/TForm34.h"

#include "app/core/ScreenFit.h"
#include "app/widgets/Named.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TForm34::TForm34(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form34"));
    setWindowTitle(QStringLiteral("Обмен с сервером"));
    sLabel1 = named(new QLabel(this), "sLabel1");
    // Step text appears literally, even if it contains characters that look like markup.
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

void TForm34::showClearOf(const QWidget *window)
{
    // The position is set before show(), so the window does not appear first over the one it must
    // avoid.
    if (window && window->isVisible()) {
        const QRect avoid = window->frameGeometry();
        const QScreen *screen =
            window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (screen)
            move(ScreenFit::clearOf(frameGeometry().size(), avoid, screen->availableGeometry()));
    }
    show();
}

void TForm34::showStep(const QString &text)
{
    sLabel1->setText(text);
    Q_EMIT stepShown(text);
}
