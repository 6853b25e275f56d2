#include "ui/toolbar.h"

#include "platform/pm.h"
#include "settings/settings.h"
#include "ui/command_ids.h"
#include "ui/fly_over.h"
#include "ui/layout.h"
#include "ui/shell_state.h"

const USHORT kToolbarCommands[kToolbarButtonCount] = {
    cmd::Open,      cmd::Save,      cmd::Find,        cmd::FindNext,      cmd::Promote,
    cmd::Demote,    cmd::AddTag,    cmd::DeleteTag,   cmd::MoveToTop,     cmd::MoveToBottom,
    cmd::SortAscending, cmd::SortDescending, cmd::UndoSort, cmd::Quit,
};

namespace {

// The bitmap a button shows, named "#" and the resource id; slots 14 to 19
// are never used.
const char* const kToolbarBitmapNames[34] = {
    "#301", "#302", "#303", "#304", "#305", "#306", "#307", "#308", "#309", "#310", "#311", "#312",
    "#313", "#314", "",     "",     "",     "",     "",     "",     "#401", "#402", "#403", "#404",
    "#405", "#406", "#407", "#408", "#409", "#410", "#411", "#412", "#413", "#414",
};

constexpr ULONG kButtonStyle = WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP | BS_NOPOINTERFOCUS;

// Where a button is first created; the layout pass moves it at once.
LONG CreationX(int i, LONG s)
{
    return ToolbarButtonX(i, s) + (i == 0 ? 0 : 10);
}

}  // namespace

void BuildToolbar(HWND client)
{
    if (Toolbar.ToolbarButtons[0] != NULLHANDLE) {
        for (HWND& button : Toolbar.ToolbarButtons) {
            WinDestroyWindow(button);
            button = NULLHANDLE;
        }
    }
    const LONG size = Toolbar.ButtonSize;
    const LONG y = ToolbarButtonY(LayoutMetrics.FrameHeight, LayoutMetrics.CaptionHeight);
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        // Open, Save, Find and Find Next take the presentation parameters as
        // the window creation left them.
        const void* params = i < 4 ? ShellState.PresentationParameterBlock.data() : nullptr;
        Toolbar.ToolbarButtons[i] =
            WinCreateWindow(client, WC_BUTTON, kToolbarBitmapNames[Toolbar.IconSetBase + i], kButtonStyle,
                            CreationX(i, size), y, size, size, client, HWND_TOP, kToolbarCommands[i], nullptr, params);
        // A screen reader names a button by its fly-over text.
        WinSetAccessibleName(Toolbar.ToolbarButtons[i], FlyOverText(static_cast<SHORT>(i)));
    }
    WinSendMsg(ShellState.FrameWindow, WM_SIZE, 0, 0);
    RECTL frame;
    WinQueryWindowRect(ShellState.FrameWindow, &frame);
    WinInvalidateRect(client, &frame, TRUE);
    for (HWND button : Toolbar.ToolbarButtons)
        Toolbar.SavedButtonProc = WinSubclassWindow(button, ToolbarButtonProc);
}

void SwitchToolbarIconSize()
{
    if (Settings.Large_Icons == 1 && Toolbar.ButtonSize == 25) {
        Toolbar.IconSetBase = 20;
        Toolbar.ButtonSize = 35;
        BuildToolbar(ShellState.ClientWindow);
    }
    if (Settings.Large_Icons == 0 && Toolbar.ButtonSize == 35) {
        Toolbar.IconSetBase = 0;
        Toolbar.ButtonSize = 25;
        BuildToolbar(ShellState.ClientWindow);
    }
}
