/*
 * Finds a tag holding the search text and selects it in the title list. FindCommand runs the
 * dialog, whose procedure copies the user's choices into FindState; FindNextCommand searches again
 * with what is stored there. Both go through SearchTags, which starts from TagStore.CurrentTag and
 * leaves its result in the same place. A miss therefore wipes the current tag, and the commands
 * take it back from a list's selection before they select.
 */
#include "editing/find.h"

#include <algorithm>

#include "document/tag_store.h"
#include "platform/pm.h"
#include "resources/find.h"
#include "ui/command_ids.h"
#include "ui/fly_over.h"
#include "ui/menu_items.h"
#include "ui/shell_state.h"

namespace {

void EnableFindNext(bool enable)
{
    EnableMenuItem(ShellState.MenuBarWindow, cmd::FindNext, enable);
}

SHORT Search(HWND list)
{
    return SHORT1FROMMR(WinSendMsg(list, LM_SEARCHSTRING, MPFROM2SHORT(LSS_SUBSTRING, TagStore.CurrentTag),
                                   MPFROMP(FindState.FindText.c_str())));
}

void ShowFoundNone()
{
    FlyOver.FoundNoneShown = 1;
    ShowFlyOver(kFoundNoneWidth, kFoundNoneSlot);
}

// Selects the tag found (or the one selected before, when none was found).
void SelectFoundTag()
{
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(TagStore.CurrentTag), MPFROMLONG(TRUE));
}

void StoreDialogChoices(HWND dialog)
{
    FindState.FindInTitle = static_cast<USHORT>(WinSendMsg(WinWindowFromID(dialog, DID_FIND_IN_TITLE), BM_QUERYCHECK, 0, 0));
    FindState.FindInUrl = static_cast<USHORT>(WinSendMsg(WinWindowFromID(dialog, DID_FIND_IN_URL), BM_QUERYCHECK, 0, 0));
    // The limit of 60 includes the closing zero, which leaves 59 bytes of text. Zeroed, the buffer
    // reads as an empty text if nothing is written to it.
    char text[kFindTextLimit] = {};
    WinQueryWindowText(WinWindowFromID(dialog, DID_FIND_TEXT), kFindTextLimit, text);
    FindState.FindText = text;
}

}  // namespace

MRESULT FindDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG: {
        WinSendMsg(WinWindowFromID(hwnd, DID_FIND_IN_TITLE), BM_SETCHECK, MPFROMSHORT(static_cast<SHORT>(FindState.FindInTitle)), 0);
        WinSendMsg(WinWindowFromID(hwnd, DID_FIND_IN_URL), BM_SETCHECK, MPFROMSHORT(static_cast<SHORT>(FindState.FindInUrl)), 0);
        const HWND entry = WinWindowFromID(hwnd, DID_FIND_TEXT);
        WinSetAccessibleName(entry, "Find what");
        WinSetWindowText(entry, FindState.FindText.c_str());
        // The end at 255 lies past the longest text, so the whole previous text is selected and
        // typing replaces it.
        WinSendMsg(entry, EM_SETSEL, MPFROM2SHORT(0, 255), 0);
        return FALSE;
    }
    case WM_COMMAND:
        switch (USHORT1FROMMP(mp1)) {
        case DID_FIND_BUTTON:
            // The controls have to be read before the dialog is dismissed. Cancel skips this step,
            // so FindState keeps its earlier values.
            StoreDialogChoices(hwnd);
            WinDismissDlg(hwnd, DID_FIND_BUTTON);
            return 0;
        case DID_FIND_CANCEL:
            WinDismissDlg(hwnd, DID_FIND_CANCEL);
            return 0;
        default:
            return 0;
        }
    case WM_CHAR:
        switch (USHORT2FROMMP(mp2)) {
        case VK_NEWLINE:
            // Enter clicks the Find button, so the choices are stored by the same WM_COMMAND
            // branch as for a mouse click.
            WinSendMsg(WinWindowFromID(hwnd, DID_FIND_BUTTON), BM_CLICK, MPFROMLONG(TRUE), 0);
            return TRUE;
        case VK_ESC:
            WinDismissDlg(hwnd, DID_FIND_CANCEL);
            return TRUE;
        default:
            // Tab and Backtab go from control to control.
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
        }
    // A close request is swallowed and leaves the dialog open; the buttons, Enter and Esc are what
    // end it.
    case WM_CLOSE:
        return 0;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

void SearchTags()
{
    // Both searches run before SetCurrentTag, because each takes its starting point from
    // CurrentTag.
    const SHORT titleHit = Search(TagStore.TitleList);
    const SHORT urlHit = Search(TagStore.UrlList);
    // With both boxes checked, or neither, both flags are false and the hits of both lists count.
    // Misses are then handled ahead of std::min, where the negative LIT_NONE would win over a real
    // hit.
    const bool titleOnly = FindState.FindInTitle == 1 && FindState.FindInUrl == 0;
    const bool urlOnly = FindState.FindInTitle == 0 && FindState.FindInUrl == 1;
    if (titleOnly)
        SetCurrentTag(titleHit);
    else if (urlOnly)
        SetCurrentTag(urlHit);
    else if (titleHit == LIT_NONE)
        SetCurrentTag(urlHit);
    else if (urlHit == LIT_NONE)
        SetCurrentTag(titleHit);
    else
        SetCurrentTag(std::min(titleHit, urlHit));
}

void FindCommand()
{
    const ULONG result = WinDlgBox(HWND_DESKTOP, ShellState.FrameWindow, FindDialogProc, 0, DLG_FIND, nullptr);
    // Tested before the dialog's result, so an empty stored text turns Find Next off even after
    // Cancel.
    if (FindState.FindText.empty()) {
        EnableFindNext(false);
        return;
    }
    if (result != DID_FIND_BUTTON)
        return;
    SearchTags();
    if (TagStore.CurrentTag == LIT_NONE) {
        ShowFoundNone();
        TakeSelectionAsCurrentTag(TagStore.UrlList);
    }
    SelectFoundTag();
    // Reached after a miss as well: Find Next needs only a stored text, not an earlier hit.
    EnableFindNext(true);
}

void FindNextCommand()
{
    if (FindState.FindText.empty()) {
        EnableFindNext(false);
        return;
    }
    SearchTags();
    if (TagStore.CurrentTag == LIT_NONE) {
        FlyOver.FoundNoneShown = 1;
        TakeSelectionAsCurrentTag(TagStore.TitleList);
        ShowFlyOver(kFoundNoneWidth, kFoundNoneSlot);
    }
    SelectFoundTag();
}
