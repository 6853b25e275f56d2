/*
 * Holds the arithmetic of the layout: plain numbers go in and boxes come out, with no window calls
 * and no shared state. The font helpers give the steps from which the bands (vertical) are built,
 * and the column functions combine bands with the frame width. Coordinates start at the lower
 * left, so a larger y is higher up.
 */
#include "ui/layout_math.h"

#include <algorithm>

namespace {

// In a very small frame the margins exceed the space left, and a size would otherwise turn
// negative.
LONG AtLeastZero(LONG value)
{
    return std::max<LONG>(value, 0);
}

}  // namespace

LONG LineStepFor(LONG lineHeight)
{
    return 7 * lineHeight / 4;
}

LONG StatusUnitFor(LONG charWidth)
{
    return 12 * charWidth;
}

LONG EntryBandFor(LONG lineStep)
{
    // The whole-number division comes first: steps 28 to 31 all give 7, then 49 / 1.5, cut to 32.
    return static_cast<LONG>((lineStep / 4) * 7 / 1.5);
}

LayoutBands StartBands(LONG frameHeight, LONG captionHeight, LONG lineStep)
{
    LayoutBands bands;
    bands.EntryHeight = EntryBandFor(lineStep) - 15;
    bands.ListBottom = 19;
    bands.ListHeight = AtLeastZero(frameHeight - bands.EntryHeight - 19 - captionHeight - 34);
    return bands;
}

LayoutBands WindowBands(LONG frameHeight, LONG captionHeight, LONG entryHeight, LONG statusHeight)
{
    LayoutBands bands;
    bands.EntryHeight = entryHeight;
    // With frame 480, caption 40, and entry and status heights of 16, the entries start at 381,
    // the lists at 25, and the lists are 351 high.
    bands.EntryBottom = frameHeight - captionHeight - 43 - entryHeight;
    bands.ListBottom = statusHeight + 4 + 5;
    bands.ListHeight = AtLeastZero(bands.EntryBottom - 5 - bands.ListBottom);
    return bands;
}

LayoutColumns StartColumns(LONG frameWidth, const LayoutBands& bands, LONG entryBottom)
{
    const LONG half = (frameWidth - 20) / 2;
    LayoutColumns c;
    c.TitleList = {10, bands.ListBottom, half, bands.ListHeight};
    c.TitleEntry = {13, entryBottom, half - 5, bands.EntryHeight};
    c.UrlList = {half + 10, bands.ListBottom, half - 10, bands.ListHeight};
    c.UrlEntry = {half + 13, entryBottom, half - 16, bands.EntryHeight};
    return c;
}

LayoutColumns SplitColumns(LONG frameWidth, LONG splitOffset, const LayoutBands& bands)
{
    const LONG half = frameWidth / 2;
    // Moving the split adds to the title column what it takes from the URL column. At width 640
    // and offset 0 the lists meet around 320, with a gap from 318 to 322.
    const LONG middle = half + splitOffset;
    LayoutColumns c;
    c.TitleList = {0, bands.ListBottom, AtLeastZero(middle - 2), bands.ListHeight};
    c.TitleEntry = {3, bands.EntryBottom, AtLeastZero(middle - 6), bands.EntryHeight};
    c.UrlList = {middle + 2, bands.ListBottom, AtLeastZero(half - 12 - splitOffset), bands.ListHeight};
    c.UrlEntry = {middle + 3, bands.EntryBottom, AtLeastZero(half - 14 - splitOffset), bands.EntryHeight};
    return c;
}

LayoutStatusLine StartStatusLine(LONG frameWidth, LONG statusUnit, LONG statusHeight)
{
    LayoutStatusLine s;
    s.TagCounter = {frameWidth - statusUnit - 39, 7, statusUnit + 16, statusHeight};
    s.ChangeState = {frameWidth - 2 * statusUnit - 40, 7, statusUnit, statusHeight};
    s.MessageLine = {13, 7, frameWidth - 2 * statusUnit - 70, statusHeight};
    return s;
}

LayoutStatusLine WindowStatusLine(LONG frameWidth, LONG charWidth, LONG statusHeight)
{
    LayoutStatusLine s;
    s.TagCounter = {frameWidth - 15 * charWidth - 12, 4, 15 * charWidth, statusHeight};
    s.ChangeState = {frameWidth - 30 * charWidth - 20, 4, 15 * charWidth, statusHeight};
    s.MessageLine = {4, 4, AtLeastZero(frameWidth - 30 * charWidth - 32), statusHeight};
    return s;
}

LONG CaptionHeightFor(LONG menuBarHeight, LONG titleBarHeight, LONG iconSetBase)
{
    return menuBarHeight + titleBarHeight + iconSetBase / 2;
}

LONG ToolbarButtonX(int i, LONG s)
{
    // Gaps of 5 pixels part the groups: Open, Save | Find, Find Next |
    // Promote, Demote | Add, Delete | Top, Bottom | the sorts | Quit.
    static constexpr int kGaps[14] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 6};
    // The index is not checked and must be 0 to 13.
    return i * s + 5 * kGaps[i];
}

LONG ToolbarButtonY(LONG frameHeight, LONG captionHeight)
{
    return frameHeight - captionHeight - 35;
}

LONG GapMiddle(LONG frameWidth, LONG splitOffset)
{
    return frameWidth / 2 + splitOffset;
}

bool InSplitZone(LONG x, LONG y, LONG gapMiddle, const LayoutBands& bands)
{
    // All bounds are exclusive: a gap middle of 320 accepts x from 318 to 322.
    return gapMiddle - 3 < x && x < gapMiddle + 3 && bands.ListBottom < y && y < bands.EntryBottom;
}

GapRange SplitGapRange(LONG frameWidth)
{
    // A width of 640 gives 106 to 530, as the sixth is rounded down before it is multiplied.
    const LONG sixth = frameWidth / 6;
    return {sixth, 5 * sixth};
}

LONG SplitOffsetFor(LONG titleListWidth, LONG frameWidth)
{
    // Inverts the title list width of SplitColumns: 318 at frame width 640 gives offset 0.
    return titleListWidth + 2 - frameWidth / 2;
}

LONG RescaledSplitOffset(LONG splitOffset, LONG referenceWidth, LONG frameWidth)
{
    // A frame of no width says nothing about where the split bar belongs.
    if (referenceWidth == 0)
        return splitOffset;
    // Multiplying before dividing keeps the fraction until the end; 40 / 600 first would give 0.
    return splitOffset * frameWidth / referenceWidth;
}
