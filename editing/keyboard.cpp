#include "editing/keyboard.h"

#include <string>

#include "document/change_tracking.h"
#include "document/disk_stamp.h"
#include "document/tag_history.h"
#include "document/tag_store.h"
#include "editing/selection.h"
#include "editing/sort.h"
#include "editing/tag_clipboard.h"
#include "platform/pm.h"
#include "settings/settings.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/menu_items.h"
#include "ui/shell_state.h"
#include "ui/status_fields.h"
#include "ui/toolbar.h"

namespace {

constexpr USHORT kTitleEntryId = 10;
constexpr int kAddButton = 6;
constexpr int kDeleteButton = 7;

// The Home key, posted to an entry field: the cursor goes to the start.
constexpr MPARAM kHomeKeyFlags = 0x60010002;
constexpr MPARAM kHomeKey = 0x00140000;

bool ListFocused()
{
    return Selection.TitleListFocused == 1 || Selection.UrlListFocused == 1;
}

void Focus(HWND hwnd)
{
    WinSetFocus(HWND_DESKTOP, hwnd);
}

void ReadEntries()
{
    ReadEntryText(ChildWindows.TitleEntry, TitleBuffer);
    ReadEntryText(ChildWindows.UrlEntry, UrlBuffer);
}

void Tab()
{
    if (Keyboard.TabLatch == 1) {
        Keyboard.TabLatch = 0;
        return;
    }
    Keyboard.TabLatch = 1;
    if (Keyboard.TitleEntryFocused == 1) {
        Focus(ChildWindows.UrlEntry);
        WinPostMsg(ChildWindows.UrlEntry, WM_CHAR, kHomeKeyFlags, kHomeKey);
    } else if (Keyboard.UrlEntryFocused == 1) {
        Focus(ChildWindows.TitleEntry);
    } else if (Selection.TitleListFocused == 1) {
        Focus(TagStore.UrlList);
    } else if (Selection.UrlListFocused == 1) {
        Focus(TagStore.TitleList);
    } else {
        Keyboard.TabLatch = 0;
    }
}

// Each test sees the focus the test before it left.
void Backtab()
{
    if (Keyboard.TitleEntryFocused == 1)
        Focus(ChildWindows.UrlEntry);
    if (Keyboard.UrlEntryFocused == 1)
        Focus(ChildWindows.TitleEntry);
    if (Selection.TitleListFocused == 1)
        Focus(TagStore.UrlList);
    if (Selection.UrlListFocused == 1)
        Focus(TagStore.TitleList);
}

// True when the entry fields show other texts than tag index holds. Leaves
// the fields' texts in TitleBuffer and UrlBuffer.
bool EntriesDifferFromTag(SHORT index)
{
    ReadEntries();
    return TitleBuffer != TagTitle(index) || UrlBuffer != TagUrl(index);
}

// The edit in progress is stored, thrown away or gone with its tag. A change
// of the file that waited for it is looked at again once the message at
// hand is done: it is loaded when the window has nothing of its own left.
void EndEdit()
{
    Keyboard.EditedTag = LIT_NONE;
    if (DiskStamp.ReloadWaits)
        WinPostMsg(ShellState.ClientWindow, WM_FILECHANGED, 0, 0);
}

// Removes tag index, whose entry fields were both emptied. A drag of it
// ends there; a dragged tag below it moves up a place.
void RemoveEditedTag(SHORT index)
{
    RemoveTag(index);
    if (Selection.DragSourceIndex == index)
        Selection.DragSourceIndex = LIT_NONE;
    else if (Selection.DragSourceIndex > index)
        --Selection.DragSourceIndex;
    DropUndoSort();
}

// Enter or Esc with both entry fields empty: the tag goes.
void RemoveEmptiedTag()
{
    EndEdit();
    if (DesignatesTag(TagStore.CurrentTag)) {
        BeginTagStep(StepKind::DeleteTag, TagStore.CurrentTag);
        RemoveTag(TagStore.CurrentTag);
        WinSendMsg(TagStore.UrlList, LM_SELECTITEM, MPFROMSHORT(TagStore.CurrentTag), MPFROMLONG(TRUE));
        EndTagStep();
        Keyboard.SwallowNextKey = 1;
        DropUndoSort();
        CheckChanges();
    } else {
        Keyboard.SwallowNextKey = 1;
    }
    Focus(TagStore.TitleList);
}

// Enter with both texts: the entry fields' texts go into the tag, the
// field the user is in first.
void Commit(bool titleFirst)
{
    EndEdit();
    if (DesignatesTag(TagStore.CurrentTag)) {
        const SHORT tag = TagStore.CurrentTag;
        if (EntriesDifferFromTag(tag))
            DropUndoSort();
        const auto storeTitle = [tag] {
            ReadEntryText(ChildWindows.TitleEntry, TitleBuffer);
            ChangeTagTitle(tag, TitleBuffer.c_str());
        };
        const auto storeUrl = [tag] {
            ReadEntryText(ChildWindows.UrlEntry, UrlBuffer);
            ChangeTagUrl(tag, UrlBuffer.c_str());
        };
        BeginTagStep(StepKind::EditTag, tag);
        if (titleFirst) {
            storeTitle();
            storeUrl();
        } else {
            storeUrl();
            storeTitle();
        }
        EndTagStep();
    }
    Keyboard.SwallowNextKey = 1;
    CheckChanges();
    Focus(TagStore.TitleList);
}

void Enter()
{
    if (Keyboard.SwallowNextKey == 1) {
        Keyboard.SwallowNextKey = 0;
        return;
    }
    if (ListFocused()) {
        Keyboard.SwallowNextKey = 1;
        Focus(ChildWindows.TitleEntry);
        WinPostMsg(ChildWindows.TitleEntry, WM_CHAR, kHomeKeyFlags, kHomeKey);
        return;
    }
    if (Keyboard.TitleEntryFocused == 1) {
        ReadEntries();
        const bool title = !TitleBuffer.empty();
        const bool url = !UrlBuffer.empty();
        if (title && !url) {
            Keyboard.SwallowNextKey = 1;
            Focus(ChildWindows.UrlEntry);
        } else if (!title && !url) {
            RemoveEmptiedTag();
        } else if (title && url) {
            Commit(true);
        } else {
            Keyboard.SwallowNextKey = 0;
        }
        return;
    }
    if (Keyboard.UrlEntryFocused == 1) {
        ReadEntries();
        const bool title = !TitleBuffer.empty();
        const bool url = !UrlBuffer.empty();
        if (!title && url) {
            Focus(ChildWindows.TitleEntry);
            Keyboard.SwallowNextKey = 1;
        } else if (!title && !url) {
            RemoveEmptiedTag();
        } else if (title && url) {
            Commit(false);
        } else {
            Keyboard.SwallowNextKey = 0;
        }
        return;
    }
    Keyboard.SwallowNextKey = 0;
}

void Esc()
{
    if (Keyboard.SwallowNextKey == 1) {
        Keyboard.SwallowNextKey = 0;
        return;
    }
    if (Keyboard.TitleEntryFocused != 1 && Keyboard.UrlEntryFocused != 1) {
        Keyboard.SwallowNextKey = 0;
        return;
    }
    ReadEntries();
    if (TitleBuffer.empty() && UrlBuffer.empty()) {
        RemoveEmptiedTag();
        return;
    }
    // Discard: the tag's own texts come back into the fields.
    EndEdit();
    if (DesignatesTag(TagStore.CurrentTag)) {
        ReadTag(TagStore.CurrentTag);
        WinSetWindowText(ChildWindows.TitleEntry, TitleBuffer.c_str());
        WinSetWindowText(ChildWindows.UrlEntry, UrlBuffer.c_str());
    }
    Keyboard.SwallowNextKey = 1;
    Focus(TagStore.TitleList);
}

void PressToolbarButton(int index)
{
    WinSendMsg(Toolbar.ToolbarButtons[index], BM_CLICK, MPFROMLONG(TRUE), 0);
}

// A change the user makes in a focused entry field begins an edit of the
// tag shown, once the field differs from it. The program's own filling of
// the fields shows a tag's texts and begins none.
void EntryChanged(bool title)
{
    if (Keyboard.EditedTag != LIT_NONE || Keyboard.EditingActive != 1 || !DesignatesTag(TagStore.CurrentTag))
        return;
    std::string text;
    ReadEntryText(title ? ChildWindows.TitleEntry : ChildWindows.UrlEntry, text);
    if (text != (title ? TagTitle(TagStore.CurrentTag) : TagUrl(TagStore.CurrentTag)))
        Keyboard.EditedTag = TagStore.CurrentTag;
}

void OpenEditPopup(HWND entry)
{
    OpenPopupAtPointer(entry, WinLoadMenu(ShellState.FrameWindow, 0, kEditPopupMenu));
}

}  // namespace

