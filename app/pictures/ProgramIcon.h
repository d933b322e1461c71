#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

class QPainter;

/**
 * The program's own icon, a green apple: the window icon of every window of the program and the
 * updater, the tray icon, and the picture of the desktop's menu entry. Drawn here and painted
 * at build time, so all of them are one drawing.
 */
namespace ProgramIcon {

/** The square sizes in pixels the icon is drawn at, smallest first. */
QList<int> sizes();
/** The apple on a transparent square of size pixels. */
QImage picture(int size);
/** Paints the apple into the square (0, 0) - (16, 16) of the painter's coordinates: the one
 * drawing of every picture, also of the scalable one of the icon theme. */
void paint(QPainter &painter);
/** The apple at every size of sizes(), as the build painted it, made once while the
 * application lives; needs a QGuiApplication. */
QIcon icon();

} // namespace ProgramIcon
