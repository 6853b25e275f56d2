/*
 * Runs the settings and About dialogs and opens the help contents. Each command blocks in
 * WinDlgBox until the dialog's procedure calls WinDismissDlg. The settings dialog copies the
 * Settings record into its check boxes when it opens, and copies them back and saves the record
 * only on OK.
 */
#include "app/dialogs.h"

#include "app/settings_commands.h"
#include "platform/pm.h"
#include "resources/about.h"
#include "resources/settings.h"
#include "settings/settings.h"
#include "ui/shell_state.h"
#include "ui/toolbar.h"

namespace {

// Ties a control to its settings field through a member pointer, so that the same table drives
// both filling and reading. A new check box needs only a new row.
struct CheckBox {
    USHORT id;
    LONG SettingsRecord::*field;
};

// In the order the dialog sets and reads them.
constexpr CheckBox kCheckBoxes[] = {
    {DID_CONFIRM_SAVE, &SettingsRecord::Confirm_Save},     {DID_CONFIRM_QUIT, &SettingsRecord::Confirm_Quit},
    {DID_CREATE_BACKUP, &SettingsRecord::Create_Backup},   {DID_FLYOVER_HELP, &SettingsRecord::FlyOverHelp},
    {DID_LARGE_ICONS, &SettingsRecord::Large_Icons},       {DID_CONFIRM_DELETE, &SettingsRecord::Confirm_Delete},
    {DID_CONFIRM_DISCARD, &SettingsRecord::Confirm_Discard}, {DID_DELAY_HELP, &SettingsRecord::Delay_Help},
    {DID_EDIT_POPUP, &SettingsRecord::Edit_Popup},
};

}  // namespace

MRESULT PropertiesDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        // The fields are LONG but the message carries a short, so only the low half of each value
        // reaches its box.
        for (const CheckBox& box : kCheckBoxes)
            WinSendMsg(WinWindowFromID(hwnd, box.id), BM_SETCHECK, MPFROMSHORT(LowHalf(Settings.*box.field)), 0);
        return FALSE;
    case WM_COMMAND:
        switch (USHORT1FROMMP(mp1)) {
        case DID_OK:
            // Settings is first changed here, so Cancel has nothing to restore. The record must be
            // complete before WriteSettings saves it.
            for (const CheckBox& box : kCheckBoxes)
                Settings.*box.field =
                    static_cast<USHORT>(WinSendMsg(WinWindowFromID(hwnd, box.id), BM_QUERYCHECK, 0, 0) & 0xFFFF);
            WriteSettings();
            WinDismissDlg(hwnd, DID_OK);
            return 0;
        case DID_CANCEL:
            WinDismissDlg(hwnd, DID_CANCEL);
            return 0;
        default:
            return 0;
        }
    // Answered here, so WinDefDlgProc does not get it; the dialog is dismissed only by OK or
    // Cancel.
    case WM_CLOSE:
        return 0;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

MRESULT AboutDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        return FALSE;
    case WM_COMMAND: {
        const USHORT id = USHORT1FROMMP(mp1);
        if (id == DID_OK || id == DID_CANCEL)
            WinDismissDlg(hwnd, id);
        return 0;
    }
    case WM_CLOSE:
        return 0;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

void PropertiesCommand()
{
    WinDlgBox(HWND_DESKTOP, ShellState.FrameWindow, PropertiesDialogProc, 0, DLG_PROPERTIES, nullptr);
    // The dialog's result is not looked at, so this runs after Cancel too. It has to follow
    // WinDlgBox, when OK has already stored the new settings.
    SwitchToolbarIconSize();
}

void ProductInformationCommand()
{
    WinDlgBox(ShellState.FrameWindow, ShellState.FrameWindow, AboutDialogProc, 0, DLG_ABOUT, nullptr);
}

void HelpIndexCommand()
{
    if (ShellState.HelpInstance != NULLHANDLE)
        WinSendMsg(ShellState.HelpInstance, HM_HELP_CONTENTS, 0, 0);
}
