#include "editing/undo_redo.h"

#include <string>

#include "document/tag_history.h"
#include "document/tag_store.h"
#include "editing/keyboard.h"
#include "editing/sort.h"
#include "platform/pm.h"
#include "resources/menus.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/menu_items.h"
#include "ui/shell_state.h"

namespace {

HWND FocusedEntry()
{
    if (Keyboard.TitleEntryFocused == 1)
        return ChildWindows.TitleEntry;
    if (Keyboard.UrlEntryFocused == 1)
        return ChildWindows.UrlEntry;
    return NULLHANDLE;
}

USHORT TypingUndoFlags()
{
    const HWND entry = FocusedEntry();
    return entry == NULLHANDLE ? 0 : static_cast<USHORT>(WinSendMsg(entry, EM_QUERYUNDO, 0, 0));
}

void ShowPlayed(const StepPlayed& step)
{
    if (!step.played)
        return;
    // A step that added, removed, changed or sorted tags leaves tags that
    // are not the ones the sort backup holds; moves leave them.
    if (step.tagsReplaced)
        DropUndoSort();
    ShowTag(step.selected);
}

std::string ItemText(const char* verb, const char* what, const char* keys)
{
    std::string text = verb;
    if (what != nullptr) {
        text += ' ';
        text += what;
    }
    text += '\t';
    text += keys;
    return text;
}

void ShowItem(USHORT id, const std::string& text, bool enabled)
{
    WinSendMsg(ShellState.MenuBarWindow, MM_SETITEMTEXT, MPFROM2SHORT(static_cast<SHORT>(id), TRUE),
               MPFROMP(text.c_str()));
    EnableMenuItem(ShellState.MenuBarWindow, id, enabled);
}

}  // namespace

// Selects tag index in both lists and shows it in the entry fields; with
// LIT_NONE (or an index past the tags) nothing is selected and the fields
// are empty. The lists tell of a new selection themselves; the fields are
// filled here as well, for a tag that stayed selected with new texts.
void ShowTag(SHORT index)
{
    if (!DesignatesTag(index)) {
        WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMLONG(FALSE));
        WinSendMsg(TagStore.UrlList, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMLONG(FALSE));
        SetCurrentTag(LIT_NONE);
        WinSetWindowText(ChildWindows.TitleEntry, "");
        WinSetWindowText(ChildWindows.UrlEntry, "");
        return;
    }
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(index), MPFROMLONG(TRUE));
    WinSendMsg(TagStore.UrlList, LM_SELECTITEM, MPFROMSHORT(index), MPFROMLONG(TRUE));
    SetCurrentTag(index);
    ReadTag(index);
    WinSetWindowText(ChildWindows.TitleEntry, TitleBuffer.c_str());
    WinSetWindowText(ChildWindows.UrlEntry, UrlBuffer.c_str());
}

bool UndoActsOnTyping()
{
    return FocusedEntry() != NULLHANDLE;
}

void UndoCommand()
{
    if (UndoActsOnTyping()) {
        WinSendMsg(FocusedEntry(), EM_UNDO, 0, 0);
        return;
    }
    ShowPlayed(UndoTagStep());
}

void RedoCommand()
{
    if (UndoActsOnTyping()) {
        WinSendMsg(FocusedEntry(), EM_REDO, 0, 0);
        return;
    }
    ShowPlayed(RedoTagStep());
}

void ShowUndoRedoItems()
{
    if (ShellState.MenuBarWindow == NULLHANDLE)
        return;
    if (UndoActsOnTyping()) {
        const USHORT flags = TypingUndoFlags();
        ShowItem(cmd::Undo, ItemText(kUndoVerb, kTypingName, kUndoKeys), (flags & EUF_UNDO) != 0);
        ShowItem(cmd::Redo, ItemText(kRedoVerb, kTypingName, kRedoKeys), (flags & EUF_REDO) != 0);
        return;
    }
    const bool undo = CanUndoTagStep();
    const bool redo = CanRedoTagStep();
    ShowItem(cmd::Undo, ItemText(kUndoVerb, undo ? StepName(StepToUndo()) : nullptr, kUndoKeys), undo);
    ShowItem(cmd::Redo, ItemText(kRedoVerb, redo ? StepName(StepToRedo()) : nullptr, kRedoKeys), redo);
}
