// The pop-up menu of the two lists, and the lists' subclass procedure that
// opens it and passes its commands on to the main window.
#pragma once

#include "platform/pm_types.h"

struct ListPopupRecord {
    // Where the last list pop-up opened, in frame coordinates.
    POINTL PopupPoint;
    // The list class's procedure; both lists share it.
    PFNWP SavedListProc = nullptr;
};

inline ListPopupRecord ListPopup;

MRESULT ListSubclassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
