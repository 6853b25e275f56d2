// Creating and destroying windows, their relations, texts and geometry.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "platform/builtin_classes.h"
#include "platform/frame_window.h"
#include "platform/gpi_internal.h"
#include "platform/keys.h"
#include "platform/menus.h"
#include "platform/pm_resources.h"
#include "platform/pm_win.h"
#include "platform/qt_text.h"
#include "platform/test_access.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

QWidget* CreateClientWidget(Window& window, QWidget* parentWidget)
{
    return new ClientWidget(window.hwnd, parentWidget);
}

MRESULT TitleBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The desktop record is the root of the parent chain. WinCreateStdWindow adds frames to its child
// list without a check, so it has to exist before the first window. It has no widget and keeps
// size 0, which is why screen sizes are asked from Qt instead.
void EnsureDesktop()
{
    if (FindWindow(HWND_DESKTOP) != nullptr)
        return;
    auto desktop = std::make_unique<Window>();
    desktop->hwnd = HWND_DESKTOP;
    desktop->className = "#desktop";
    desktop->proc = &WinDefWindowProc;
    desktop->classProc = &WinDefWindowProc;
    desktop->visible = true;
    AddWindow(std::move(desktop));
}

void ApplyVisibility(Window& window)
{
    if (window.widget)
        window.widget->setVisible(window.visible);
}

}  // namespace

// Both creation functions call this first, so a program needs no start-up call before it creates a
// window. The class table is filled once only; a later call therefore does not overwrite a class
// that the program registered under a built-in name in the meantime.
void RegisterBuiltinClasses()
{
    // Key releases are sent only where their press went, from the first
    // window on.
    WatchKeyPresses();
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    EnsureDesktop();
    RegisterWindowClass(WC_LISTBOX, ListBoxClass());
    RegisterWindowClass(WC_ENTRYFIELD, EntryFieldClass());
    RegisterWindowClass(WC_BUTTON, ButtonClass());
    RegisterWindowClass(WC_STATIC, StaticClass());
    RegisterWindowClass(WC_MENU, MenuClass());
    // Without a createWidget function, WinCreateWindow makes only a record for these two classes.
    // WinCreateStdWindow creates the frame's widget itself.
    RegisterWindowClass(WC_FRAME, WindowClass{&FrameProc, 0, nullptr});
    RegisterWindowClass(WC_TITLEBAR, WindowClass{&TitleBarProc, 0, nullptr});
}

}  // namespace platform

using namespace platform;

// Windows of a program's class are given a plain ClientWidget. Registering a name again affects
// later windows only, since each window copies the procedure and style when it is created.
BOOL WinRegisterClass(HAB, const char* className, PFNWP proc, ULONG classStyle, ULONG)
{
    if (className == nullptr || proc == nullptr)
        return FALSE;
    RegisterWindowClass(className, WindowClass{proc, classStyle, &CreateClientWidget});
    return TRUE;
}

