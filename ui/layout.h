// The layout of the main window: every child window is placed by one pass
// over the frame's size, the fonts, the toolbar's size and the split bar.
#pragma once

#include "platform/pm.h"

struct LayoutMetricsRecord {
    LONG FrameWidth = 0;
    LONG FrameHeight = 0;
    LONG CaptionHeight = 0;
    LONG EntryHeight = 0;
    LONG StatusHeight = 0;
    LONG StatusCharWidth = 0;
    LONG EntryBottom = 0;
    LONG ListBottom = 0;
    LONG ListHeight = 0;
    LONG StatusUnit = 0;
    LONG LineStep = 0;
    LONG EntryBand = 0;
};

inline LayoutMetricsRecord LayoutMetrics;

// The one record every font measurement of the window fills. After a layout
// pass it holds the message line's font.
inline FONTMETRICS FontMetricsBuffer;

// The frame is never narrower than this.
inline constexpr LONG kMinimumFrameWidth = 320;

// The client's WM_SIZE: lays the window out for the frame's current size.
void LayoutMainWindow();

// The toolbar's x position of button i for buttons of size s.
LONG ToolbarButtonX(int i, LONG s);
