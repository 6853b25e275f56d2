// After a save in place was interrupted (the program or the machine stopped
// in the middle of it), the file may be a mix of two versions, and a copy of
// its previous version is kept beside it. The window tells the user when it
// meets such a file, and offers the previous version back.
#pragma once

#include <string>

#include "platform/pm_types.h"

// Before the file at path is loaded: when an interrupted save left its
// previous version, asks (in a message box owned by owner) whether to take
// it back, and does so on Yes. No leaves the file and the copy as they are.
void OfferPreviousVersion(HWND owner, const std::string& path);

// Before the file is saved over while the copy of its previous version is
// still there: true on Yes (No is the default answer).
bool MaySaveOverInterruptedSave(const std::string& copy);
