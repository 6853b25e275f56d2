/*
 * Carries out the Add and Delete commands on the tag lists and keeps the two entry fields in step
 * with them. Both start from the lists' selection, which TakeSelectionAsCurrentTag turns into
 * TagStore.CurrentTag. DeleteTagCommand only decides whether to ask, then hands over to
 * DeleteSelectedTag, which checks the selection again because it can also be called on its own.
 */
#include "editing/add_delete.h"

#include "document/change_tracking.h"
#include "document/tag_store.h"
#include "editing/keyboard.h"
#include "editing/sort.h"
#include "platform/pm.h"
#include "settings/settings.h"
#include "ui/child_windows.h"
#include "ui/shell_state.h"

namespace {

constexpr const char* kDeleteQuestion = "   Delete selected Tag ?";

}  // namespace

bool StoreHasRoom()
{
    return TagStore.TagCount < kMaxTags;
}

void AddTagCommand()
{
    // The store is full: a further tag would have no index.
    if (!StoreHasRoom())
        return;
    // The empty tag goes in at the selected tag's index and pushes that tag down: with tag 4
    // selected, the new one becomes 4 and the old one 5.
    const SHORT place = InsertTagAt(TakeSelectionAsCurrentTag(TagStore.TitleList), "", "");
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(place), MPFROMLONG(TRUE));
    DropUndoSort();
    WinSetWindowText(ChildWindows.TitleEntry, "");
    WinSetWindowText(ChildWindows.UrlEntry, "");
    WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
    SetChangeState(kChanged);
}

void DeleteTagCommand()
{
    const SHORT selected = SHORT1FROMMR(WinSendMsg(TagStore.UrlList, LM_QUERYSELECTION, 0, 0));
    if (!DesignatesTag(TagStore.CurrentTag) || selected == LIT_NONE)
        return;
    ReadTag(TagStore.CurrentTag);
    const bool empty = TitleBuffer.empty() && UrlBuffer.empty();
    // A tag with no texts goes without a question, as does one deleted while Confirm_Delete is not
    // 1.
    if (!empty && Settings.Confirm_Delete == 1 &&
        WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow, kDeleteQuestion, kNotificationCaption, 0,
                      MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE) != MBID_YES)
        return;
    DeleteSelectedTag();
}

void DeleteSelectedTag()
{
    const SHORT selected = SHORT1FROMMR(WinSendMsg(TagStore.UrlList, LM_QUERYSELECTION, 0, 0));
    if (!DesignatesTag(TagStore.CurrentTag) || selected == LIT_NONE)
        return;
    // An edit in progress is of the selected tag, and goes with it.
    Keyboard.EditedTag = LIT_NONE;
    // EditedTag has to be cleared by now: FinishEdit would otherwise write the fields' texts into
    // whichever tag has that index after the removal.
    RemoveTag(TakeSelectionAsCurrentTag(TagStore.UrlList));
    DropUndoSort();
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(TagStore.CurrentTag), MPFROMLONG(TRUE));
    if (DesignatesTag(TagStore.CurrentTag)) {
        TitleBuffer.assign(TagTitle(TagStore.CurrentTag));
        WinSetWindowText(ChildWindows.TitleEntry, TitleBuffer.c_str());
        WinSendMsg(TagStore.UrlList, LM_SELECTITEM, MPFROMSHORT(TagStore.CurrentTag), MPFROMLONG(TRUE));
        UrlBuffer.assign(TagUrl(TagStore.CurrentTag));
        WinSetWindowText(ChildWindows.UrlEntry, UrlBuffer.c_str());
    } else {
        // The last tag went: nothing is selected and the fields show nothing.
        WinSetWindowText(ChildWindows.TitleEntry, "");
        WinSetWindowText(ChildWindows.UrlEntry, "");
    }
}
