// Keeps the two lists acting as one: a selection in either list selects the
// same tag in the other, shows it in the entry fields and in the counter,
// after storing an edit of the tag it leaves.
// Also the drag of tags with the left button, and the lists' common scroll.
#pragma once

#include "platform/pm_types.h"

struct SelectionRecord {
    // 1 from a left-button press at the main window until its release.
    USHORT LeftButtonHeld = 0;
    // The tag being dragged: where it was pressed, then where it moved to.
    SHORT DragSourceIndex = 0;
    // 1 from the first move of a drag until the release: the drag's undo
    // step is open.
    USHORT DragStepOpen = 0;
    USHORT TitleListFocused = 0;
    USHORT UrlListFocused = 0;
    // The top index last copied from the focused list to the other.
    SHORT LastSyncedTop = 0;
};

inline SelectionRecord Selection;

// WM_CONTROL from the title list (2) or the URL list (3).
void ListNotification(USHORT id, USHORT code);
// The left button at the main window (also over a list).
void LeftButtonDown();
void LeftButtonUp();
// On the 50 ms tick while the left button is held: a list whose pointer is
// past its top or bottom edge scrolls one row, and a dragged tag with it.
void ScrollTagDrag();
// On the 50 ms tick: the list without the focus follows the other's scroll.
void SyncListScroll();
