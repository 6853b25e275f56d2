/*
 * Keeps the Window records behind the handles, the table of window classes and the handle that has
 * the focus. NewHandle hands out a number, AddWindow files the record under it and marks its
 * widget with it, and WindowOfWidget follows that mark back from a Qt widget. ForgetWindow empties
 * the place again, after which lookups of the handle yield nullptr. Positions are kept with y
 * counting up from the parent's bottom edge, and ApplyGeometry turns them over for Qt.
 */
#include "platform/window_registry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <vector>

#include "platform/pm_constants.h"
#include "platform/pm_win.h"

namespace platform {
namespace {

constexpr const char* kHandleProperty = "tivoraHwnd";

// Numbers below this find no table entry; the desktop's handle is tested before this limit is
// applied.
constexpr HWND kFirstHandle = 0x10000;

// Handles are handed out in order and never reused, so a window is found by
// its handle's place in one table; the desktop has a handle of its own.
struct WindowTable {
    std::unique_ptr<Window> desktop;
    std::vector<std::unique_ptr<Window>> windows;

    // Grows the table on demand: handle 0x10002 gives index 2 and a table of three. Growth may
    // move the pointers, so use the returned address at once; the Window objects themselves stay
    // put.
    std::unique_ptr<Window>* slot(HWND hwnd)
    {
        if (hwnd == HWND_DESKTOP)
            return &desktop;
        if (hwnd < kFirstHandle)
            return nullptr;
        const std::size_t index = hwnd - kFirstHandle;
        if (index >= windows.size())
            windows.resize(index + 1);
        return &windows[index];
    }

    Window* find(HWND hwnd) const
    {
        if (hwnd == HWND_DESKTOP)
            return desktop.get();
        if (hwnd < kFirstHandle || hwnd - kFirstHandle >= windows.size())
            return nullptr;
        return windows[hwnd - kFirstHandle].get();
    }
};

WindowTable& Windows()
{
    static WindowTable table;
    return table;
}

std::map<std::string, WindowClass>& Classes()
{
    static std::map<std::string, WindowClass> classes;
    return classes;
}

HWND g_nextHandle = kFirstHandle;
HWND g_focus = NULLHANDLE;

}  // namespace

Window* FindWindow(HWND hwnd)
{
    return Windows().find(hwnd);
}

Window* WindowOfWidget(const QWidget* widget)
{
    // The nearest marked ancestor decides, so a part inside a control resolves to the control. If
    // that handle is no longer alive, the search stops with nullptr instead of climbing on.
    for (const QObject* object = widget; object != nullptr; object = object->parent()) {
        QVariant handle = object->property(kHandleProperty);
        if (handle.isValid())
            return FindWindow(handle.value<HWND>());
    }
    return nullptr;
}

QWidget* ChildArea(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    return window == nullptr ? nullptr : window->widget.data();
}

HWND NewHandle()
{
    return g_nextHandle++;
}

Window& AddWindow(std::unique_ptr<Window> window)
{
    // Only the ownership moves into the table below, so this reference stays good until
    // ForgetWindow.
    Window& added = *window;
    if (added.widget)
        added.widget->setProperty(kHandleProperty, QVariant::fromValue(added.hwnd));
    if (std::unique_ptr<Window>* slot = Windows().slot(added.hwnd))
        *slot = std::move(window);
    return added;
}

void ForgetWindow(HWND hwnd)
{
    // The focus is dropped without a notification to the owner, unlike in FocusLeft.
    if (g_focus == hwnd)
        g_focus = NULLHANDLE;
    if (FindWindow(hwnd) != nullptr)
        Windows().slot(hwnd)->reset();
}

std::vector<HWND> LiveWindows()
{
    std::vector<HWND> live;
    const WindowTable& table = Windows();
    for (std::size_t i = 0; i < table.windows.size(); ++i) {
        if (table.windows[i])
            live.push_back(static_cast<HWND>(kFirstHandle + i));
    }
    return live;
}

void RegisterWindowClass(const std::string& name, WindowClass cls)
{
    Classes()[name] = cls;
}

const WindowClass* FindWindowClass(const std::string& name)
{
    auto found = Classes().find(name);
    return found == Classes().end() ? nullptr : &found->second;
}

LONG ScreenHeight()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? 0 : screen->geometry().height();
}

LONG ChildAreaHeight(const Window& window)
{
    if (window.hwnd == HWND_DESKTOP)
        return ScreenHeight();
    return window.cy;
}

void ApplyGeometry(Window& window)
{
    if (!window.widget)
        return;
    LONG parentHeight = ScreenHeight();
    if (Window* parent = FindWindow(window.parent))
        parentHeight = ChildAreaHeight(*parent);
    // Qt measures y from the top: in a parent 400 high, a child with y 10 and cy 30 gets top 360.
    const LONG top = parentHeight - window.y - window.cy;
    window.widget->setGeometry(window.x, top, std::max<LONG>(window.cx, 0), std::max<LONG>(window.cy, 0));
}

void ReapplyChildGeometry(Window& window)
{
    // A child keeps its distance from the bottom edge, so a new parent height moves its top
    // although its own y is unchanged.
    for (HWND child : window.children) {
        if (Window* childWindow = FindWindow(child))
            ApplyGeometry(*childWindow);
    }
}

POINTL DesktopOrigin(const Window& window)
{
    POINTL origin{window.x, window.y};
    // Adds up the offsets along the parent chain: a child at 10,20 in a frame at 100,100 starts at
    // 110,120.
    for (Window* parent = FindWindow(window.parent); parent != nullptr; parent = FindWindow(parent->parent)) {
        origin.x += parent->x;
        origin.y += parent->y;
    }
    return origin;
}

void NotifyOwner(const Window& window, USHORT code)
{
    WinSendMsg(window.owner, WM_CONTROL, MPFROM2SHORT(static_cast<SHORT>(window.id), static_cast<SHORT>(code)),
               MPFROMHWND(window.hwnd));
}

HWND FocusWindow()
{
    if (FindWindow(g_focus) == nullptr)
        g_focus = NULLHANDLE;
    return g_focus;
}

void FocusLeft(HWND hwnd)
{
    if (hwnd == NULLHANDLE || g_focus != hwnd)
        return;
    // Cleared before the owner is told, so a handler that asks for the focus window no longer gets
    // this one.
    g_focus = NULLHANDLE;
    if (Window* window = FindWindow(hwnd); window != nullptr && window->killFocusCode != 0)
        NotifyOwner(*window, window->killFocusCode);
}

void FocusMovedTo(HWND hwnd)
{
    if (hwnd == g_focus)
        return;
    // The old window's owner hears of the loss before the new window's owner hears of the gain.
    FocusLeft(g_focus);
    g_focus = hwnd;
    if (Window* window = FindWindow(hwnd); window != nullptr && window->setFocusCode != 0)
        NotifyOwner(*window, window->setFocusCode);
}

void SendSizeChanged(Window& window, LONG oldCx, LONG oldCy)
{
    if (oldCx == window.cx && oldCy == window.cy)
        return;
    WinSendMsg(window.hwnd, WM_SIZE, MPFROM2SHORT(static_cast<SHORT>(oldCx), static_cast<SHORT>(oldCy)),
               MPFROM2SHORT(static_cast<SHORT>(window.cx), static_cast<SHORT>(window.cy)));
}

}  // namespace platform

std::string platform::ControlState::currentText(const Window& window) const
{
    return window.text;
}

bool platform::ControlState::showsAlready(const Window& window, const std::string& text) const
{
    return window.text == text;
}
