// Whether the tags differ from the file as last loaded or written. The state
// is computed from the content each time: an edit undone by hand brings the
// indicator back to "No Changes".
#pragma once

#include "platform/pm_types.h"

// A packed image of tags: one 512-byte record a tag, the title in the first
// 256 bytes and the URL in the second, each zero-padded.
inline constexpr ULONG kTagRecordSize = 512;
inline constexpr ULONG kUrlOffset = 256;

inline constexpr USHORT kNoChanges = 0;
inline constexpr USHORT kChanged = 1;
inline constexpr USHORT kMemError = 2;

struct ChangeTrackerRecord {
    // The tags as last loaded or written; absent before the first load or
    // write and after a failed allocation. An image of no tags has no block.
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
// Stores the state and shows its text in the change state field.
void SetChangeState(USHORT state);
// Releases the baseline's block, if any.
void ReleaseChangeBaseline();

// Copies the tags of the store into a zero-filled image of TagCount records.
void FillTagImage(BYTE* image);
