// Save, with its questions, the check for a change made outside and the
// backup copy, and Save as; what the user is told when a save fails.
#pragma once

#include <string>

#include "document/save.h"
#include "platform/pm_types.h"

void SaveCommand();
void SaveAsCommand();

// The window's answers to a save's questions: it asks the user each one.
const SaveAnswers& WindowSaveAnswers();

// Tells the user, in a message box owned by owner, what a failed save came
// to; nothing for a save that wrote the file or that the user stopped.
// True when the file holds the tags.
bool TellWriteResult(HWND owner, WriteResult result);
