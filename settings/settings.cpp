#include "settings/settings.h"

#include <cstring>

#include "platform/pm.h"

namespace {

struct IntegerKey {
    const char* name;
    LONG SettingsRecord::*field;
};

// The stored order.
constexpr IntegerKey kIntegerKeys[] = {
    {"Confirm_Quit", &SettingsRecord::Confirm_Quit},
    {"Confirm_Save", &SettingsRecord::Confirm_Save},
    {"Create_Backup", &SettingsRecord::Create_Backup},
    {"FlyOverHelp", &SettingsRecord::FlyOverHelp},
    {"Large_Icons", &SettingsRecord::Large_Icons},
    {"Confirm_Delete", &SettingsRecord::Confirm_Delete},
    {"Confirm_Discard", &SettingsRecord::Confirm_Discard},
    {"Delay_Help", &SettingsRecord::Delay_Help},
    {"Edit_Popup", &SettingsRecord::Edit_Popup},
    {"WindowPos", &SettingsRecord::WindowPos},
    {"SplitPos", &SettingsRecord::SplitPos},
    {"WindowSize", &SettingsRecord::WindowSize},
};

// The profile stores each number as 4 bytes, least significant first.
void StoreLittleEndian(LONG value, BYTE bytes[4])
{
    const auto bits = static_cast<ULONG>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<BYTE>((bits >> (8 * i)) & 0xFF);
}

LONG LoadLittleEndian(const BYTE bytes[4])
{
    ULONG bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<ULONG>(bytes[i]) << (8 * i);
    return static_cast<LONG>(bits);
}

// The part of the desktop the frame may use; empty when there is no screen.
RECTL AvailableArea()
{
    RECTL area{0, 0, 0, 0};
    if (WinQueryAvailableArea(HWND_DESKTOP, &area) == FALSE)
        return RECTL{0, 0, 0, 0};
    return area;
}

// A position saved on a larger screen that would put the frame wholly out
// of sight gives the default place.
void PlaceInSight(FrameGeometry& geometry, const RECTL& area)
{
    if (area.xRight <= area.xLeft || area.yTop <= area.yBottom)
        return;
    const bool outOfSight = geometry.x >= area.xRight || geometry.y >= area.yTop ||
                            geometry.x + geometry.cx <= area.xLeft || geometry.y + geometry.cy <= area.yBottom;
    if (outOfSight) {
        geometry.x = kDefaultFrameX;
        geometry.y = kDefaultFrameY;
    }
}

}  // namespace

void ReadSettings(HINI profile)
{
    // Only data of exactly 4 bytes is a value: a key that holds a text, or
    // data of another length, counts as missing and keeps the default.
    for (const IntegerKey& key : kIntegerKeys) {
        BYTE bytes[4];
        ULONG size = sizeof bytes;
        if (PrfQueryProfileData(profile, kProfileApp, key.name, bytes, &size) != FALSE &&
            size == sizeof bytes)
            Settings.*key.field = LoadLittleEndian(bytes);
    }
    char font[kFontNameSizeLimit + 1] = {};
    PrfQueryProfileString(profile, kProfileApp, "FontNameSize", nullptr, font, sizeof font);
    Settings.FontNameSize = font;
}

void TakeFontNameSize(const FONTMETRICS* metrics)
{
    if (metrics != nullptr)
        Settings.FontNameSize = std::to_string((metrics->sNominalPointSize + 5) / 10) + "." + metrics->szFamilyname;
    else
        Settings.FontNameSize.clear();
}

void StoreSettings(HINI profile)
{
    if (profile == 0)
        return;
    for (const IntegerKey& key : kIntegerKeys) {
        BYTE bytes[4];
        StoreLittleEndian(Settings.*key.field, bytes);
        PrfWriteProfileData(profile, kProfileApp, key.name, bytes, sizeof bytes);
    }
    PrfWriteProfileString(profile, kProfileApp, "FontNameSize", Settings.FontNameSize.c_str());
}

StartupPlacement StartupGeometry()
{
    StartupPlacement placement;
    FrameGeometry& geometry = placement.frame;
    if (LowHalf(Settings.WindowSize) != 0 && HighHalf(Settings.WindowSize) != 0) {
        geometry.cx = static_cast<USHORT>(LowHalf(Settings.WindowSize));
        geometry.cy = static_cast<USHORT>(HighHalf(Settings.WindowSize));
    } else {
        geometry.cx = (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) / 4) * 3 + 12;
        geometry.cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) / 2 - 6;
    }
    if (Settings.WindowPos == 0)
        Settings.WindowPos = MakeLong(kDefaultFrameX, kDefaultFrameY);
    // The halves are signed: a frame saved partly left of or below the
    // screen comes back there, and the fit below brings it whole on it.
    geometry.x = LowHalf(Settings.WindowPos);
    geometry.y = HighHalf(Settings.WindowPos);
    // Whatever the profile holds, the frame opens whole on the screen.
    const RECTL area = AvailableArea();
    PlaceInSight(geometry, area);
    geometry = FitFrameToArea(geometry, area);

    // A split bar that would fall outside the frame stays in the middle.
    const SHORT offset = LowHalf(Settings.SplitPos);
    const SHORT referenceWidth = HighHalf(Settings.SplitPos);
    if (offset != 0 && IsSplitInsideFrame(offset, referenceWidth, geometry.cx)) {
        placement.splitKept = true;
        placement.splitOffset = offset;
        placement.splitReferenceWidth = referenceWidth;
    }
    return placement;
}

void FitFrameOnScreen(HWND frame)
{
    SWP position;
    RECTL area;
    RECTL margins;
    if (WinQueryWindowPos(frame, &position) == FALSE || WinQueryAvailableArea(frame, &area) == FALSE ||
        WinQueryFrameMargins(frame, &margins) == FALSE)
        return;
    const FrameGeometry fitted = FitFrameToArea({position.x, position.y, position.cx, position.cy}, area, margins);
    const bool moved = fitted.x != position.x || fitted.y != position.y;
    const bool sized = fitted.cx != position.cx || fitted.cy != position.cy;
    const ULONG flags = (sized ? SWP_SIZE : 0) | (moved && WinCanPlaceWindows() != FALSE ? SWP_MOVE : 0);
    if (flags != 0)
        WinSetWindowPos(frame, HWND_TOP, fitted.x, fitted.y, fitted.cx, fitted.cy, flags);
}

void ResetPositionSettings()
{
    Settings.WindowPos = MakeLong(kDefaultFrameX, kDefaultFrameY);
    Settings.WindowSize = MakeLong(kDefaultFrameWidth, kDefaultFrameHeight);
    Settings.SplitPos = 0;
}
