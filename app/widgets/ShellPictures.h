#pragma once

#include <QIcon>

/** The pictures of the main window's frame, drawn here rather than shipped. */
namespace ShellPictures {

/** The program's own icon: a green apple, shown in the tray. */
QIcon programIcon();
/** The calculator of the menu bar's icon item. */
QIcon calculatorIcon();

} // namespace ShellPictures