void FinishEdit(EditLeftBy leaver)
{
    const SHORT tag = Keyboard.EditedTag;
    if (tag == LIT_NONE)
        return;
    EndEdit();
    if (!DesignatesTag(tag) || !EntriesDifferFromTag(tag))
        return;
    if (!TitleBuffer.empty() || !UrlBuffer.empty()) {
        BeginTagStep(StepKind::EditTag, tag);
        ChangeTag(tag, TitleBuffer.c_str(), UrlBuffer.c_str());
        EndTagStep();
        DropUndoSort();
        CheckChanges();
        return;
    }
    BeginTagStep(StepKind::DeleteTag, tag);
    RemoveEditedTag(tag);
    // The list that selected another tag has moved its selection along
    // with the tags; otherwise the selected tag went, and the one that
    // followed it takes its place.
    if (leaver == EditLeftBy::Command)
        WinSendMsg(TagStore.UrlList, LM_SELECTITEM, MPFROMSHORT(tag), MPFROMLONG(TRUE));
    EndTagStep();
    RefreshTagCounter();
    CheckChanges();
}

void EntryNotification(USHORT id, USHORT code)
{
    const bool title = id == kTitleEntryId;
    USHORT& focused = title ? Keyboard.TitleEntryFocused : Keyboard.UrlEntryFocused;
    switch (code) {
    case EN_SETFOCUS:
        WinSetWindowText(ChildWindows.MessageLine, title ? kTitleEntryHint : kUrlEntryHint);
        focused = 1;
        Keyboard.EditingActive = 1;
        return;
    case EN_KILLFOCUS:
        ShowNormalMessage();
        focused = 0;
        Keyboard.EditingActive = 0;
        return;
    case EN_CHANGE:
        EntryChanged(title);
        return;
    default:
        return;
    }
}

