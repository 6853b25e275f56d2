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
    // Moving the gap by the keyboard: 1 meanwhile; the offset to go back to
    // on Esc; the window that had the focus; the Enter or Esc pressed, which
    // acts on its release.
    USHORT SplitKeysActive = 0;
    SHORT SplitKeysStartOffset = 0;
    HWND SplitKeysFocus = NULLHANDLE;
    USHORT SplitKeysEnding = 0;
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

// The Move Split Bar command: the keyboard moves the gap, with no pointer.
// Left and Right move it, Enter keeps it where it stands and Esc puts it
// back; then the focus goes back where it was.
void BeginSplitKeys();
// The client's WM_CHAR while the gap is moved by the keyboard: true when the
// key was the split bar's (every key is, meanwhile).
bool SplitKey(MPARAM mp1, MPARAM mp2);
