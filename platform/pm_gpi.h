// Presentation spaces, font metrics, painting and presentation parameters.
#pragma once

#include "platform/pm_constants.h"

// The font measurements a window's font gives. The record keeps the size the
// program passes as the buffer length.
struct FONTMETRICS {
    char szFamilyname[32] = {};
    char szFacename[32] = {};
    LONG lAveCharWidth = 0;
    LONG lMaxBaselineExt = 0;
    LONG lMaxAscender = 0;
    LONG lMaxDescender = 0;
    SHORT sNominalPointSize = 0;  // in tenths of a point
    char reserved[228 - 64 - 16 - 2] = {};
};
static_assert(sizeof(FONTMETRICS) >= 228, "FONTMETRICS holds 228 bytes");

HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);
BOOL GpiQueryFontMetrics(HPS hps, LONG length, FONTMETRICS* metrics);

HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL* updateRect);
BOOL WinEndPaint(HPS hps);
BOOL GpiErase(HPS hps);
BOOL WinFillRect(HPS hps, const RECTL* rect, LONG colorIndex);

// Presentation parameters: a block starts with the 32-bit byte count of the
// attributes that follow; each attribute is a 32-bit id, a 32-bit value size
// and the value.
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG size, const void* value);
BOOL WinRemovePresParam(HWND hwnd, ULONG id);
// Copies the value of attribute id1 (or else id2; 0 for none) of the window
// into value, at most size bytes, and its id into foundId (may be null); with
// QPP_NOINHERIT only the window's own attributes count, otherwise its
// parents' as well. Answers the bytes copied, 0 when no window holds one.
inline constexpr ULONG QPP_NOINHERIT = 0x0001;
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, ULONG* foundId, ULONG size, void* value, ULONG options);
