// Find and Find Next: select the next tag whose title or URL holds a text,
// letter case ignored.
#pragma once

#include <string>

#include "platform/pm_types.h"

struct FindRecord {
    // At most 59 bytes; changed only when the dialog is closed with Find.
    std::string FindText;
    USHORT FindInTitle = 1;
    USHORT FindInUrl = 0;
};

inline FindRecord FindState;

inline constexpr LONG kFindTextLimit = 60;

MRESULT FindDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Searches from CurrentTag and leaves the hit (or LIT_NONE) in CurrentTag.
void SearchTags();

void FindCommand();
void FindNextCommand();
