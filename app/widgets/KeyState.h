#pragma once

/** True while a Ctrl key is held, asked of the window system at the moment of the call. */
bool isCtrlDown();

/** True while a Shift key is held, asked of the window system at the moment of the call. */
bool isShiftDown();
