/*
 * Measures the fonts and the frame, feeds the numbers to the arithmetic of layout_math and moves
 * the child windows to the boxes that come back. During creation MeasureClientFont has to run
 * before TakeStartLayout, which builds its bands from the LineStep stored there. Later
 * LayoutMainWindow does the whole pass and rewrites the shared LayoutMetrics record, which
 * CurrentBands and the fly-over code read. The measurements share FontMetricsBuffer, so its values
 * are copied out before the next one overwrites them.
 */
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

LONG Height(HWND hwnd)
{
    RECTL rect;
    // A bar without a rectangle counts as 0, so it adds nothing to the caption height.
    if (WinQueryWindowRect(hwnd, &rect) == FALSE)
        return 0;
    return rect.yTop - rect.yBottom;
}

// Rescales the split bar's offset to a new frame width.
void RescaleSplit(LONG width)
{
    // On the first pass the present width becomes the reference, which leaves the offset as it
    // was.
    if (Split.SplitReferenceWidth == 0)
        Split.SplitReferenceWidth = static_cast<SHORT>(width);
    // An offset of 40 at width 600 becomes 60 at width 900. The reference must move along with it,
    // or the next pass would scale from the wrong width.
    Split.SplitOffset =
        static_cast<SHORT>(RescaledSplitOffset(Split.SplitOffset, Split.SplitReferenceWidth, width));
    Split.SplitReferenceWidth = static_cast<SHORT>(width);
}

}  // namespace

void PlaceWindow(HWND hwnd, const LayoutBox& box)
{
    WinSetWindowPos(hwnd, HWND_TOP, box.x, box.y, box.cx, box.cy, kPlace);
}

bool MeasureFont(HWND hwnd, FONTMETRICS& metrics)
{
    const HPS hps = WinGetPS(hwnd);
    const bool measured = GpiQueryFontMetrics(hps, sizeof metrics, &metrics) != FALSE;
    // The presentation space is given back whether or not the query worked.
    WinReleasePS(hps);
    return measured;
}

void MeasureClientFont(HWND client)
{
    if (MeasureFont(client)) {
        LayoutMetrics.StatusUnit = StatusUnitFor(FontMetricsBuffer.lAveCharWidth);
        LayoutMetrics.LineStep = LineStepFor(FontMetricsBuffer.lMaxBaselineExt);
    }
}

void TakeStartLayout()
{
    LayoutMetricsRecord& m = LayoutMetrics;
    RECTL frame{};
    WinQueryWindowRect(ShellState.FrameWindow, &frame);
    m.CaptionHeight =
        CaptionHeightFor(Height(ShellState.MenuBarWindow), Height(ShellState.TitleBarWindow), /*iconSetBase=*/0);
    m.FrameWidth = frame.xRight;
    m.FrameHeight = frame.yTop;
    // EntryBottom is not set here; it gets its value in LayoutMainWindow.
    m.EntryBand = EntryBandFor(m.LineStep);
    const LayoutBands bands = StartBands(m.FrameHeight, m.CaptionHeight, m.LineStep);
    m.EntryHeight = bands.EntryHeight;
    m.ListBottom = bands.ListBottom;
    m.ListHeight = bands.ListHeight;
}

void MeasureStatusFont(HWND field)
{
    if (MeasureFont(field))
        LayoutMetrics.StatusHeight = FontMetricsBuffer.lMaxBaselineExt;
}

LayoutBands CurrentBands()
{
    LayoutBands bands;
    bands.EntryBottom = LayoutMetrics.EntryBottom;
    bands.EntryHeight = LayoutMetrics.EntryHeight;
    bands.ListBottom = LayoutMetrics.ListBottom;
    bands.ListHeight = LayoutMetrics.ListHeight;
    return bands;
}

