// The main window's client: builds the window and routes every message.
#pragma once

#include "platform/pm_types.h"

MRESULT ClientWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Names the file to load at start-up in LoadPath, as a full path: the file
// named on the command line; else "explore.ini" found in the current
// directory and then along ETC; else "explore.ini" in the current directory,
// which a Save creates.
void DefaultIniSearch();

// Decides whether the program ends; asks as the settings say: the quit
// question first, then the question about unsaved changes.
bool ConfirmClose();
