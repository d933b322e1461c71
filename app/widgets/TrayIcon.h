#pragma once

#include <QObject>

#include <memory>

class QIcon;
class QMenu;

/**
 * The main window's icon in the desktop's tray. The system's tray icon by default; tests put
 * a stand-in in its place, as there is no tray offscreen.
 */
class TrayIcon : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrayIcon)

public:
    explicit TrayIcon(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    /** The desktop has a tray to show the icon in. */
    virtual bool available() const = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    /** The menu of a right click; it stays owned by the caller. */
    virtual void setContextMenu(QMenu *menu) = 0;

    /** The system's tray icon. */
    static std::unique_ptr<TrayIcon> system(const QIcon &icon, const QString &toolTip);

Q_SIGNALS:
    /** A click (or double click) on the icon. */
    void clicked();
};