void LayoutMainWindow()
{
    // The client hears of its first size before it knows its frame: there is
    // nothing to lay out for yet.
    RECTL frame;
    if (WinQueryWindowRect(ShellState.FrameWindow, &frame) == FALSE)
        return;
    LayoutMetricsRecord& m = LayoutMetrics;
    // When a font cannot be measured, the metrics of the last successful measurement stay in use.
    if (MeasureFont(ShellState.ClientWindow)) {
        m.EntryHeight = FontMetricsBuffer.lMaxBaselineExt;
        m.LineStep = LineStepFor(FontMetricsBuffer.lMaxBaselineExt);
        m.StatusUnit = StatusUnitFor(FontMetricsBuffer.lAveCharWidth);
    }
    if (MeasureFont(ChildWindows.MessageLine)) {
        m.StatusHeight = FontMetricsBuffer.lMaxBaselineExt;
        m.StatusCharWidth = FontMetricsBuffer.lAveCharWidth;
    }
    // Holds back repainting of the lists while they are moved. There is no return between here and
    // the calls at the end that switch it on again.
    WinEnableWindowUpdate(TagStore.TitleList, FALSE);
    WinEnableWindowUpdate(TagStore.UrlList, FALSE);

    m.CaptionHeight =
        CaptionHeightFor(Height(ShellState.MenuBarWindow), Height(ShellState.TitleBarWindow), Toolbar.IconSetBase);
    m.FrameWidth = frame.xRight;
    m.FrameHeight = frame.yTop;
    RescaleSplit(m.FrameWidth);

    m.EntryBand = EntryBandFor(m.LineStep);
    const LayoutBands bands = WindowBands(m.FrameHeight, m.CaptionHeight, m.EntryHeight, m.StatusHeight);
    m.EntryBottom = bands.EntryBottom;
    m.ListBottom = bands.ListBottom;
    m.ListHeight = bands.ListHeight;

    SWP position;
    // The nested pass finds a width of 320 and does not resize again, so the recursion stops after
    // one level. The local bands remain valid because the resize keeps the height.
    if (WinQueryWindowPos(ShellState.FrameWindow, &position) != FALSE && position.cx < kMinimumFrameWidth) {
        // The nested pass this resize runs places everything for 320 pixels;
        // the rest of this pass works with what it left.
        WinSetWindowPos(ShellState.FrameWindow, HWND_TOP, position.x, position.y, kMinimumFrameWidth, position.cy,
                        SWP_SIZE);
    }

    // FrameWidth and SplitOffset are read here, after a possible nested pass has changed both.
    // Values saved before the resize would place the columns for the old width.
    const LayoutColumns columns = SplitColumns(m.FrameWidth, Split.SplitOffset, bands);
    PlaceWindow(TagStore.TitleList, columns.TitleList);
    PlaceWindow(ChildWindows.TitleEntry, columns.TitleEntry);
    PlaceWindow(TagStore.UrlList, columns.UrlList);
    PlaceWindow(ChildWindows.UrlEntry, columns.UrlEntry);
    const LayoutStatusLine status = WindowStatusLine(m.FrameWidth, m.StatusCharWidth, m.StatusHeight);
    PlaceWindow(ChildWindows.TagCounterField, status.TagCounter);
    PlaceWindow(ChildWindows.ChangeStateField, status.ChangeState);
    PlaceWindow(ChildWindows.MessageLine, status.MessageLine);
    // A button the client is too narrow for is hidden rather than cut in
    // half; its command stays in the menus.
    const LONG buttonY = ToolbarButtonY(m.FrameHeight, m.CaptionHeight);
    RECTL client;
    WinQueryWindowRect(ShellState.ClientWindow, &client);
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        const LONG x = ToolbarButtonX(i, Toolbar.ButtonSize);
        // With 20-pixel buttons the last one starts at 290, so it shows in a client 310 wide and
        // is hidden at 309.
        const bool fits = x + Toolbar.ButtonSize <= client.xRight;
        WinSetWindowPos(Toolbar.ToolbarButtons[i], HWND_TOP, x, buttonY, Toolbar.ButtonSize, Toolbar.ButtonSize,
                        SWP_SIZE | SWP_MOVE | (fits ? SWP_SHOW : SWP_HIDE));
    }

    WinEnableWindowUpdate(TagStore.TitleList, TRUE);
    WinEnableWindowUpdate(TagStore.UrlList, TRUE);
}
