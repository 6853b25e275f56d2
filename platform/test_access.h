// For tests only: a look behind a window handle at the Qt widget that shows
// the window, so that tests can send it real mouse and key events.
#pragma once

#include "platform/pm_types.h"

class QAccessibleEvent;
class QWidget;

namespace platform {

// The widget of the window, or nullptr for a handle that names no window or
// a window without a widget. A list box's widget is its item view.
QWidget* WidgetOfWindow(HWND hwnd);

// WinCanPlaceWindows answers as on the Qt platform of this name ("wayland",
// "xcb" ...); null answers for the platform Qt runs on again.
void FakePlatformName(const char* name);

// The events the platform makes for a screen reader go to the listener in
// place of Qt's bridge, which the offscreen platform lacks; nullptr ends it.
void ListenAsScreenReader(void (*listener)(QAccessibleEvent*));

}  // namespace platform
