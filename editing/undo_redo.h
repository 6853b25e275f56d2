// Undo and Redo: of the typing in an entry field while one has the focus,
// of the last change of the tags otherwise. The items of the Edit menu and
// the list pop-up name what they would undo or redo.
#pragma once

#include "platform/pm_types.h"

void UndoCommand();
void RedoCommand();

// The Undo and Redo items of the action bar name what they would do now,
// and are enabled only when there is something.
void ShowUndoRedoItems();

// Whether Undo and Redo act on the typing of an entry field.
bool UndoActsOnTyping();

// Selects tag index in both lists and shows it in the entry fields; with
// LIT_NONE (or an index past the tags) nothing is selected and the fields
// are empty.
void ShowTag(SHORT index);
