// Editing a tag in place, the keyboard of the main window and the clipboard
// commands. Typing changes only the entry fields; Enter stores both texts
// into the tag, Esc throws the typing away, and emptying both removes it.
// Selecting another tag, or a command on the tags, stores it as Enter would.
#pragma once

#include "platform/pm_constants.h"
#include "platform/pm_types.h"

struct KeyboardRecord {
    USHORT TitleEntryFocused = 0;
    USHORT UrlEntryFocused = 0;
    // 1 while either entry field has the focus.
    USHORT EditingActive = 0;
    // 1 after a Tab moved the focus: the next Tab message only clears it.
    USHORT TabLatch = 0;
    // 1 after an Enter or Esc acted: the next Enter or Esc only clears it.
    USHORT SwallowNextKey = 0;
    // The entry field class's procedure; both entry fields share it.
    PFNWP SavedEntryProc = nullptr;
    // The tag whose texts the user is changing in the entry fields: from the
    // first change that makes a focused field differ from the tag shown
    // until the edit is stored, thrown away, or goes with its tag. LIT_NONE
    // while no edit is in progress.
    SHORT EditedTag = LIT_NONE;
};

inline KeyboardRecord Keyboard;

inline constexpr const char* kTitleEntryHint = "Hint: to accept changes, press 'ENTER' or 'ESC' to leave.";
inline constexpr const char* kUrlEntryHint = "Hint: to accept changes, press 'ENTER'.";

// Who leaves a tag that has an edit in progress.
enum class EditLeftBy {
    // A list has just selected another tag, which stays the selected one.
    SelectionChange,
    // A command that changes the tags or the selection is about to run.
    Command,
};

// Stores an edit in progress in its tag, as Enter would: both texts, or
// with both fields emptied the removal of the tag. The focus stays where it
// is. After a removal for a command the tag that followed is selected, as
// after Enter. Does nothing while no edit is in progress.
void FinishEdit(EditLeftBy leaver);

// WM_CONTROL from the title entry (10) or the URL entry (11).
void EntryNotification(USHORT id, USHORT code);
// The client's WM_CHAR.
void KeyboardModel(MPARAM mp1, MPARAM mp2);
MRESULT EntryFieldSubclass(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Cut, Copy and Paste: EM_CUT, EM_COPY or EM_PASTE to the focused entry;
// in a focused list they act on the selected tag.
void ClipboardCommand(ULONG message);
