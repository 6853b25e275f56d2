// The main window's layout as plain arithmetic: where each child window goes
// for a frame size, a font and the split bar's offset. Window creation, the
// layout pass and the split-bar drag all place windows from these, so that
// they agree; nothing here looks at a window.
#pragma once

#include "platform/pm_types.h"

struct LayoutBox {
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
    bool operator==(const LayoutBox&) const = default;
};

// The heights of the window's bands: the entry fields' row and the lists.
struct LayoutBands {
    LONG EntryBottom = 0;
    LONG EntryHeight = 0;
    LONG ListBottom = 0;
    LONG ListHeight = 0;
};

// The two columns on either side of the split bar.
struct LayoutColumns {
    LayoutBox TitleList;
    LayoutBox TitleEntry;
    LayoutBox UrlList;
    LayoutBox UrlEntry;
};

// The status line along the bottom.
struct LayoutStatusLine {
    LayoutBox TagCounter;
    LayoutBox ChangeState;
    LayoutBox MessageLine;
};

// The client font's line step, from its line height.
LONG LineStepFor(LONG lineHeight);
// The status fields' unit of width, from the client font's average
// character width.
LONG StatusUnitFor(LONG charWidth);
// The band the entry fields' row takes, from the line step.
LONG EntryBandFor(LONG lineStep);

// The bands at creation, before the first layout pass; the entry row's
// bottom is left to the pass.
LayoutBands StartBands(LONG frameHeight, LONG captionHeight, LONG lineStep);
// The bands of the layout pass. A frame too low for the lists gives them no
// height, not a negative one.
LayoutBands WindowBands(LONG frameHeight, LONG captionHeight, LONG entryHeight, LONG statusHeight);

// The columns at creation.
LayoutColumns StartColumns(LONG frameWidth, const LayoutBands& bands, LONG entryBottom);
// The columns with the split bar's gap at frameWidth / 2 + splitOffset; no
// window gets a negative width.
LayoutColumns SplitColumns(LONG frameWidth, LONG splitOffset, const LayoutBands& bands);

// The status line at creation, from the status unit, and in the layout
// pass, from the status font's average character width.
LayoutStatusLine StartStatusLine(LONG frameWidth, LONG statusUnit, LONG statusHeight);
LayoutStatusLine WindowStatusLine(LONG frameWidth, LONG charWidth, LONG statusHeight);

// The toolbar: the caption above it (menu bar and title bar, and half the
// larger icons' extra size), button i's x for buttons of size s, and the
// buttons' y.
LONG CaptionHeightFor(LONG menuBarHeight, LONG titleBarHeight, LONG iconSetBase);
LONG ToolbarButtonX(int i, LONG s);
LONG ToolbarButtonY(LONG frameHeight, LONG captionHeight);

// The split bar: the middle of its gap, whether a point is in the zone that
// arms a drag, the range the gap is kept in while dragged, the offset the
// title list's width leaves behind, and the offset rescaled to a new width.
LONG GapMiddle(LONG frameWidth, LONG splitOffset);
bool InSplitZone(LONG x, LONG y, LONG gapMiddle, const LayoutBands& bands);
struct GapRange {
    LONG Lowest = 0;
    LONG Highest = 0;
};
GapRange SplitGapRange(LONG frameWidth);
LONG SplitOffsetFor(LONG titleListWidth, LONG frameWidth);
LONG RescaledSplitOffset(LONG splitOffset, LONG referenceWidth, LONG frameWidth);
