// Undo and Redo of the changes of the tags. What the user does to the tags
// in one go (a command, a drag from press to release, an edit stored, a
// drop of links) is one step: it runs between BeginTagStep and EndTagStep,
// and the store's operations note in the open step what they did. Undo
// plays the last step backwards, Redo the last step undone forwards again;
// a new step drops the steps undone.
//
// A step holds only what the lists are not showing: a removed tag's texts,
// a changed tag's other texts, the other order of a sort. Playing it either
// way swaps those with what the lists hold, so a step costs about what it
// changed.
//
// A change of the tags outside any step (a load) leaves nothing to undo:
// the steps would fit tags that are gone.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/pm_constants.h"
#include "platform/pm_types.h"

enum class StepKind : BYTE {
    MoveUp,
    MoveDown,
    MoveToTop,
    MoveToBottom,
    Drag,
    AddTag,
    DeleteTag,
    EditTag,
    Sort,
    UndoSort,
    DropLinks,
    Import,
    CutTag,
    PasteLinks,
    UpdateMovedLinks,
    DeleteDeadLinks,
    DeleteDuplicates,
};

// What the Undo and Redo items call the step: "Delete Tag", "Sort", ...
const char* StepName(StepKind kind);

// The selection before a step, read from the title list when the step
// begins unless the caller knows better.
inline constexpr SHORT kSelectionOfTheList = -2;

// Opens a step; steps opened inside it are part of it. An edit or removal
// of the tag that the last step added (selectedBefore), with nothing in
// between, goes into that step: Add with its typed texts is one step, and
// an Add whose empty tag goes again is none.
void BeginTagStep(StepKind kind, SHORT selectedBefore = kSelectionOfTheList);
// Closes the step opened last; the outermost keeps what it noted as a step,
// unless it changed nothing.
void EndTagStep();

bool CanUndoTagStep();
bool CanRedoTagStep();
// The step Undo or Redo would play; only while there is one.
StepKind StepToUndo();
StepKind StepToRedo();

struct StepPlayed {
    bool played = false;
    // The tag selected before the step (after an undo) or after it (after a
    // redo), or LIT_NONE; for the caller to select and show.
    SHORT selected = LIT_NONE;
    // The step added, removed or gave new texts to tags, or sorted them.
    bool tagsReplaced = false;
};
// Plays the last step backwards, or the last step undone forwards. Nothing
// is played when there is none, or when the tags changed since behind the
// history's back: then the history is forgotten.
StepPlayed UndoTagStep();
StepPlayed RedoTagStep();

// Forgets every step, done and undone.
void ClearTagHistory();
// The memory the steps hold, in bytes.
std::size_t TagHistoryBytes();
// The most memory the steps may hold: the oldest steps go first.
inline constexpr std::size_t kTagHistoryBudget = 64u * 1024 * 1024;

// For the store's operations. Before a change: true when the open step is
// to note it. A change outside any step, while no step is played, forgets
// the history.
bool HistoryNotesChange();
// After the change, what it was: tag place came in; tag index with these
// texts went; tag index had these texts (only the title, only the URL or
// both changed); the tag at from went to place; the tags were replaced, and
// image (document/tag_image.h, taken over) holds them as they were.
void NoteInsertedTag(SHORT place);
void NoteRemovedTag(SHORT index, std::string_view title, std::string_view url);
enum class TextsChanged : BYTE { Title = 1, Url = 2, Both = 3 };
void NoteChangedTag(SHORT index, TextsChanged which, std::string_view oldTitle, std::string_view oldUrl);
void NoteMovedTag(SHORT from, SHORT place);
void NoteReplacedTags(BYTE* image);
