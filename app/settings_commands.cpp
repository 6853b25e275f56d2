#include "app/settings_commands.h"

#include "platform/pm.h"
#include "settings/settings.h"
#include "ui/child_windows.h"
#include "ui/layout.h"
#include "ui/shell_state.h"
#include "ui/split_bar.h"

namespace {

// Whether the lists show a font the user chose (one dropped on the window,
// the zoom, or one the profile gave back) rather than the desktop's.
bool FontChosen()
{
    char font[kFontNameSizeLimit + 1];
    return WinQueryPresParam(ChildWindows.TitleEntry, PP_FONTNAMESIZE, 0, nullptr, sizeof font, font, 0) != 0;
}

}  // namespace

void WriteSettings()
{
    FONTMETRICS metrics;
    const bool measured = MeasureFont(ChildWindows.TitleEntry, metrics);
    if (measured)
        FontMetricsBuffer = metrics;
    // The desktop's font is followed, not stored: a font stored now would
    // hold the lists at it when the desktop's font changes later.
    TakeFontNameSize(measured && FontChosen() ? &metrics : nullptr);
    StoreSettings(ShellState.ProfileHandle);
}

void SavePositionCommand()
{
    RECTL frame;
    WinQueryWindowRect(ShellState.FrameWindow, &frame);
    Settings.WindowSize = MakeLong(frame.xRight - frame.xLeft, frame.yTop - frame.yBottom);
    // Where the window system keeps the frame's place to itself, the place
    // the program sees is no place on the screen: the stored one stays.
    if (WinCanPlaceWindows() != FALSE) {
        POINTL corner{0, 0};
        WinMapWindowPoints(ShellState.FrameWindow, HWND_DESKTOP, &corner, 1);
        Settings.WindowPos = MakeLong(corner.x, corner.y);
    }
    Settings.SplitPos = MakeLong(Split.SplitOffset, Split.SplitReferenceWidth);
    WriteSettings();
}

void RestorePositionCommand()
{
    Split.SplitOffset = 0;
    Split.SplitReferenceWidth = 0;
    ResetPositionSettings();
    WriteSettings();
    WinSetWindowPos(ShellState.FrameWindow, HWND_TOP, kDefaultFrameX, kDefaultFrameY, kDefaultFrameWidth,
                    kDefaultFrameHeight, SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
    // A frame that already had the default size gets no new layout from the
    // resize; the centred split bar must show all the same.
    WinSendMsg(ShellState.FrameWindow, WM_SIZE, 0, 0);
}
