/*
 * Reads and sets the disabled attribute of menu items and opens menus, all through the menu's own
 * messages and calls. Both pop-up routines map their point into frame coordinates first, because
 * the frame is the window the pop-up is placed against. They return that mapped point to the
 * caller.
 */
#include "ui/menu_items.h"

#include "platform/pm.h"
#include "ui/shell_state.h"

namespace {

constexpr ULONG kPopupOptions = PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2;

}  // namespace

bool MenuItemEnabled(HWND menu, USHORT id)
{
    const auto attribute =
        static_cast<USHORT>(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(static_cast<SHORT>(id), TRUE),
                                       MPFROMSHORT(static_cast<SHORT>(MIA_DISABLED))));
    return (attribute & MIA_DISABLED) == 0;
}

void EnableMenuItem(HWND menu, USHORT id, bool enable)
{
    // The first half is the mask of attributes to change and the second their new values, so a
    // check mark, for one, stays as it is.
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(static_cast<SHORT>(id), TRUE),
               MPFROM2SHORT(static_cast<SHORT>(MIA_DISABLED), enable ? 0 : static_cast<SHORT>(MIA_DISABLED)));
}

POINTL OpenPopupAtPointer(HWND owner, HWND menu)
{
    POINTL point;
    WinQueryPointerPos(HWND_DESKTOP, &point);
    WinMapWindowPoints(HWND_DESKTOP, ShellState.FrameWindow, &point, 1);
    WinPopupMenu(ShellState.FrameWindow, owner, menu, point.x, point.y, 0, kPopupOptions);
    return point;
}

POINTL OpenPopupAt(HWND owner, HWND menu, MPARAM ownerPoint)
{
    POINTL point{SHORT1FROMMP(ownerPoint), SHORT2FROMMP(ownerPoint)};
    WinMapWindowPoints(owner, ShellState.FrameWindow, &point, 1);
    WinPopupMenu(ShellState.FrameWindow, owner, menu, point.x, point.y, 0, kPopupOptions);
    return point;
}

void OpenActionBarSubmenu(USHORT id)
{
    WinSendMsg(ShellState.MenuBarWindow, MM_SELECTITEM, MPFROM2SHORT(static_cast<SHORT>(id), TRUE), 0);
}
