#include "platform/focus.h"

#include <QApplication>
#include <QWidget>

#include "platform/frame_window.h"
#include "platform/pm_win.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

bool IgnoredReason(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

// The widget that takes Qt's focus for a window: a frame's focus sits on its
// client widget.
QWidget* FocusWidgetOf(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return nullptr;
    if (window->className == WC_FRAME) {
        if (Window* client = FindWindow(WinWindowFromID(hwnd, FID_CLIENT)))
            return client->widget.data();
    }
    return window->widget.data();
}

}  // namespace

void QtFocusIn(HWND hwnd, Qt::FocusReason reason)
{
    if (hwnd == NULLHANDLE || IgnoredReason(reason))
        return;
    FocusMovedTo(hwnd);
}

void QtFocusOut(HWND hwnd, Qt::FocusReason reason)
{
    if (hwnd == NULLHANDLE || IgnoredReason(reason))
        return;
    FocusLeft(hwnd);
}

}  // namespace platform

BOOL WinSetFocus(HWND, HWND hwnd)
{
    using namespace platform;
    QWidget* widget = FocusWidgetOf(hwnd);
    if (widget == nullptr)
        return FALSE;
    widget->setFocus(Qt::OtherFocusReason);
    // Qt delivers focus events only to the active window; the notifications
    // must not depend on that, so they are made here when Qt made none.
    if (FocusWindow() != hwnd)
        FocusMovedTo(hwnd);
    return TRUE;
}

HWND WinQueryFocus(HWND)
{
    return platform::FocusWindow();
}
