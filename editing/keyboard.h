// Editing a tag in place, the keyboard of the main window and the clipboard
// commands. Typing changes only the entry fields; Enter stores both texts
// into the tag, Esc throws the typing away, and emptying both removes it.
#pragma once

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
};

inline KeyboardRecord Keyboard;

inline constexpr const char* kTitleEntryHint = "Hint: to accept changes, press 'ENTER' or 'ESC' to leave.";
inline constexpr const char* kUrlEntryHint = "Hint: to accept changes, press 'ENTER'.";

// WM_CONTROL from the title entry (10) or the URL entry (11).
void EntryNotification(USHORT id, USHORT code);
// The client's WM_CHAR.
void KeyboardModel(MPARAM mp1, MPARAM mp2);
MRESULT EntryFieldSubclass(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Cut, Copy and Paste: EM_CUT, EM_COPY or EM_PASTE to the focused entry.
void ClipboardCommand(ULONG message);