// Fails with NULLHANDLE when the class or the parent is unknown, or when the window's procedure
// answers WM_CREATE with a nonzero value. The record is complete and in the table before that
// message goes out, so the procedure can already use the handle with the other Win functions.
HWND WinCreateWindow(HWND parent, const char* className, const char* text, ULONG style, LONG x, LONG y, LONG cx,
                     LONG cy, HWND owner, HWND, ULONG id, const void* controlData, const void* presParams)
{
    RegisterBuiltinClasses();
    const WindowClass* cls = className != nullptr ? FindWindowClass(className) : nullptr;
    Window* parentWindow = FindWindow(parent);
    if (cls == nullptr || parentWindow == nullptr)
        return NULLHANDLE;

    auto created = std::make_unique<Window>();
    created->hwnd = NewHandle();
    created->className = className;
    created->proc = cls->proc;
    created->classProc = cls->proc;
    created->classStyle = cls->style;
    created->parent = parent;
    // An owner that does not exist is dropped, and the window is created without one.
    created->owner = FindWindow(owner) != nullptr ? owner : NULLHANDLE;
    created->id = id;
    created->style = style;
    created->text = text != nullptr ? text : "";
    created->x = x;
    created->y = y;
    created->cx = cx;
    created->cy = cy;
    created->visible = (style & WS_VISIBLE) != 0;
    if (cls->createWidget != nullptr) {
        // A null parent makes the widget a top-level window of its own.
        QWidget* parentWidget = parent == HWND_DESKTOP ? nullptr : ChildArea(parent);
        created->widget = cls->createWidget(*created, parentWidget);
        if (created->widget && parentWidget == nullptr && cls->createWidget != &CreateClientWidget) {
            // A control on the desktop is a small frameless window that
            // floats above the others and never takes the focus.
            created->widget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
            created->widget->setAttribute(Qt::WA_ShowWithoutActivating);
        }
        // Kept hidden while the window is set up; ApplyVisibility shows it after WM_CREATE if the
        // style asked for that.
        if (created->widget)
            created->widget->hide();
    }
    Window& window = AddWindow(std::move(created));
    parentWindow->children.push_back(window.hwnd);
    // The parameters are read into the record first, as ApplyPresParams works from the record.
    ReadPresParamBlock(window, presParams);
    ApplyPresParams(window);
    ApplyGeometry(window);

    // The handle is copied because the WM_CREATE handler may destroy the window, which would leave
    // the reference dangling. From here on the window is looked up again by handle.
    const HWND hwnd = window.hwnd;
    if (WinSendMsg(hwnd, WM_CREATE, MPFROMP(controlData), 0) != 0) {
        WinDestroyWindow(hwnd);
        return NULLHANDLE;
    }
    if (Window* alive = FindWindow(hwnd))
        ApplyVisibility(*alive);
    return hwnd;
}

