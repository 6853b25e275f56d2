// Fly-over help: a small yellow window naming the toolbar button under the
// pointer, and the "Found none" message of Find. Timed by the 50 ms tick.
#pragma once

#include "platform/pm_types.h"

struct FlyOverRecord {
    HWND FlyOverWindow = NULLHANDLE;
    // 1 from a fly-over's start until the pointer is seen off the toolbar.
    USHORT FlyOverArmed = 0;
    USHORT FlyOverButton = 0;
    // Ticks left: the window shows at 25 and goes at 0.
    USHORT FlyOverCountdown = 0;
    ULONG FoundNoneShown = 0;
    LONG FlyOverCharWidth = 0;
    LONG FlyOverLineHeight = 0;
};

inline FlyOverRecord FlyOver;

inline constexpr SHORT kFoundNoneSlot = 14;
inline constexpr SHORT kFoundNoneWidth = 13;

void ShowFlyOver(SHORT widthFactor, SHORT slot);
// The text of a fly-over slot: a toolbar button's name, or the message.
const char* FlyOverText(SHORT slot);
MRESULT ToolbarButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// The first duty of the 50 ms tick.
void TickFlyOver();
