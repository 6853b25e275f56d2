// The two timers of the main window and what their ticks do.
#pragma once

#include "platform/pm_types.h"

inline constexpr USHORT kHintTimer = 9;   // every 10 seconds
inline constexpr USHORT kTickTimer = 17;  // every 50 milliseconds

// The client's WM_TIMER; other timer ids are ignored.
void TimerTick(USHORT timer);
