// The main window's entry fields and status fields. The two lists belong to
// the tag store.
#pragma once

#include "platform/pm_types.h"

struct ChildWindowsRecord {
    HWND TitleEntry = NULLHANDLE;
    HWND UrlEntry = NULLHANDLE;
    HWND TagCounterField = NULLHANDLE;
    HWND ChangeStateField = NULLHANDLE;
    HWND MessageLine = NULLHANDLE;
};

inline ChildWindowsRecord ChildWindows;
