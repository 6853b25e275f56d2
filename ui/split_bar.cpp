#include "ui/split_bar.h"

#include "document/tag_store.h"
#include "platform/pm.h"
#include "ui/child_windows.h"
#include "ui/layout.h"
#include "ui/shell_state.h"

namespace {

// The frame's sizing border: the pointer's x in the frame is this much more
// than its x in the client.
constexpr LONG kBorder = 4;

void KeepPointer(POINTL point)
{
    POINTL onScreen{point.x + kBorder, point.y};
    WinMapWindowPoints(ShellState.FrameWindow, HWND_DESKTOP, &onScreen, 1);
    WinSetPointerPos(HWND_DESKTOP, onScreen.x, onScreen.y);
}

}  // namespace

MRESULT SplitBarHitTest(USHORT x, USHORT y, bool buttonHeld)
{
    const LONG middle = GapMiddle(LayoutMetrics.FrameWidth, Split.SplitOffset);
    if (InSplitZone(x, y, middle, CurrentBands())) {
        WinSetPointer(HWND_DESKTOP, ShellState.SizeWePointer);
        Split.SplitDragArmed = 1;
    } else if (!buttonHeld) {
        Split.SplitDragArmed = 0;
    }
    return HT_NORMAL;
}

void TrackSplitDrag()
{
    WinShowWindow(TagStore.TitleList, FALSE);
    WinShowWindow(TagStore.UrlList, FALSE);
    POINTL p;
    WinQueryPointerPos(HWND_DESKTOP, &p);
    p.x -= kBorder;
    WinMapWindowPoints(HWND_DESKTOP, ShellState.FrameWindow, &p, 1);

    // The gap stays between a sixth and five sixths of the width, and the
    // pointer with it, over the height of the lists.
    const LONG width = LayoutMetrics.FrameWidth;
    const GapRange range = SplitGapRange(width);
    const auto clamp = [&p](LONG& value, bool over, LONG bound) {
        if (!over)
            return;
        value = bound;
        KeepPointer(p);
    };
    clamp(p.x, p.x > range.Highest, range.Highest);
    clamp(p.x, p.x < range.Lowest, range.Lowest);
    clamp(p.y, p.y > LayoutMetrics.EntryBottom, LayoutMetrics.EntryBottom);
    clamp(p.y, p.y < LayoutMetrics.ListBottom + 10, LayoutMetrics.ListBottom + 10);

    // The columns are placed as the layout pass will place them for the
    // offset the drag leaves, so that the release moves nothing.
    const LayoutColumns columns = SplitColumns(width, p.x - width / 2, CurrentBands());
    PlaceWindow(TagStore.TitleList, columns.TitleList);
    PlaceWindow(ChildWindows.TitleEntry, columns.TitleEntry);
    PlaceWindow(TagStore.UrlList, columns.UrlList);
    PlaceWindow(ChildWindows.UrlEntry, columns.UrlEntry);
}

void EndSplitDrag()
{
    if (Split.SplitDragArmed != 1)
        return;
    Split.SplitDragArmed = 0;
    RECTL list;
    WinQueryWindowRect(TagStore.TitleList, &list);
    Split.SplitOffset = static_cast<SHORT>(SplitOffsetFor(list.xRight - list.xLeft, LayoutMetrics.FrameWidth));
    RECTL frame;
    WinQueryWindowRect(ShellState.FrameWindow, &frame);
    WinInvalidateRect(ShellState.ClientWindow, &frame, TRUE);
    WinShowWindow(TagStore.TitleList, TRUE);
    WinShowWindow(TagStore.UrlList, TRUE);
}
