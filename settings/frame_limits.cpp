#include "settings/frame_limits.h"

#include <algorithm>

namespace {

// The size between the smallest frame and the room there is; the room wins
// on a screen smaller than the smallest frame.
LONG FitLength(LONG length, LONG smallest, LONG room)
{
    if (room <= 0)
        return std::max(length, smallest);
    return std::clamp(length, std::min(smallest, room), room);
}

// A start from low to high - length, for a length no larger than the room.
LONG FitStart(LONG start, LONG length, LONG low, LONG high)
{
    return std::clamp(start, low, std::max(low, high - length));
}

}  // namespace

FrameGeometry FitFrameToArea(FrameGeometry frame, const RECTL& area)
{
    const LONG width = area.xRight - area.xLeft;
    const LONG height = area.yTop - area.yBottom;
    frame.cx = FitLength(frame.cx, kSmallestFrameWidth, width);
    frame.cy = FitLength(frame.cy, kSmallestFrameHeight, height);
    if (width <= 0 || height <= 0)
        return frame;
    frame.x = FitStart(frame.x, frame.cx, area.xLeft, area.xRight);
    frame.y = FitStart(frame.y, frame.cy, area.yBottom, area.yTop);
    return frame;
}

bool IsSplitInsideFrame(SHORT offset, SHORT referenceWidth, LONG frameWidth)
{
    const LONG width = referenceWidth != 0 ? referenceWidth : frameWidth;
    if (width <= 0)
        return false;
    const LONG gap = width / 2 + offset;
    return 0 < gap && gap < width;
}
