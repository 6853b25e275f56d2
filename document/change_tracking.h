// Whether the tags differ from the file as last loaded or written. The state
// is computed from the content each time: an edit undone by hand brings the
// indicator back to "No Changes".
#pragma once

#include "platform/pm_types.h"

inline constexpr USHORT kNoChanges = 0;
inline constexpr USHORT kChanged = 1;
inline constexpr USHORT kMemError = 2;

struct ChangeTrackerRecord {
    // The tags as last loaded or written, a packed image (document/tag_image.h);
    // absent before the first load or write and after a failed allocation.
    // An image of no tags has no block.
    BYTE* ChangeBaseline = nullptr;
    bool BaselinePresent = false;
    SHORT BaselineCount = 0;
    // The lists' content versions when the baseline was taken: while both
    // are unchanged the tags are the baseline's, and no comparison is due.
    ULONG TitleVersion = 0;
    ULONG UrlVersion = 0;
    USHORT ChangeState = kNoChanges;
};

inline ChangeTrackerRecord ChangeTracker;

// Replaces the baseline by an image of the current tags.
void TakeBaseline();
// Compares the tags with the baseline and shows the outcome.
void CheckChanges();
// Stores the state and has it shown.
void SetChangeState(USHORT state);

// What shows the state to the user; the program names it at start-up.
// Without one the state is only stored.
using ChangeStateShower = void (*)(USHORT state);
void ShowChangeStateWith(ChangeStateShower show);
// The text of a state: "No Changes", "Changed" or "Mem Error".
const char* ChangeStateText(USHORT state);
// Releases the baseline's block, if any.
void ReleaseChangeBaseline();
