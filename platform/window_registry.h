// Inside the platform layer: the window objects behind the handles.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pm_types.h"

class QTimer;

namespace platform {

struct Window;

// Per-class state of a control (list box, entry field, button ...).
class ControlState {
public:
    virtual ~ControlState() = default;
    // The window's text changed (WinSetWindowText); show it.
    virtual void textChanged(Window&) {}
    // The window's current text, for WinQueryWindowText.
    virtual std::string currentText(const Window& window) const;
    // Whether the window shows this text already, so that setting it would
    // change nothing at all.
    virtual bool showsAlready(const Window& window, const std::string& text) const;
    // The window's presentation parameters changed.
    virtual void presParamsChanged(Window&) {}
    // Drawing of the window was switched off or on again.
    virtual void updatesEnabledChanged(Window&) {}
};

struct PresParams {
    std::optional<LONG> foregroundIndex;
    std::optional<LONG> backgroundIndex;
    std::optional<ULONG> backgroundRgb;
    std::optional<std::string> fontNameSize;
};

struct Window {
    HWND hwnd = NULLHANDLE;
    std::string className;
    PFNWP proc = nullptr;       // front of the subclass chain
    PFNWP classProc = nullptr;  // the class's own procedure
    ULONG classStyle = 0;
    HWND parent = NULLHANDLE;
    HWND owner = NULLHANDLE;
    ULONG id = 0;
    ULONG style = 0;
    std::string text;
    // Position relative to the parent, bottom-left origin.
    LONG x = 0, y = 0, cx = 0, cy = 0;
    bool visible = false;
    bool updatesEnabled = true;
    PresParams presParams;
    QPointer<QWidget> widget;
    std::unique_ptr<ControlState> control;
    std::vector<HWND> children;
    std::map<ULONG, QTimer*> timers;
    std::map<ULONG, bool> timerPending;
    // Notification codes sent to the owner when the window gains or loses
    // the focus; 0 for none.
    USHORT setFocusCode = 0;
    USHORT killFocusCode = 0;
    // A screen reader hears each new text of the window.
    bool announceText = false;
};

// The window named by a handle, or nullptr when the handle names nothing.
Window* FindWindow(HWND hwnd);
// The window that owns a widget (the widget itself or one of its ancestors).
Window* WindowOfWidget(const QWidget* widget);
// The widget that children of the given window are placed in.
QWidget* ChildArea(HWND hwnd);

HWND NewHandle();
Window& AddWindow(std::unique_ptr<Window> window);
void ForgetWindow(HWND hwnd);
// Every window there is, the desktop aside, oldest first.
std::vector<HWND> LiveWindows();

struct WindowClass {
    PFNWP proc = nullptr;
    ULONG style = 0;
    // Creates the widget of a window of this class; nullptr for none.
    QWidget* (*createWidget)(Window& window, QWidget* parentWidget) = nullptr;
};
void RegisterWindowClass(const std::string& name, WindowClass cls);
const WindowClass* FindWindowClass(const std::string& name);

// Geometry: applies the window's position to its widget, and repositions the
// children after the window's height changed.
void ApplyGeometry(Window& window);
void ReapplyChildGeometry(Window& window);
// The height of the area the window's children are placed in.
LONG ChildAreaHeight(const Window& window);
// The window's bottom-left corner in desktop coordinates.
POINTL DesktopOrigin(const Window& window);
LONG ScreenHeight();

// Tells a screen reader of a new text of a window that announces its texts.
void AnnounceText(const Window& window, const QString& text);

// Sends WM_CONTROL with a notification code to the window's owner.
void NotifyOwner(const Window& window, USHORT code);

// Focus bookkeeping shared by the controls and WinSetFocus.
HWND FocusWindow();
void FocusMovedTo(HWND hwnd);
void FocusLeft(HWND hwnd);

// Size-change notification: sends WM_SIZE to a window whose size changed.
void SendSizeChanged(Window& window, LONG oldCx, LONG oldCy);

}  // namespace platform
