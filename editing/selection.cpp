#include "editing/selection.h"

#include <string>

#include "document/change_tracking.h"
#include "document/tag_history.h"
#include "document/tag_store.h"
#include "editing/keyboard.h"
#include "platform/pm.h"
#include "ui/child_windows.h"
#include "ui/split_bar.h"

namespace {

constexpr USHORT kTitleListId = 2;

// Moves the dragged tag to where the list's selection went, in both lists.
void DragStep(HWND dragged)
{
    // The whole drag, from press to release, is one step for Undo.
    if (Selection.DragStepOpen == 0) {
        BeginTagStep(StepKind::Drag, Selection.DragSourceIndex);
        Selection.DragStepOpen = 1;
    }
    MoveTag(Selection.DragSourceIndex, TagStore.CurrentTag);
    Selection.DragSourceIndex = TagStore.CurrentTag;
    // The move left the list's selection on the neighbour that made room.
    // It goes back to the dragged tag under the pointer, so that the pointer
    // returning to the tag's former row is a change the list reports. The
    // report is a plain selection step, which brings the other list in step
    // as well.
    WinSendMsg(dragged, LM_SELECTITEM, MPFROMSHORT(TagStore.CurrentTag), MPFROMLONG(TRUE));
}

void ShowInEntry(HWND list, HWND entry, std::string& buffer)
{
    buffer.assign(ItemBytes(list, TagStore.CurrentTag));
    WinSetWindowText(entry, buffer.c_str());
}

void SelectionChanged(HWND list, HWND other)
{
    // An edit of the tag left behind is stored first. Its removal moves the
    // tags below it, and the list's selection with them: the selection is
    // read afterwards.
    FinishEdit(EditLeftBy::SelectionChange);
    if (TakeSelectionAsCurrentTag(list) == LIT_NONE)
        return;
    if (Selection.LeftButtonHeld == 1 && DesignatesTag(Selection.DragSourceIndex) &&
        TagStore.CurrentTag != Selection.DragSourceIndex) {
        DragStep(list);
        return;
    }
    WinSendMsg(other, LM_SELECTITEM, MPFROMSHORT(TagStore.CurrentTag), MPFROMLONG(TRUE));
    const bool titleList = list == TagStore.TitleList;
    ShowInEntry(list, titleList ? ChildWindows.TitleEntry : ChildWindows.UrlEntry, titleList ? TitleBuffer : UrlBuffer);
    ShowInEntry(other, titleList ? ChildWindows.UrlEntry : ChildWindows.TitleEntry, titleList ? UrlBuffer : TitleBuffer);
}

void CopyTopIndex(HWND from, HWND to)
{
    const SHORT top = SHORT1FROMMR(WinSendMsg(from, LM_QUERYTOPINDEX, 0, 0));
    if (top == Selection.LastSyncedTop)
        return;
    WinSendMsg(to, LM_SETTOPINDEX, MPFROMSHORT(top), 0);
    Selection.LastSyncedTop = top;
}

}  // namespace

void ListNotification(USHORT id, USHORT code)
{
    const bool titleList = id == kTitleListId;
    const HWND list = titleList ? TagStore.TitleList : TagStore.UrlList;
    const HWND other = titleList ? TagStore.UrlList : TagStore.TitleList;
    USHORT& focused = titleList ? Selection.TitleListFocused : Selection.UrlListFocused;
    switch (code) {
    case LN_SELECT:
        SelectionChanged(list, other);
        return;
    case LN_SETFOCUS:
        focused = 1;
        return;
    case LN_KILLFOCUS:
        focused = 0;
        return;
    default:
        return;
    }
}

namespace {

// The drag's step, if it moved a tag, ends with the button's release.
void EndDragStep()
{
    if (Selection.DragStepOpen == 0)
        return;
    Selection.DragStepOpen = 0;
    EndTagStep();
}

}  // namespace

void LeftButtonDown()
{
    // A release the window never saw ended the drag before this press.
    EndDragStep();
    Selection.LeftButtonHeld = 1;
    Selection.DragSourceIndex = SHORT1FROMMR(WinSendMsg(TagStore.TitleList, LM_QUERYSELECTION, 0, 0));
}

void LeftButtonUp()
{
    Selection.LeftButtonHeld = 0;
    Split.SplitDragArmed = 0;
    EndDragStep();
    CheckChanges();
}

void ScrollTagDrag()
{
    if (Selection.LeftButtonHeld != 1)
        return;
    WinSendMsg(TagStore.TitleList, LM_DRAGSCROLL, 0, 0);
    WinSendMsg(TagStore.UrlList, LM_DRAGSCROLL, 0, 0);
}

void SyncListScroll()
{
    if (Selection.TitleListFocused == 1)
        CopyTopIndex(TagStore.TitleList, TagStore.UrlList);
    else if (Selection.UrlListFocused == 1)
        CopyTopIndex(TagStore.UrlList, TagStore.TitleList);
}
