#include "ui/split_bar.h"

#include <algorithm>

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

// Each press of Left or Right moves the gap this many pixels.
constexpr LONG kSplitKeyStep = 8;

void MoveGapTo(LONG middle)
{
    const LONG width = LayoutMetrics.FrameWidth;
    const GapRange range = SplitGapRange(width);
    middle = std::clamp(middle, range.Lowest, range.Highest);
    Split.SplitOffset = static_cast<SHORT>(middle - width / 2);
    Split.SplitReferenceWidth = static_cast<SHORT>(width);
    WinSendMsg(ShellState.FrameWindow, WM_SIZE, 0, 0);
}

void EndSplitKeys(bool keep)
{
    if (!keep) {
        Split.SplitOffset = Split.SplitKeysStartOffset;
        WinSendMsg(ShellState.FrameWindow, WM_SIZE, 0, 0);
    }
    Split.SplitKeysActive = 0;
    Split.SplitKeysEnding = 0;
    const HWND back = WinIsWindow(0, Split.SplitKeysFocus) ? Split.SplitKeysFocus : TagStore.TitleList;
    Split.SplitKeysFocus = NULLHANDLE;
    WinSetFocus(HWND_DESKTOP, back);
}

}  // namespace

void BeginSplitKeys()
{
    if (Split.SplitKeysActive == 1)
        return;
    Split.SplitKeysActive = 1;
    Split.SplitKeysEnding = 0;
    Split.SplitKeysStartOffset = Split.SplitOffset;
    Split.SplitKeysFocus = WinQueryFocus(HWND_DESKTOP);
    // The client takes the keys meanwhile.
    WinSetFocus(HWND_DESKTOP, ShellState.FrameWindow);
}

bool SplitKey(MPARAM mp1, MPARAM mp2)
{
    if (Split.SplitKeysActive != 1)
        return false;
    // The focus went elsewhere (a click): the gap stays where it is.
    if (WinQueryFocus(HWND_DESKTOP) != ShellState.FrameWindow) {
        Split.SplitKeysActive = 0;
        Split.SplitKeysEnding = 0;
        return false;
    }
    const USHORT flags = USHORT1FROMMP(mp1);
    if ((flags & KC_VIRTUALKEY) == 0)
        return true;
    const bool press = (flags & KC_KEYUP) == 0;
    const USHORT key = USHORT2FROMMP(mp2);
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        if (press) {
            const LONG middle = GapMiddle(LayoutMetrics.FrameWidth, Split.SplitOffset);
            MoveGapTo(middle + (key == VK_LEFT ? -kSplitKeyStep : kSplitKeyStep));
        }
        return true;
    case VK_NEWLINE:
    case VK_ENTER:
    case VK_ESC:
        // On the release, so that the release does not reach the control
        // that gets the focus back.
        if (press)
            Split.SplitKeysEnding = key;
        else if (Split.SplitKeysEnding == key)
            EndSplitKeys(key != VK_ESC);
        return true;
    default:
        return true;
    }
}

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
