// Loading a file as the user sees it: the document layer loads, and this
// tells what came of it.
#pragma once

#include <string>

#include "document/document_file.h"
#include "platform/pm_types.h"

// Loads the file named by LoadPath (see LoadQuicklist) and tells the user:
// a message box owned by owner for a missing, refused or sectionless file,
// "Loading " and the file in the message line once the file is taken, and
// WM_QUIT posted to owner when memory runs out. A missing file becomes an
// empty quick list of that name after its message.
LoadOutcome LoadQuicklistAndTell(HWND owner, HWND titleList, HWND urlList, HWND messageLine);

// Tells the user what a load came to, as LoadQuicklistAndTell does, without
// taking a missing file.
void TellLoadReport(HWND owner, const LoadReport& report, HWND messageLine);

// What a load's message box would say, on one line without the leading
// blanks, and naming the file ("path: ...") when the box's text is about
// what the file holds; empty for a file loaded.
std::string LoadReportText(const LoadReport& report);
