// Dialog templates, in dialog units with the origin at the bottom-left.
#include "resources/dialogs.h"

#include "platform/pm_resources.h"
#include "resources/about.h"
#include "resources/find.h"
#include "resources/settings.h"

namespace {

// Builds the templates of three dialogs, Find, Properties and About, and hands them to the
// platform layer under their dialog ids. Each builder function returns one finished DialogTemplate
// from constants alone, and RegisterDialogs passes the three on. The style constants here are
// shared by the builders, so a change to one reaches every control that uses it. A control row
// reads class, style, text, id, x, y, width, height.
constexpr ULONG kDialogFrame = FCF_TITLEBAR | FCF_SYSMENU;
// An auto check box flips its own tick when clicked, so a dialog only has to set the state at the
// start and read it at the end.
constexpr ULONG kCheckBox = BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP;
constexpr ULONG kPushButton = BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP;
constexpr ULONG kLeftText = SS_TEXT | DT_LEFT | WS_VISIBLE;
constexpr ULONG kGroupBox = SS_GROUPBOX | WS_VISIBLE | WS_GROUP;
// Used for controls that are not looked up by id. Several controls of one dialog share it, so it
// cannot single one of them out.
constexpr USHORT kNoId = 0xFFFF;

// The buttons carry ids of their own instead of DID_OK and DID_CANCEL, so code handling this
// dialog's commands must test for DID_FIND_BUTTON and DID_FIND_CANCEL.
DialogTemplate FindDialog()
{
    // FS_MOUSEALIGN makes the position an offset from the mouse pointer, which is why it may be
    // negative: the left edge opens 67 units left of the pointer, the right edge 178 - 67 = 111
    // units right of it.
    return DialogTemplate{
        "Find",
        WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_MOUSEALIGN,
        kDialogFrame,
        -67, -55, 178, 57,
        {
            // The text, the check boxes, then the buttons: the order of the
            // tab stops.
            {WC_ENTRYFIELD, ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP | WS_VISIBLE, "", DID_FIND_TEXT, 29, 40, 141, 8},
            {WC_STATIC, kLeftText, "Find", kNoId, 6, 40, 19, 8},
            {WC_BUTTON, kCheckBox, "Title", DID_FIND_IN_TITLE, 40, 24, 40, 10},
            {WC_BUTTON, kCheckBox, "URL", DID_FIND_IN_URL, 85, 24, 52, 10},
            {WC_STATIC, kLeftText, "Search", kNoId, 6, 25, 28, 8},
            {WC_BUTTON, kPushButton, "Find", DID_FIND_BUTTON, 20, 5, 40, 14},
            {WC_BUTTON, kPushButton, "Cancel", DID_FIND_CANCEL, 118, 5, 40, 14},
        },
    };
}

// The captions and their grouping are repeated in the Settings help page (kSettings), so rename,
// move or add a check box in both places.
DialogTemplate PropertiesDialog()
{
    // Check boxes are 10 units high and 10 apart, so they touch: in General they start at 132,
    // 122, 112 and 102. The group frame spans 98 to 98 + 57 = 155, which leaves 13 units above the
    // top box for its title. A further box needs the frame, and whatever lies above it, moved.
    return DialogTemplate{
        "Properties",
        WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_MOUSEALIGN,
        kDialogFrame,
        -63, 3, 195, 164,
        {
            // OK, Cancel, then the check boxes top to bottom: the order of
            // the tab stops.
            {WC_BUTTON, kPushButton | BS_DEFAULT, "OK", DID_OK, 16, 3, 40, 14},
            {WC_BUTTON, kPushButton, "Cancel", DID_CANCEL, 59, 3, 40, 14},
            {WC_STATIC, kGroupBox, "General", kNoId, 16, 98, 163, 57},
            {WC_BUTTON, kCheckBox, "Large Icons", DID_LARGE_ICONS, 27, 132, 63, 10},
            {WC_BUTTON, kCheckBox, "Fly-Over Help", DID_FLYOVER_HELP, 27, 122, 73, 10},
            {WC_BUTTON, kCheckBox, "Fly-Over Help Delay", DID_DELAY_HELP, 27, 112, 99, 10},
            {WC_BUTTON, kCheckBox, "Cut/Copy/Paste-PopUp", DID_EDIT_POPUP, 27, 102, 112, 10},
            {WC_STATIC, kGroupBox, "User Prompts", kNoId, 16, 19, 163, 69},
            {WC_BUTTON, kCheckBox, "Verify Application Close", DID_CONFIRM_QUIT, 27, 64, 116, 10},
            {WC_BUTTON, kCheckBox, "Verify Discard Changes", DID_CONFIRM_DISCARD, 27, 54, 112, 10},
            {WC_BUTTON, kCheckBox, "Verify Saving File", DID_CONFIRM_SAVE, 27, 44, 94, 10},
            {WC_BUTTON, kCheckBox, "Verify Deleting Tags", DID_CONFIRM_DELETE, 27, 34, 105, 10},
            {WC_BUTTON, kCheckBox, "Always Creating Backup", DID_CREATE_BACKUP, 27, 24, 115, 10},
        },
    };
}

// Without FS_MOUSEALIGN the position does not follow the pointer, unlike that of the other two
// dialogs.
DialogTemplate AboutDialog()
{
    // The text "#16" names the picture by resource number: icon 16, one of the two ids that
    // RegisterBitmaps registers for the program icon. The OK button ends at 2 + 14 = 16, just
    // below the frame that starts at 18.
    return DialogTemplate{
        "About",
        WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER,
        kDialogFrame,
        85, 18, 169, 98,
        {
            {WC_STATIC, SS_GROUPBOX | WS_VISIBLE, "", kNoId, 3, 18, 163, 77},
            {WC_STATIC, kLeftText, "Tivora 1.3 ", kNoId, 13, 78, 144, 8},
            {WC_STATIC, SS_ICON | WS_VISIBLE, "#16", DID_ABOUT_ICON, 73, 54, 21, 16},
            {WC_BUTTON, kPushButton, "OK", DID_OK, 65, 2, 40, 14},
        },
    };
}

}  // namespace

// Each template is stored under the DLG_ number that identifies its dialog, so a new dialog needs
// a builder above, an id in its header and a call here.
void RegisterDialogs()
{
    RegisterDialogTemplate(DLG_FIND, FindDialog());
    RegisterDialogTemplate(DLG_PROPERTIES, PropertiesDialog());
    RegisterDialogTemplate(DLG_ABOUT, AboutDialog());
}
