// The user's preferences, kept in the profile under the application
// "Profile", one key per field.
#pragma once

#include <string>

#include "platform/pm_gpi.h"
#include "platform/pm_types.h"
#include "settings/frame_limits.h"

struct SettingsRecord {
    LONG Confirm_Quit = 1;
    LONG Confirm_Save = 1;
    LONG Create_Backup = 1;
    LONG FlyOverHelp = 1;
    LONG Large_Icons = 0;
    LONG Confirm_Delete = 1;
    LONG Confirm_Discard = 1;
    LONG Delay_Help = 0;
    LONG Edit_Popup = 0;
    // The frame's lower-left corner: x in the low half, y in the high half.
    LONG WindowPos = 0;
    // The split bar: its offset in the low half, the width it was taken at in
    // the high half.
    LONG SplitPos = 0;
    // The frame's width in the low half, its height in the high half.
    LONG WindowSize = 0;
    // The lists' and entry fields' font: "points.family".
    std::string FontNameSize;
};

inline SettingsRecord Settings;

inline constexpr const char* kProfileApp = "Profile";
// The most characters of FontNameSize read back from the profile.
inline constexpr ULONG kFontNameSizeLimit = 33;

// Reads every value the profile holds; a missing one keeps its value.
void ReadSettings(HINI profile);
// Takes FontNameSize from a measured font; none (null) clears it.
void TakeFontNameSize(const FONTMETRICS* metrics);
// Stores all values in the profile; without a profile (0) nothing.
void StoreSettings(HINI profile);

// Where and how large the frame opens at start-up, always whole on the
// screen, and the stored split bar when it falls inside that frame.
struct StartupPlacement {
    FrameGeometry frame;
    bool splitKept = false;
    SHORT splitOffset = 0;
    SHORT splitReferenceWidth = 0;
};
StartupPlacement StartupGeometry();
// Brings the frame, with the window manager's decoration around it, whole
// into the part of its screen that windows may use; run when the size of
// the decoration becomes known, which is only after the frame is shown.
// Where windows cannot be placed, only the size is fitted.
void FitFrameOnScreen(HWND frame);

// The frame's default place and size.
inline constexpr LONG kDefaultFrameX = 100;
inline constexpr LONG kDefaultFrameY = 100;
inline constexpr LONG kDefaultFrameWidth = 612;
inline constexpr LONG kDefaultFrameHeight = 294;
// Puts the stored frame and split bar back to the defaults (not stored yet).
void ResetPositionSettings();

constexpr LONG MakeLong(LONG low, LONG high)
{
    return static_cast<LONG>((static_cast<ULONG>(low) & 0xFFFF) | (static_cast<ULONG>(high) << 16));
}
constexpr SHORT LowHalf(LONG value) { return static_cast<SHORT>(value & 0xFFFF); }
constexpr SHORT HighHalf(LONG value) { return static_cast<SHORT>((static_cast<ULONG>(value) >> 16) & 0xFFFF); }
