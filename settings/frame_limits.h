// Where the frame may open: a stored size and position brought inside the
// part of the desktop that windows may use, and a split bar that still
// falls inside its window. Plain arithmetic, no windows.
#pragma once

#include "platform/pm_types.h"

struct FrameGeometry {
    LONG x = 0, y = 0, cx = 0, cy = 0;
};

// The smallest frame a start opens: as narrow as the layout lets the frame
// become, and high enough for the menu, the toolbar, the entry fields, a
// few lines of both lists and the status line.
inline constexpr LONG kSmallestFrameWidth = 320;
inline constexpr LONG kSmallestFrameHeight = 200;

// The frame made to fit area (desktop coordinates, origin bottom-left): its
// size no smaller than the smallest frame and no larger than the area, then
// its position moved so that the whole frame lies inside the area. The
// window manager's decoration around the frame (margins: left in xLeft,
// bottom in yBottom, right in xRight, the title bar in yTop) must fit in the
// area as well. An empty area (no screen to measure) leaves the position
// alone and applies only the smallest size.
FrameGeometry FitFrameToArea(FrameGeometry frame, const RECTL& area, const RECTL& margins = {});

// Whether the split bar, offset from the middle of a frame referenceWidth
// wide, lies inside that frame. A reference width of 0 means the offset
// was never scaled: it is measured against frameWidth instead.
bool IsSplitInsideFrame(SHORT offset, SHORT referenceWidth, LONG frameWidth);
