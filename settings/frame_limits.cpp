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

FrameGeometry FitFrameToArea(FrameGeometry frame, const RECTL& area, const RECTL& margins)
{
    if (area.xRight - area.xLeft <= 0 || area.yTop - area.yBottom <= 0) {
        frame.cx = std::max(frame.cx, kSmallestFrameWidth);
        frame.cy = std::max(frame.cy, kSmallestFrameHeight);
        return frame;
    }
    // The frame's own rectangle has the area less the decoration.
    const RECTL room{area.xLeft + margins.xLeft, area.yBottom + margins.yBottom, area.xRight - margins.xRight,
                     area.yTop - margins.yTop};
    frame.cx = FitLength(frame.cx, kSmallestFrameWidth, room.xRight - room.xLeft);
    frame.cy = FitLength(frame.cy, kSmallestFrameHeight, room.yTop - room.yBottom);
    frame.x = FitStart(frame.x, frame.cx, room.xLeft, room.xRight);
    frame.y = FitStart(frame.y, frame.cy, room.yBottom, room.yTop);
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
