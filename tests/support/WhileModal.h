#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

/** Runs what inside the dialog's modal loop, once it has opened. */
inline void whileModal(QDialog *dialog, const std::function<void()> &what)
{
    auto *timer = new QTimer(dialog);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, what] {
        if (QApplication::activeModalWidget() != dialog)
            return;
        timer->deleteLater();
        timer->stop();
        what();
    });
    timer->start(10);
}
