// The user's preferences, kept in the profile under the application
// "Profile", one key per field.
#pragma once

#include <string>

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

void ReadSettings();
// Measures TitleEntry's font into FontNameSize and stores all values.
void WriteSettings();

// Applies the stored geometry at start-up: the split bar's offset, and where
// and how large the frame opens, always whole on the screen.
FrameGeometry StartupGeometry();

// Window menu: store the frame's position and size and the split bar; put
// the frame back to the default place and size.
void SavePositionCommand();
void RestorePositionCommand();

constexpr LONG MakeLong(LONG low, LONG high)
{
    return static_cast<LONG>((static_cast<ULONG>(low) & 0xFFFF) | (static_cast<ULONG>(high) << 16));
}
constexpr SHORT LowHalf(LONG value) { return static_cast<SHORT>(value & 0xFFFF); }
constexpr SHORT HighHalf(LONG value) { return static_cast<SHORT>((static_cast<ULONG>(value) >> 16) & 0xFFFF); }
