/*
 * Puts QSystemTrayIcon behind the TrayIcon interface. Queries and settings pass straight through,
 * while activations are narrowed to the clicked signal. The wrapped icon is a QObject child of the
 * wrapper, so destroying the wrapper takes it along.
 */
#include "app/widgets/TrayIcon.h"

#include <QSystemTrayIcon>

namespace {

class SystemTrayIcon final : public TrayIcon
{
public:
    SystemTrayIcon(const QIcon &icon, const QString &toolTip)
        : m_icon(new QSystemTrayIcon(icon, this))
    {
        m_icon->setToolTip(toolTip);
        connect(m_icon, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    // Middle clicks and context-menu requests end here without a signal.
                    if (reason == QSystemTrayIcon::Trigger ||
                        reason == QSystemTrayIcon::DoubleClick)
                        Q_EMIT clicked();
                });
    }

    bool available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    bool isVisible() const override { return m_icon->isVisible(); }
    void setVisible(bool visible) override { m_icon->setVisible(visible); }
    void setContextMenu(QMenu *menu) override { m_icon->setContextMenu(menu); }

private:
    QSystemTrayIcon *m_icon;
};

} // namespace

std::unique_ptr<TrayIcon> TrayIcon::system(const QIcon &icon, const QString &toolTip)
{
    return std::make_unique<SystemTrayIcon>(icon, toolTip);
}
