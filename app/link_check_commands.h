// Link health: Check Links and what follows from its answers.
#pragma once

#include "platform/pm_types.h"

void CheckLinksCommand();
void NextProblemLinkCommand();
void UpdateMovedLinksCommand();
void DeleteDeadLinksCommand();

// WM_LINKSCHECKED: answers arrived; finished once the check has ended.
void LinkAnswersArrived(bool finished);
// Esc while a check runs and no tag is being edited stops the check.
bool LinkCheckEscKey(MPARAM mp1, MPARAM mp2);
// The list asks for the mark of one of its rows (WM_QUERYITEMMARK).
MRESULT LinkMarkOfRow(MPARAM mp1, MPARAM mp2);
// Stops a running check, as the window closes.
void StopLinkCheckForGood();
