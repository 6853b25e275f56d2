// The Properties and About dialogs, and the help index.
#pragma once

#include "platform/pm_types.h"

MRESULT PropertiesDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT AboutDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

void PropertiesCommand();
void ProductInformationCommand();
void HelpIndexCommand();
