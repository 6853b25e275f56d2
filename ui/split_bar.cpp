#include "ui/split_bar.h"

#include "document/tag_store.h"
#include "platform/pm.h"
#include "ui/child_windows.h"
#include "ui/layout.h"
#include "ui/shell_state.h"

namespace {

constexpr ULONG kPlace = SWP_SIZE | SWP_MOVE | SWP_SHOW;

// The frame's sizing border: the pointer's x in the frame is this much more
// than its x in the client.
constexpr LONG kBorder = 4;

LONG GapMiddle()
{
    return LayoutMetrics.FrameWidth / 2 + Split.SplitOffset;
}

void KeepPointer(POINTL point)
{
    POINTL onScreen{point.x + kBorder, point.y};
    WinMapWindowPoints(ShellState.FrameWindow, HWND_DESKTOP, &onScreen, 1);
    WinSetPointerPos(HWND_DESKTOP, onScreen.x, onScreen.y);
}

}  // namespace

MRESULT SplitBarHitTest(USHORT x, USHORT y, bool buttonHeld)
{
    const LONG middle = GapMiddle();
    const bool inside = middle - 3 < x && x < middle + 3 && LayoutMetrics.ListBottom < y &&
                        y < LayoutMetrics.EntryBottom;
    if (inside) {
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
    const LONG sixth = LayoutMetrics.FrameWidth / 6;
    const auto clamp = [&p](LONG& value, bool over, LONG bound) {
        if (!over)
            return;
        value = bound;
        KeepPointer(p);
    };
    clamp(p.x, p.x > 5 * sixth, 5 * sixth);
    clamp(p.x, p.x < sixth, sixth);
    clamp(p.y, p.y > LayoutMetrics.EntryBottom, LayoutMetrics.EntryBottom);
    clamp(p.y, p.y < LayoutMetrics.ListBottom + 10, LayoutMetrics.ListBottom + 10);

    const LONG width = LayoutMetrics.FrameWidth;
    WinSetWindowPos(TagStore.TitleList, HWND_TOP, 0, LayoutMetrics.ListBottom, std::max<LONG>(p.x - 2, 0),
                    LayoutMetrics.ListHeight, kPlace);
    WinSetWindowPos(ChildWindows.TitleEntry, HWND_TOP, 3, LayoutMetrics.EntryBottom, std::max<LONG>(p.x - 6, 0),
                    LayoutMetrics.EntryHeight, kPlace);
    WinSetWindowPos(TagStore.UrlList, HWND_TOP, p.x + 2, LayoutMetrics.ListBottom, std::max<LONG>(width - 12 - p.x, 0),
                    LayoutMetrics.ListHeight, kPlace);
    WinSetWindowPos(ChildWindows.UrlEntry, HWND_TOP, p.x + 3, LayoutMetrics.EntryBottom,
                    std::max<LONG>(width - 14 - p.x, 0), LayoutMetrics.EntryHeight, kPlace);
}

void EndSplitDrag()
{
    if (Split.SplitDragArmed != 1)
        return;
    Split.SplitDragArmed = 0;
    RECTL list;
    WinQueryWindowRect(TagStore.TitleList, &list);
    Split.SplitOffset = static_cast<SHORT>(list.xRight - list.xLeft + 2 - LayoutMetrics.FrameWidth / 2);
    RECTL frame;
    WinQueryWindowRect(ShellState.FrameWindow, &frame);
    WinInvalidateRect(ShellState.ClientWindow, &frame, TRUE);
    WinShowWindow(TagStore.TitleList, TRUE);
    WinShowWindow(TagStore.UrlList, TRUE);
}
