/*
 * Runs one small help window through its life, with the state kept in the FlyOver record. A mouse
 * move over a button goes through ToolbarButtonProc to ShowFlyOver, which creates the window
 * hidden and loads a countdown. TickFlyOver then shows it, and destroys it when time is up or the
 * pointer leaves the toolbar. The "Found none" message shares the window, and while FoundNoneShown
 * is set, mouse moves and the pointer's position have no effect.
 */
#include "ui/fly_over.h"

#include "platform/pm.h"
#include "settings/settings.h"
#include "ui/layout.h"
#include "ui/presentation_params.h"
#include "ui/shell_state.h"
#include "ui/toolbar.h"

namespace {

const char* const kFlyOverTexts[15] = {
    "Open",        "Save",        "Find",          "Find Next",       "Promote",   "Demote", "Add", "Delete",
    "Move to Top", "Move to End", "Sort Acending", "Sort Descending", "Undo Sort", "Quit",   "Found none",
};

// Widths in average characters of the fly-over font.
constexpr SHORT kWidthFactors[kToolbarButtonCount] = {6, 6, 5, 11, 9, 8, 5, 8, 14, 14, 16, 19, 11, 5};

// Left edges, in frame coordinates, by icon set and slot.
constexpr USHORT kFlyOverAnchors[35] = {
    10,  35,  65,  90,  120, 145, 170, 200, 230, 255, 285, 310, 335, 365, 120, 0,   0,   0,
    0,   0,   10,  45,  85,  120, 160, 195, 235, 270, 310, 345, 385, 420, 455, 495, 120,
};

constexpr ULONG kYellow = 0x00FFFF00;
constexpr USHORT kFlyOverId = 38;

bool PointerOnToolbar()
{
    POINTL p;
    WinQueryPointerPos(HWND_DESKTOP, &p);
    WinMapWindowPoints(HWND_DESKTOP, ShellState.FrameWindow, &p, 1);
    const LONG top = LayoutMetrics.FrameHeight - LayoutMetrics.CaptionHeight;
    // Window coordinates grow upwards, so the strip runs from the buttons' lower edge to the
    // caption's. With 20-pixel buttons the last one ends at 310 and the strip at 340.
    return ToolbarButtonY(LayoutMetrics.FrameHeight, LayoutMetrics.CaptionHeight) <= p.y && p.y <= top &&
           0 <= p.x && p.x <= 14 * Toolbar.ButtonSize + 60;
}

void DestroyFlyOverWindow()
{
    WinDestroyWindow(FlyOver.FlyOverWindow);
    // Clearing the handle lets this be called again when no window is up.
    FlyOver.FlyOverWindow = NULLHANDLE;
}

}  // namespace

const char* FlyOverText(SHORT slot)
{
    return slot >= 0 && slot <= kFoundNoneSlot ? kFlyOverTexts[slot] : "";
}

void ShowFlyOver(SHORT widthFactor, SHORT slot)
{
    // Moves keep coming while the pointer is on a button. Without this return each would rebuild
    // the window and restart the countdown.
    if (slot == FlyOver.FlyOverButton && FlyOver.FlyOverArmed == 1)
        return;
    POINTL corner;
    // Base 20 with slot 2 reads entry 22, which is 85, and gives 85 + 30 + 10 = 125.
    corner.x = kFlyOverAnchors[Toolbar.IconSetBase + slot] + 30 + Toolbar.IconSetBase / 2;
    corner.y = FlyOver.FoundNoneShown == 1
                   ? LayoutMetrics.FrameHeight / 2
                   : ToolbarButtonY(LayoutMetrics.FrameHeight, LayoutMetrics.CaptionHeight) -
                         FontMetricsBuffer.lMaxBaselineExt;
    DestroyFlyOverWindow();
    WinMapWindowPoints(ShellState.FrameWindow, HWND_DESKTOP, &corner, 1);
    const std::vector<BYTE> params = PresentationParams(CLR_BLACK, static_cast<LONG>(kYellow), "8.Helv");
    FlyOver.FlyOverWindow = WinCreateWindow(HWND_DESKTOP, WC_ENTRYFIELD, kFlyOverTexts[slot], ES_CENTER | ES_MARGIN,
                                            corner.x - 10, corner.y, widthFactor * FlyOver.FlyOverCharWidth,
                                            FlyOver.FlyOverLineHeight, ShellState.FrameWindow, HWND_TOP, kFlyOverId,
                                            nullptr, params.data());
    WinRemovePresParam(FlyOver.FlyOverWindow, PP_FONTNAMESIZE);
    const ULONG yellow = kYellow;
    WinSetPresParam(FlyOver.FlyOverWindow, PP_BACKGROUNDCOLOR, sizeof yellow, &yellow);
    if (FlyOver.FoundNoneShown == 0)
        FlyOver.FlyOverButton = static_cast<USHORT>(slot);
    FlyOver.FlyOverArmed = 1;
    // A delay of 0 gives 26, so the window shows on the next tick. A delay of 2 gives 48, which is
    // 23 ticks of waiting. Either way it then stays for 25 ticks.
    FlyOver.FlyOverCountdown = static_cast<USHORT>(Settings.Delay_Help * 11 + 26);
}

MRESULT ToolbarButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != WM_MOUSEMOVE)
        return Toolbar.SavedButtonProc != nullptr ? Toolbar.SavedButtonProc(hwnd, msg, mp1, mp2)
                                                  : WinDefWindowProc(hwnd, msg, mp1, mp2);
    if (Settings.FlyOverHelp != 1 || FlyOver.FoundNoneShown != 0)
        return 0;
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        if (Toolbar.ToolbarButtons[i] == hwnd) {
            ShowFlyOver(kWidthFactors[i], static_cast<SHORT>(i));
            break;
        }
    }
    return 0;
}

void TickFlyOver()
{
    if (FlyOver.FlyOverArmed != 1)
        return;
    --FlyOver.FlyOverCountdown;
    if (FlyOver.FlyOverCountdown == 25)
        WinShowWindow(FlyOver.FlyOverWindow, TRUE);
    if (FlyOver.FlyOverCountdown == 0) {
        FlyOver.FoundNoneShown = 0;
        DestroyFlyOverWindow();
        // FlyOverArmed stays 1, so the same button does not bring its help back until the pointer
        // has left the toolbar.
        return;
    }
    if (FlyOver.FoundNoneShown != 0 || PointerOnToolbar())
        return;
    DestroyFlyOverWindow();
    FlyOver.FlyOverArmed = 0;
}
