// Whether the tags differ from the file as last loaded or written. The state
// follows the content: an edit undone by hand brings the indicator back to
// "No Changes". After an edit only the tags it touched are compared again
// (the store notes them, document/tag_store.h); a refill has every tag
// compared.
#pragma once

#include <vector>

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
    USHORT ChangeState = kNoChanges;

    // What the comparisons so far tell without comparing again. Tags before
    // the window [WindowStart, WindowEnd) of today's indexes are counterparts
    // of the baseline's tags at the same index, tags behind it of those Shift
    // places before (Shift: tags now less tags in the baseline); the tags in
    // the window are compared at the next check that finds the counts equal.
    // Differs tells for each baseline tag whether its counterpart differs
    // from it, as far as known; Differing counts the known differences.
    bool Known = false;
    std::vector<BYTE> Differs;
    int Differing = 0;
    int WindowStart = 0;
    int WindowEnd = 0;
    int Shift = 0;
};

inline ChangeTrackerRecord ChangeTracker;

// Replaces the baseline by an image of the current tags.
void TakeBaseline();
// Compares the tags the store touched since the last check with the
// baseline and shows the outcome.
void CheckChanges();
// Compares every tag with the baseline, as CheckChanges would answer,
// without showing anything or using what is known.
USHORT ComparedInFull();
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
