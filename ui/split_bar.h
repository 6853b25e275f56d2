// The split bar: the gap between the two lists, which the user drags with
// the left button to share the width between them.
#pragma once

#include "platform/pm_types.h"

struct SplitRecord {
    // The gap's place relative to the middle of the frame, and the frame
    // width that offset was taken at (0: not yet known).
    SHORT SplitOffset = 0;
    SHORT SplitReferenceWidth = 0;
    // 1 while the pointer is over the gap, and through a drag.
    USHORT SplitDragArmed = 0;
};

inline SplitRecord Split;

// The client's WM_HITTEST, and its left press: shows the sizing pointer over
// the gap and arms a drag; elsewhere a drag stays armed only while the left
// button is held (buttonHeld). Always answers HT_NORMAL.
MRESULT SplitBarHitTest(USHORT x, USHORT y, bool buttonHeld);
// On the 50 ms tick during a drag: the gap follows the pointer.
void TrackSplitDrag();
// On the release of the left button: a drag ends and leaves the offset
// where the gap stands.
void EndSplitDrag();