void KeyboardModel(MPARAM mp1, MPARAM mp2)
{
    const USHORT flags = USHORT1FROMMP(mp1);
    if ((flags & KC_VIRTUALKEY) == 0)
        return;
    // Insert and Delete act once a press; their release does nothing.
    const bool press = (flags & KC_KEYUP) == 0;
    switch (USHORT2FROMMP(mp2)) {
    case VK_TAB:
        Tab();
        return;
    case VK_BACKTAB:
        Backtab();
        return;
    case VK_NEWLINE:
        Enter();
        return;
    case VK_ESC:
        Esc();
        return;
    case VK_INSERT:
        if (press && ListFocused())
            PressToolbarButton(kAddButton);
        return;
    case VK_DELETE:
        if (press && ListFocused())
            PressToolbarButton(kDeleteButton);
        return;
    default:
        return;
    }
}

MRESULT EntryFieldSubclass(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_COMMAND:
        WinSendMsg(ShellState.FrameWindow, WM_COMMAND, mp1, mp2);
        return 0;
    case WM_BUTTON2CLICK:
        if (Settings.Edit_Popup != 0)
            OpenEditPopup(hwnd);
        return 0;
    case WM_CONTEXTMENU:
        // Asked by the keyboard: at the cursor, which the field gives.
        if (Settings.Edit_Popup != 0)
            OpenPopupAt(hwnd, WinLoadMenu(ShellState.FrameWindow, 0, kEditPopupMenu), mp1);
        return 0;
    default:
        return Keyboard.SavedEntryProc != nullptr ? Keyboard.SavedEntryProc(hwnd, msg, mp1, mp2)
                                                  : WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void ClipboardCommand(ULONG message)
{
    if (Keyboard.TitleEntryFocused == 1)
        WinSendMsg(ChildWindows.TitleEntry, message, 0, 0);
    else if (Keyboard.UrlEntryFocused == 1)
        WinSendMsg(ChildWindows.UrlEntry, message, 0, 0);
    else if (const HWND focus = WinQueryFocus(HWND_DESKTOP); focus == TagStore.TitleList || focus == TagStore.UrlList)
        TagClipboardCommand(message);
}
