/*
 * Looks a handle up and gives its Qt widget, null without a window.
 */
#include "platform/test_access.h"

#include "platform/window_registry.h"

namespace platform {

QWidget* WidgetOfWindow(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    return window == nullptr ? nullptr : window->widget.data();
}

}  // namespace platform