// Builds a frame on the desktop, then the parts that the FCF flags ask for, then the client, and
// sends WM_CREATE to the client last. The frame record starts out invisible and is shown only at
// the end, so the parts do not appear one by one. The result is the frame's handle; the client's
// goes out through the last parameter.
HWND WinCreateStdWindow(HWND, ULONG frameStyle, ULONG* createFlags, const char* clientClass, const char* title,
                        ULONG clientStyle, HMODULE, ULONG resourceId, HWND* client)
{
    RegisterBuiltinClasses();
    const ULONG flags = createFlags != nullptr ? *createFlags : 0;

    auto frameRecord = std::make_unique<Window>();
    const HWND frame = NewHandle();
    frameRecord->hwnd = frame;
    frameRecord->className = WC_FRAME;
    frameRecord->proc = &FrameProc;
    frameRecord->classProc = &FrameProc;
    frameRecord->parent = HWND_DESKTOP;
    frameRecord->style = frameStyle;
    frameRecord->text = title != nullptr ? title : "";
    auto* frameWidget = new FrameWidget(frame);
    frameWidget->setWindowTitle(QString::fromUtf8(frameRecord->text.c_str()));
    frameWidget->setAutoFillBackground(true);
    frameRecord->widget = frameWidget;
    // Where the shell would put a new window, until the program places it.
    frameRecord->x = 100;
    frameRecord->y = 100;
    frameRecord->cx = 600;
    frameRecord->cy = 400;
    Window& frameWindow = AddWindow(std::move(frameRecord));
    FindWindow(HWND_DESKTOP)->children.push_back(frame);
    ApplyGeometry(frameWindow);

    // Gives each part the frame as both parent and owner, so notifications sent with NotifyOwner
    // arrive at the frame. The widget may be null, which leaves a part that exists as a record
    // only.
    auto addPart = [&](const char* className, USHORT id, QWidget* widget, PFNWP proc) -> Window& {
        auto part = std::make_unique<Window>();
        part->hwnd = NewHandle();
        part->className = className;
        part->proc = proc;
        part->classProc = proc;
        part->parent = frame;
        part->owner = frame;
        part->id = id;
        part->visible = true;
        part->widget = widget;
        Window& added = AddWindow(std::move(part));
        FindWindow(frame)->children.push_back(added.hwnd);
        return added;
    };

    // The title bar gets no widget, as the title is shown through setWindowTitle. Its record still
    // lets WinWindowFromID find it by FID_TITLEBAR.
    if ((flags & FCF_TITLEBAR) != 0)
        addPart(WC_TITLEBAR, FID_TITLEBAR, nullptr, FindWindowClass(WC_TITLEBAR)->proc);
    if ((flags & FCF_MENU) != 0) {
        auto* menuBar = new QMenuBar(frameWidget);
        frameWidget->setMenuBar(menuBar);
        // The menu's record is added before BuildMenuBar, which works on that record.
        Window& menu = addPart(WC_MENU, FID_MENU, menuBar, FindWindowClass(WC_MENU)->proc);
        BuildMenuBar(menu, resourceId);
    }
    if ((flags & FCF_ACCELTABLE) != 0)
        InstallAccelerators(frame, resourceId);
    if ((flags & FCF_ICON) != 0)
        frameWidget->setWindowIcon(IconResource(resourceId));

    // A null or unknown client class is no error: the frame is made without a client, and the
    // caller receives NULLHANDLE for it.
    const WindowClass* cls = clientClass != nullptr ? FindWindowClass(clientClass) : nullptr;
    HWND clientHandle = NULLHANDLE;
    if (cls != nullptr) {
        auto clientRecord = std::make_unique<Window>();
        clientHandle = NewHandle();
        clientRecord->hwnd = clientHandle;
        clientRecord->className = clientClass;
        clientRecord->proc = cls->proc;
        clientRecord->classProc = cls->proc;
        clientRecord->classStyle = cls->style;
        clientRecord->parent = frame;
        clientRecord->owner = frame;
        clientRecord->id = FID_CLIENT;
        clientRecord->style = clientStyle;
        clientRecord->visible = true;
        // The client gets a ClientWidget even if its class names another function for creating
        // widgets.
        clientRecord->widget = new ClientWidget(clientHandle, frameWidget);
        AddWindow(std::move(clientRecord));
        FindWindow(frame)->children.push_back(clientHandle);
        // Laid out only now that the client is among the frame's children, and before it receives
        // WM_CREATE.
        frameWidget->layoutFrame();
    }
    // Stored before WM_CREATE is sent, so the client's procedure can already use the caller's
    // variable.
    if (client != nullptr)
        *client = clientHandle;

    // A client that refuses creation takes the whole frame with it, and the handle stored above is
    // withdrawn.
    if (clientHandle != NULLHANDLE && WinSendMsg(clientHandle, WM_CREATE, 0, 0) != 0) {
        WinDestroyWindow(frame);
        if (client != nullptr)
            *client = NULLHANDLE;
        return NULLHANDLE;
    }
    // The WM_CREATE handler may have destroyed the frame or shown it already; in both cases there
    // is nothing left to do here.
    if (Window* alive = FindWindow(frame); alive != nullptr && (frameStyle & WS_VISIBLE) != 0 && !alive->visible) {
        alive->visible = true;
        ApplyVisibility(*alive);
    }
    return frame;
}

// Goes from the outside in for messages and from the inside out for removal: the window gets
// WM_DESTROY while its children still exist, then the children are destroyed, then its own record
// and widget go. The desktop cannot be destroyed.
BOOL WinDestroyWindow(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr || hwnd == HWND_DESKTOP)
        return FALSE;
    WinSendMsg(hwnd, WM_DESTROY, 0, 0);
    // The handler may itself have destroyed this window, so the old pointer must not be used. That
    // case still counts as success.
    window = FindWindow(hwnd);
    if (window == nullptr)
        return TRUE;
    // A copy, because each destroyed child erases itself from the parent's own list during the
    // loop.
    const std::vector<HWND> children = window->children;
    for (HWND child : children)
        WinDestroyWindow(child);
    window = FindWindow(hwnd);
    if (window == nullptr)
        return TRUE;
    // Taken off the parent's list while the record, which names the parent, still exists.
    if (Window* parent = FindWindow(window->parent))
        std::erase(parent->children, hwnd);
    // ForgetWindow frees the record, so the widget is held separately. The QPointer turns null by
    // itself if the widget is deleted in the meantime.
    QPointer<QWidget> widget = window->widget;
    ForgetWindow(hwnd);
    if (widget) {
        widget->hide();
        // Deletion waits for the event loop, since this call may come from inside one of the
        // widget's own event handlers.
        widget->deleteLater();
    }
    return TRUE;
}

