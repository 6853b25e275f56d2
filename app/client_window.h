// The main window's client: builds the window and routes every message.
#pragma once

#include "platform/pm_types.h"

MRESULT ClientWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Finds the default file (IniPath's name) in the current directory and then
// along ETC; leaves the full path in LoadPath, or leaves it as it was.
void DefaultIniSearch();

// Decides whether the program ends; asks as the settings say.
bool ConfirmClose();
