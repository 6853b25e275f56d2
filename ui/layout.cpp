#include "ui/layout.h"

#include "document/tag_store.h"
#include "settings/frame_limits.h"
#include "ui/child_windows.h"
#include "ui/shell_state.h"
#include "ui/split_bar.h"
#include "ui/toolbar.h"

static_assert(kSmallestFrameWidth == kMinimumFrameWidth, "a start opens no frame narrower than the layout keeps it");

namespace {

constexpr ULONG kPlace = SWP_SIZE | SWP_MOVE | SWP_SHOW;

bool Measure(HWND hwnd)
{
    const HPS hps = WinGetPS(hwnd);
    const bool measured = GpiQueryFontMetrics(hps, sizeof FontMetricsBuffer, &FontMetricsBuffer) != FALSE;
    WinReleasePS(hps);
    return measured;
}

LONG Height(HWND hwnd)
{
    RECTL rect;
    if (WinQueryWindowRect(hwnd, &rect) == FALSE)
        return 0;
    return rect.yTop - rect.yBottom;
}

// Rescales the split bar's offset to a new frame width.
void RescaleSplit(LONG width)
{
    if (Split.SplitReferenceWidth == 0)
        Split.SplitReferenceWidth = static_cast<SHORT>(width);
    // A frame of no width says nothing about where the split bar belongs.
    if (Split.SplitReferenceWidth == 0)
        return;
    Split.SplitOffset =
        static_cast<SHORT>(static_cast<LONG>(Split.SplitOffset) * width / Split.SplitReferenceWidth);
    Split.SplitReferenceWidth = static_cast<SHORT>(width);
}

void Place(HWND hwnd, LONG x, LONG y, LONG cx, LONG cy)
{
    WinSetWindowPos(hwnd, HWND_TOP, x, y, std::max<LONG>(cx, 0), std::max<LONG>(cy, 0), kPlace);
}

}  // namespace

LONG ToolbarButtonX(int i, LONG s)
{
    // Gaps of 5 pixels part the groups: Open, Save | Find, Find Next |
    // Promote, Demote | Add, Delete | Top, Bottom | the sorts | Quit.
    static constexpr int kGaps[14] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 6};
    return i * s + 5 * kGaps[i];
}

void LayoutMainWindow()
{
    // The client hears of its first size before it knows its frame: there is
    // nothing to lay out for yet.
    RECTL frame;
    if (WinQueryWindowRect(ShellState.FrameWindow, &frame) == FALSE)
        return;
    LayoutMetricsRecord& m = LayoutMetrics;
    if (Measure(ShellState.ClientWindow)) {
        m.EntryHeight = FontMetricsBuffer.lMaxBaselineExt;
        m.LineStep = 7 * FontMetricsBuffer.lMaxBaselineExt / 4;
        m.StatusUnit = 12 * FontMetricsBuffer.lAveCharWidth;
    }
    if (Measure(ChildWindows.MessageLine)) {
        m.StatusHeight = FontMetricsBuffer.lMaxBaselineExt;
        m.StatusCharWidth = FontMetricsBuffer.lAveCharWidth;
    }
    WinEnableWindowUpdate(TagStore.TitleList, FALSE);
    WinEnableWindowUpdate(TagStore.UrlList, FALSE);

    m.CaptionHeight = Height(ShellState.MenuBarWindow) + Height(ShellState.TitleBarWindow) + Toolbar.IconSetBase / 2;
    m.FrameWidth = frame.xRight;
    m.FrameHeight = frame.yTop;
    RescaleSplit(m.FrameWidth);

    m.EntryBand = static_cast<LONG>((m.LineStep / 4) * 7 / 1.5);
    m.EntryBottom = m.FrameHeight - m.CaptionHeight - 43 - m.EntryHeight;
    m.ListBottom = m.StatusHeight + 4 + 5;
    // A frame too low for the lists gives them no height, not a negative one.
    m.ListHeight = std::max<LONG>(m.EntryBottom - 5 - m.ListBottom, 0);

    SWP position;
    if (WinQueryWindowPos(ShellState.FrameWindow, &position) != FALSE && position.cx < kMinimumFrameWidth) {
        // The nested pass this resize runs places everything for 320 pixels;
        // the rest of this pass works with what it left.
        WinSetWindowPos(ShellState.FrameWindow, HWND_TOP, position.x, position.y, kMinimumFrameWidth, position.cy,
                        SWP_SIZE);
    }

    const LONG width = m.FrameWidth;
    const LONG half = width / 2;
    const LONG off = Split.SplitOffset;
    const LONG charWidth = m.StatusCharWidth;
    Place(TagStore.TitleList, 0, m.ListBottom, half - 2 + off, m.ListHeight);
    Place(ChildWindows.TitleEntry, 3, m.EntryBottom, half - 6 + off, m.EntryHeight);
    Place(TagStore.UrlList, half + off + 2, m.ListBottom, half - 12 - off, m.ListHeight);
    Place(ChildWindows.UrlEntry, half + off + 3, m.EntryBottom, half - 14 - off, m.EntryHeight);
    Place(ChildWindows.TagCounterField, width - 15 * charWidth - 12, 4, 15 * charWidth, m.StatusHeight);
    Place(ChildWindows.ChangeStateField, width - 30 * charWidth - 20, 4, 15 * charWidth, m.StatusHeight);
    Place(ChildWindows.MessageLine, 4, 4, width - 30 * charWidth - 32, m.StatusHeight);
    // A button the client is too narrow for is hidden rather than cut in
    // half; its command stays in the menus.
    const LONG buttonY = m.FrameHeight - m.CaptionHeight - 35;
    RECTL client;
    WinQueryWindowRect(ShellState.ClientWindow, &client);
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        const LONG x = ToolbarButtonX(i, Toolbar.ButtonSize);
        const bool fits = x + Toolbar.ButtonSize <= client.xRight;
        WinSetWindowPos(Toolbar.ToolbarButtons[i], HWND_TOP, x, buttonY, Toolbar.ButtonSize, Toolbar.ButtonSize,
                        SWP_SIZE | SWP_MOVE | (fits ? SWP_SHOW : SWP_HIDE));
    }

    WinEnableWindowUpdate(TagStore.TitleList, TRUE);
    WinEnableWindowUpdate(TagStore.UrlList, TRUE);
}