BOOL WinIsWindow(HAB, HWND hwnd)
{
    return FindWindow(hwnd) != nullptr ? TRUE : FALSE;
}

HWND WinQueryWindow(HWND hwnd, LONG relation)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return NULLHANDLE;
    switch (relation) {
    case QW_PARENT: return window->parent;
    case QW_OWNER: return window->owner;
    default: return NULLHANDLE;
    }
}

// Searches direct children only, in their order of creation; with duplicate ids the oldest child
// wins.
HWND WinWindowFromID(HWND parent, ULONG id)
{
    Window* window = FindWindow(parent);
    if (window == nullptr)
        return NULLHANDLE;
    for (HWND child : window->children) {
        if (Window* childWindow = FindWindow(child); childWindow != nullptr && childWindow->id == id)
            return child;
    }
    return NULLHANDLE;
}

// Only QWS_ID is known; other indexes give 0. The id is cut to 16 bits, so 65537 would come back
// as 1.
USHORT WinQueryWindowUShort(HWND hwnd, LONG index)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr || index != QWS_ID)
        return 0;
    return static_cast<USHORT>(window->id);
}

BOOL WinSetWindowText(HWND hwnd, const char* text)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return FALSE;
    const std::string newText = text != nullptr ? text : "";
    // The same text again changes nothing, and must not repaint the window.
    if (window->control ? window->control->showsAlready(*window, newText) : window->text == newText)
        return TRUE;
    // Stored before the control is told, so that textChanged finds the new text in the record.
    window->text = newText;
    if (window->className == WC_FRAME && window->widget)
        window->widget->setWindowTitle(DisplayText(window->text));
    if (window->control)
        window->control->textChanged(*window);
    return TRUE;
}

// A control is asked for its text, because what it holds can differ from the text in the record.
// An unknown handle leaves an empty string in the buffer, provided there is room for the
// terminating zero.
LONG WinQueryWindowText(HWND hwnd, LONG bufferLength, char* buffer)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr) {
        if (buffer != nullptr && bufferLength > 0)
            buffer[0] = '\0';
        return 0;
    }
    const std::string text = window->control ? window->control->currentText(*window) : window->text;
    return CopyToBuffer(text, buffer, bufferLength);
}

// Counts bytes, not characters: a UTF-8 text with one letter ä has length 2. The terminating zero
// is not included, so a buffer needs one byte more.
LONG WinQueryWindowTextLength(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return 0;
    const std::string text = window->control ? window->control->currentText(*window) : window->text;
    return static_cast<LONG>(text.size());
}

BOOL WinShowWindow(HWND hwnd, BOOL show)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return FALSE;
    window->visible = show != FALSE;
    // Showing a window also ends a phase in which its drawing was switched off; otherwise it would
    // appear without being painted.
    if (show != FALSE && !window->updatesEnabled)
        WinEnableWindowUpdate(hwnd, TRUE);
    ApplyVisibility(*window);
    return TRUE;
}

// Goes by the flags in the records: the window and its ancestors up to the desktop must all be
// visible. A client in a hidden frame is therefore not visible, although its own flag is set. A
// chain that ends before the desktop gives FALSE.
BOOL WinIsWindowVisible(HWND hwnd)
{
    for (Window* window = FindWindow(hwnd); window != nullptr; window = FindWindow(window->parent)) {
        if (window->hwnd == HWND_DESKTOP)
            return TRUE;
        if (!window->visible)
            return FALSE;
    }
    return FALSE;
}

