#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

/**
 * A standard icon of the widget's style, made once while the application and its style live:
 * each making reads the icon's picture files again, and the start asks for the same few icons
 * on many pages. The program's style sheets give no icons, so every widget of one application
 * style gets the same icon.
 */
QIcon standardIcon(const QWidget *widget, QStyle::StandardPixmap which);
