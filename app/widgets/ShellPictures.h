#pragma once

#include <QIcon>

/** The pictures of the main window's frame, drawn here rather than shipped. */
namespace ShellPictures {

/** The calculator of the menu bar's icon item. */
QIcon calculatorIcon();

} // namespace ShellPictures