BOOL WinEnableWindowUpdate(HWND hwnd, BOOL enable)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return FALSE;
    const bool enabled = enable != FALSE;
    // An unchanged state returns early, so the control's updatesEnabledChanged runs only on real
    // changes. Calls do not nest: one TRUE undoes several FALSE.
    if (window->updatesEnabled == enabled)
        return TRUE;
    window->updatesEnabled = enabled;
    if (window->widget)
        window->widget->setUpdatesEnabled(enabled);
    if (window->control)
        window->control->updatesEnabledChanged(*window);
    return TRUE;
}

BOOL WinIsWindowUpdateEnabled(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    return window != nullptr && window->updatesEnabled ? TRUE : FALSE;
}

// The enabled state is kept in the widget alone. For a window without one nothing changes, yet the
// result is TRUE.
BOOL WinEnableWindow(HWND hwnd, BOOL enable)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return FALSE;
    if (window->widget)
        window->widget->setEnabled(enable != FALSE);
    return TRUE;
}

// The flags choose which arguments count; without SWP_MOVE or SWP_SIZE the coordinates passed are
// ignored, and so is the handle for the stacking order in every case. The record is updated first
// and the widget follows from it.
BOOL WinSetWindowPos(HWND hwnd, HWND, LONG x, LONG y, LONG cx, LONG cy, ULONG flags)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr || hwnd == HWND_DESKTOP)
        return FALSE;
    // Remembered for the end of the function, where they decide whether children move and whether
    // WM_SIZE is sent.
    const LONG oldCx = window->cx;
    const LONG oldCy = window->cy;
    if ((flags & SWP_MOVE) != 0) {
        window->x = x;
        window->y = y;
    }
    if ((flags & SWP_SIZE) != 0) {
        window->cx = std::max<LONG>(cx, 0);
        window->cy = std::max<LONG>(cy, 0);
    }
    if ((flags & (SWP_MOVE | SWP_SIZE)) != 0)
        ApplyGeometry(*window);
    if ((flags & SWP_SHOW) != 0)
        window->visible = true;
    // Tested after SWP_SHOW, so hiding wins when both flags are given.
    if ((flags & SWP_HIDE) != 0)
        window->visible = false;
    if ((flags & (SWP_SHOW | SWP_HIDE)) != 0)
        ApplyVisibility(*window);
    if ((flags & SWP_ACTIVATE) != 0 && window->widget) {
        window->widget->raise();
        window->widget->activateWindow();
    }
    // Qt can deliver events during the calls above, and a handler may destroy the window, so it is
    // looked up again.
    window = FindWindow(hwnd);
    if (window == nullptr)
        return TRUE;
    // A frame arranges its own parts and returns here; the steps below are for the other windows.
    if (window->className == WC_FRAME) {
        if (auto* frame = dynamic_cast<FrameWidget*>(window->widget.data()))
            frame->layoutFrame();
        return TRUE;
    }
    // Only the height matters: children are placed from the left and bottom edges, so a change of
    // width leaves their Qt position as it was.
    if (oldCy != window->cy)
        ReapplyChildGeometry(*window);
    // WM_SIZE goes only to windows with a ClientWidget, after their children have been moved.
    // SendSizeChanged drops the message when the size is the same.
    if (window->classProc != nullptr && window->widget && dynamic_cast<ClientWidget*>(window->widget.data()))
        SendSizeChanged(*window, oldCx, oldCy);
    return TRUE;
}

BOOL WinQueryWindowPos(HWND hwnd, SWP* swp)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr || swp == nullptr)
        return FALSE;
    swp->x = window->x;
    swp->y = window->y;
    swp->cx = window->cx;
    swp->cy = window->cy;
    swp->hwnd = hwnd;
    swp->fl = 0;
    return TRUE;
}

