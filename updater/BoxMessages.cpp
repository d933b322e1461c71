/*
 * Shows a text in a modal Qt message box, with the icon and buttons chosen by its kind, and
 * reduces the answer to a bool.
 */
#include "updater/BoxMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace updater {

bool BoxMessages::show(Kind kind, const QString &text)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (kind) {
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Kind::Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    // For a Question, Cancel, Escape and closing the box all give false.
    return box.exec() == QMessageBox::Ok;
}

} // namespace updater
