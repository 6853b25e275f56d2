// The layout of the main window: every child window is placed by one pass
// over the frame's size, the fonts, the toolbar's size and the split bar.
#pragma once

#include "platform/pm.h"
#include "ui/layout_math.h"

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

// Puts a window where a box of the layout says, and shows it.
void PlaceWindow(HWND hwnd, const LayoutBox& box);

// Measures the font of a window, into FontMetricsBuffer unless told where;
// false when the window has none to measure.
bool MeasureFont(HWND hwnd, FONTMETRICS& metrics = FontMetricsBuffer);

// Window creation, before the first layout pass: the client's font, then the
// frame's first size (the toolbar's icons are not chosen yet), then the
// status fields' font, measured on one of them.
void MeasureClientFont(HWND client);
void TakeStartLayout();
void MeasureStatusFont(HWND field);

// The bands as the last layout left them.
LayoutBands CurrentBands();