// The rectangle is in the window's own coordinates, so its lower-left corner is 0,0 and its
// upper-right corner equals the size.
BOOL WinQueryWindowRect(HWND hwnd, RECTL* rect)
{
    if (rect == nullptr)
        return FALSE;
    if (hwnd == HWND_DESKTOP) {
        *rect = RECTL{0, 0, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
        return TRUE;
    }
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return FALSE;
    *rect = RECTL{0, 0, window->cx, window->cy};
    return TRUE;
}

// Shifts points from one window's coordinates to another's by way of the desktop, whose origin is
// 0,0. With the source at 110,120 and the target at 100,100, the point 5,5 becomes 15,25.
BOOL WinMapWindowPoints(HWND from, HWND to, POINTL* points, LONG count)
{
    Window* source = from == HWND_DESKTOP ? nullptr : FindWindow(from);
    Window* target = to == HWND_DESKTOP ? nullptr : FindWindow(to);
    if ((from != HWND_DESKTOP && source == nullptr) || (to != HWND_DESKTOP && target == nullptr) || points == nullptr)
        return FALSE;
    const POINTL sourceOrigin = source != nullptr ? DesktopOrigin(*source) : POINTL{};
    const POINTL targetOrigin = target != nullptr ? DesktopOrigin(*target) : POINTL{};
    for (LONG i = 0; i < count; ++i) {
        points[i].x += sourceOrigin.x - targetOrigin.x;
        points[i].y += sourceOrigin.y - targetOrigin.y;
    }
    return TRUE;
}

BOOL WinInvalidateRect(HWND hwnd, const RECTL*, BOOL includeChildren)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr || !window->widget)
        return FALSE;
    // Only queues a repaint, which Qt does later and merges with others. The rectangle passed in
    // is ignored, so the whole widget is redrawn.
    window->widget->update();
    if (includeChildren != FALSE) {
        // findChildren goes through all levels, so widgets inside child controls are repainted
        // too.
        for (QWidget* child : window->widget->findChildren<QWidget*>())
            child->update();
    }
    return TRUE;
}

LONG WinQuerySysValue(HWND, LONG index)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 0;
    switch (index) {
    case SV_CXSCREEN: return screen->geometry().width();
    case SV_CYSCREEN: return screen->geometry().height();
    default: return 0;
    }
}

BOOL WinQueryAvailableArea(HWND hwnd, RECTL* area)
{
    // The primary screen is the fallback; a window with a widget is measured on the screen it is
    // on.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (Window* window = FindWindow(hwnd); window != nullptr && window->widget && window->widget->screen() != nullptr)
        screen = window->widget->screen();
    if (screen == nullptr || area == nullptr)
        return FALSE;
    const QRect available = screen->availableGeometry();
    // Desktop coordinates count y upwards from the bottom of the screen.
    const LONG height = ScreenHeight();
    // On a screen 1080 high with a panel of 40 at the bottom, the free area has y 0 and height
    // 1040 in Qt, which gives yBottom 40 and yTop 1080. The right edge is computed from the width
    // because QRect::right() is one less.
    area->xLeft = available.x();
    area->xRight = available.x() + available.width();
    area->yBottom = height - (available.y() + available.height());
    area->yTop = height - available.y();
    return TRUE;
}

// Works only for a shown window with a native window of its own; otherwise it returns FALSE and
// leaves the rectangle alone.
BOOL WinQueryFrameMargins(HWND hwnd, RECTL* margins)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr || margins == nullptr || !window->widget || !window->widget->isVisible())
        return FALSE;
    const QWindow* handle = window->widget->windowHandle();
    if (handle == nullptr)
        return FALSE;
    // The result is not an area: each field holds the thickness of the window decoration on that
    // side.
    const QMargins frame = handle->frameMargins();
    *margins = RECTL{frame.left(), frame.bottom(), frame.right(), frame.top()};
    return TRUE;
}

namespace {

// Empty means that no name is faked and Qt's real platform name counts.
std::optional<QString>& FakedPlatformName()
{
    static std::optional<QString> name;
    return name;
}

}  // namespace

void platform::FakePlatformName(const char* name)
{
    if (name == nullptr)
        FakedPlatformName().reset();
    else
        FakedPlatformName() = QString::fromUtf8(name);
}

// Wayland does not let a program position its own top-level windows. The comparison is by prefix,
// so that variants such as wayland-egl count as well.
BOOL WinCanPlaceWindows()
{
    const QString name = FakedPlatformName().value_or(QGuiApplication::platformName());
    return name.startsWith(QStringLiteral("wayland")) ? FALSE : TRUE;
}
