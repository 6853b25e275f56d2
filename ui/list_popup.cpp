#include "ui/list_popup.h"

#include <string>

#include "platform/pm.h"
#include "ui/command_ids.h"
#include "ui/menu_items.h"
#include "ui/shell_state.h"

namespace {

// The pop-up's item takes the enabled state of the action bar's item.
void CopyItemState(HWND menu, USHORT id)
{
    EnableMenuItem(menu, id, MenuItemEnabled(ShellState.MenuBarWindow, id));
}

// And its text, without the keys, which the pop-up does not show.
void CopyItemText(HWND menu, USHORT id)
{
    std::string text;
    WinSendMsg(ShellState.MenuBarWindow, MM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<SHORT>(id), TRUE), MPFROMP(&text));
    text = text.substr(0, text.find('\t'));
    WinSendMsg(menu, MM_SETITEMTEXT, MPFROM2SHORT(static_cast<SHORT>(id), TRUE), MPFROMP(text.c_str()));
    CopyItemState(menu, id);
}

// A right click on a tag selects it first, as a left click does, with the
// other list in step; the pop-up's commands act on it. Elsewhere the
// selection stays.
void SelectPointedTag(HWND list, MPARAM point)
{
    const SHORT row = SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMATPOINT, point, 0));
    if (row != LIT_NONE)
        WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(row), MPFROMLONG(TRUE));
}

HWND LoadPopup()
{
    const HWND menu = WinLoadMenu(ShellState.FrameWindow, 0, kListPopupMenu);
    CopyItemText(menu, cmd::Undo);
    CopyItemText(menu, cmd::Redo);
    CopyItemState(menu, cmd::UndoSort);
    CopyItemState(menu, cmd::FindNext);
    return menu;
}

}  // namespace

MRESULT ListSubclassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_COMMAND:
        WinPostMsg(ShellState.FrameWindow, WM_COMMAND, mp1, mp2);
        return 0;
    case WM_BUTTON2CLICK:
        SelectPointedTag(hwnd, mp1);
        ListPopup.PopupPoint = OpenPopupAtPointer(hwnd, LoadPopup());
        return 0;
    case WM_CONTEXTMENU:
        // Asked by the keyboard: at the selected tag, which the list gives.
        ListPopup.PopupPoint = OpenPopupAt(hwnd, LoadPopup(), mp1);
        return 0;
    default:
        return ListPopup.SavedListProc != nullptr ? ListPopup.SavedListProc(hwnd, msg, mp1, mp2)
                                                  : WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
