// Message numbers, notification codes, styles and flags of the window API,
// and the small records that some messages point to.
#pragma once

#include "platform/pm_types.h"

// Window messages.
inline constexpr ULONG WM_NULL = 0x0000;
inline constexpr ULONG WM_CREATE = 0x0001;
inline constexpr ULONG WM_DESTROY = 0x0002;
inline constexpr ULONG WM_SIZE = 0x0007;
inline constexpr ULONG WM_HITTEST = 0x000C;
inline constexpr ULONG WM_COMMAND = 0x0020;
inline constexpr ULONG WM_PAINT = 0x0023;
inline constexpr ULONG WM_TIMER = 0x0024;
inline constexpr ULONG WM_CLOSE = 0x0029;
inline constexpr ULONG WM_QUIT = 0x002A;
inline constexpr ULONG WM_PRESPARAMCHANGED = 0x002F;
inline constexpr ULONG WM_CONTROL = 0x0030;
inline constexpr ULONG WM_INITDLG = 0x003B;
inline constexpr ULONG WM_MOUSEMOVE = 0x0070;
inline constexpr ULONG WM_BUTTON1DOWN = 0x0071;
inline constexpr ULONG WM_BUTTON1UP = 0x0072;
inline constexpr ULONG WM_CHAR = 0x007A;
inline constexpr ULONG WM_BUTTON1CLICK = 0x0413;
inline constexpr ULONG WM_BUTTON2CLICK = 0x0416;
// The keyboard asks a control for its pop-up menu (Shift+F10 or the Menu
// key): mp1 the point in the control's coordinates where it should open,
// mp2 low word FALSE (not the pointer), high word TRUE (the keyboard).
inline constexpr ULONG WM_CONTEXTMENU = 0x0404;
// Ours: the file a window watches (WinWatchFile) changed on the disk. mp1 is
// TRUE when a file bears its name now, FALSE when it is gone.
inline constexpr ULONG WM_FILECHANGED = 0x0480;
// Ours: links were dropped on a list box (platform/pm_drop.h), sent to its
// owner during the drop. mp1 is the row under the pointer as a SHORT
// (LIT_END below the last row), mp2 points to the DROPLINKS, valid until the
// message returns. The owner returns TRUE when it took the links.
inline constexpr ULONG WM_DROPLINKS = 0x0481;
// Ours: the window manager's decoration around a frame got its size (after
// the frame was first shown) or a new one; posted to the frame's client.
// WinQueryFrameMargins tells the new widths.
inline constexpr ULONG WM_FRAMEMARGINS = 0x0484;
// Ours: a list box that shows marks (LM_SHOWITEMMARKS) asks its owner for
// the mark of a row it paints, or whose tool tip or description is wanted.
// mp1 is MPFROM2SHORT(index, the list's window id), mp2 points to an
// ITEMMARK, which comes as LIM_NONE without a note; the owner fills it in.
// The list keeps no marks: it asks again each time, so a mark follows its
// item wherever the owner moves it.
inline constexpr ULONG WM_QUERYITEMMARK = 0x0487;
// Ours: a link check started with WinStartLinkCheck has answers to take
// (WinTakeLinkAnswers). mp1 is FALSE while it runs and TRUE once, at its
// end, when every link is answered or the check was stopped.
inline constexpr ULONG WM_LINKSCHECKED = 0x0486;

// Source of a WM_COMMAND (high word of mp2's low half).
inline constexpr USHORT CMDSRC_PUSHBUTTON = 1;
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_ACCELERATOR = 3;

// List box messages, notifications and special indexes.
inline constexpr ULONG LM_QUERYITEMCOUNT = 0x0160;
inline constexpr ULONG LM_INSERTITEM = 0x0161;
inline constexpr ULONG LM_SETTOPINDEX = 0x0162;
inline constexpr ULONG LM_DELETEITEM = 0x0163;
inline constexpr ULONG LM_SELECTITEM = 0x0164;
inline constexpr ULONG LM_QUERYSELECTION = 0x0165;
inline constexpr ULONG LM_SETITEMTEXT = 0x0166;
inline constexpr ULONG LM_QUERYITEMTEXTLENGTH = 0x0167;
inline constexpr ULONG LM_QUERYITEMTEXT = 0x0168;
inline constexpr ULONG LM_SEARCHSTRING = 0x016B;
inline constexpr ULONG LM_QUERYTOPINDEX = 0x016D;
inline constexpr ULONG LM_DELETEALL = 0x016E;
// Ours: a number that changes whenever the list's items change (inserted,
// deleted, or given a new text); equal numbers mean equal items.
inline constexpr ULONG LM_QUERYCONTENTVERSION = 0x01A0;
// Ours: the whole text of item mp1, whatever its length. mp2 points to a
// std::string_view that receives the item's bytes; they stay valid until the
// list changes. Returns the length, or LIT_NONE for no such item.
inline constexpr ULONG LM_QUERYITEMBYTES = 0x01A1;
// Ours: the item shown at the point mp1 (x, y in the list's own coordinates,
// as a button message to the list carries them), or LIT_NONE where no item
// is shown: below the last item, outside the list.
inline constexpr ULONG LM_QUERYITEMATPOINT = 0x01A4;
// Ours: one step of a drag's scroll. While the left button pressed in the
// list is held with the pointer past the list's top or bottom edge, the list
// scrolls one item that way and the selection goes to the item now wholly in
// sight at that edge. Otherwise nothing happens. Returns TRUE when it scrolled.
inline constexpr ULONG LM_DRAGSCROLL = 0x01A5;
// Ours: moves item mp1 to index mp2 (LIT_END for the end) of the list as it
// is without the item. The items and the selection end as LM_DELETEITEM and
// LM_INSERTITEM would leave them (a selected item moved is no longer
// selected); the view hears of it as new data of the rows in between, and
// lays out no row again. Returns the item's new index, or LIT_NONE when
// there is no item mp1.
inline constexpr ULONG LM_MOVEITEM = 0x01A6;
// Ours: mp1 TRUE shows a column of marks at the start of the rows, FALSE
// (as the list starts) hides it. While it is hidden, the list asks its owner
// nothing and paints as it always did. Every LM_SHOWITEMMARKS, TRUE again
// too, paints the rows in sight anew, so the owner sends it after marks
// changed; a screen reader hears when the current row's description changed.
inline constexpr ULONG LM_SHOWITEMMARKS = 0x01A7;

// The kinds of mark on a list row (WM_QUERYITEMMARK). Each has a shape of
// its own, so that the shape alone tells them apart.
inline constexpr USHORT LIM_NONE = 0;       // nothing, and no tool tip
inline constexpr USHORT LIM_GOOD = 1;       // a check mark
inline constexpr USHORT LIM_MOVED = 2;      // an arrow
inline constexpr USHORT LIM_BAD = 3;        // a cross
inline constexpr USHORT LIM_TROUBLE = 4;    // an exclamation sign
inline constexpr USHORT LIM_SKIPPED = 5;    // a short dash
inline constexpr USHORT LIM_DUPLICATE = 6;  // two stacked sheets

// The mark of one row. The note (UTF-8) is the row's tool tip and the
// description a screen reader gives of it; the owner keeps it valid until
// it is asked again.
struct ITEMMARK {
    USHORT Kind = LIM_NONE;
    const char* Note = nullptr;
};

inline constexpr USHORT LN_SELECT = 1;
inline constexpr USHORT LN_SETFOCUS = 2;
inline constexpr USHORT LN_KILLFOCUS = 3;
inline constexpr USHORT LN_SCROLL = 4;
inline constexpr USHORT LN_ENTER = 5;

inline constexpr SHORT LIT_NONE = -1;
inline constexpr SHORT LIT_FIRST = -1;
inline constexpr SHORT LIT_END = -1;
inline constexpr SHORT LIT_SORTASCENDING = -2;
inline constexpr SHORT LIT_SORTDESCENDING = -3;

inline constexpr USHORT LSS_SUBSTRING = 0x0001;
inline constexpr USHORT LSS_PREFIX = 0x0002;
inline constexpr USHORT LSS_CASESENSITIVE = 0x0004;

// Entry field messages and notifications.
inline constexpr ULONG EM_QUERYCHANGED = 0x0140;
inline constexpr ULONG EM_QUERYSEL = 0x0141;
inline constexpr ULONG EM_SETSEL = 0x0142;
inline constexpr ULONG EM_SETTEXTLIMIT = 0x0143;
inline constexpr ULONG EM_CUT = 0x0144;
inline constexpr ULONG EM_COPY = 0x0145;
inline constexpr ULONG EM_CLEAR = 0x0146;
inline constexpr ULONG EM_PASTE = 0x0147;
// The field's own undo and redo of the typing since its text was last set.
inline constexpr ULONG EM_UNDO = 0x0148;
inline constexpr ULONG EM_REDO = 0x0149;
// What EM_UNDO and EM_REDO would do: EUF_UNDO and EUF_REDO set when there is
// typing to undo or to redo.
inline constexpr ULONG EM_QUERYUNDO = 0x014A;
inline constexpr USHORT EUF_UNDO = 0x0001;
inline constexpr USHORT EUF_REDO = 0x0002;

inline constexpr USHORT EN_SETFOCUS = 1;
inline constexpr USHORT EN_KILLFOCUS = 2;
inline constexpr USHORT EN_CHANGE = 4;

// Button messages and results.
inline constexpr ULONG BM_CLICK = 0x0120;
inline constexpr ULONG BM_QUERYCHECK = 0x0124;
inline constexpr ULONG BM_SETCHECK = 0x0125;

// Menu messages and item attributes.
inline constexpr ULONG MM_SETITEMATTR = 0x0192;
inline constexpr ULONG MM_QUERYITEMATTR = 0x0193;
// The text of item mp1 (low word; found in submenus when the high word is
// TRUE), as a menu template spells it ("~" before the mnemonic, a tab before
// the key): MM_SETITEMTEXT takes it from the const char* in mp2 and returns
// TRUE when the item was found; MM_QUERYITEMTEXT copies it into the
// std::string* in mp2 and returns its length, or -1 for no such item.
inline constexpr ULONG MM_SETITEMTEXT = 0x0194;
inline constexpr ULONG MM_QUERYITEMTEXT = 0x0195;
// Opens the menus down to item mp1 (low word; found in submenus when the
// high word is TRUE) as a press of its mnemonics would; an item that is a
// submenu opens too. TRUE when the item was found.
inline constexpr ULONG MM_SELECTITEM = 0x018E;
inline constexpr USHORT MIA_DISABLED = 0x4000;

// Help manager.
inline constexpr ULONG HM_HELP_INDEX = 0x022A;
inline constexpr ULONG HM_HELP_CONTENTS = 0x022B;

// Key flags (low word of WM_CHAR's mp1) and virtual keys (high word of mp2).
inline constexpr USHORT KC_CHAR = 0x0001;
inline constexpr USHORT KC_VIRTUALKEY = 0x0002;
inline constexpr USHORT KC_SCANCODE = 0x0004;
inline constexpr USHORT KC_SHIFT = 0x0008;
inline constexpr USHORT KC_CTRL = 0x0010;
inline constexpr USHORT KC_ALT = 0x0020;
inline constexpr USHORT KC_KEYUP = 0x0040;

inline constexpr USHORT VK_BACKSPACE = 0x05;
inline constexpr USHORT VK_TAB = 0x06;
inline constexpr USHORT VK_BACKTAB = 0x07;
inline constexpr USHORT VK_NEWLINE = 0x08;
inline constexpr USHORT VK_SHIFT = 0x09;
inline constexpr USHORT VK_CTRL = 0x0A;
inline constexpr USHORT VK_ALT = 0x0B;
inline constexpr USHORT VK_ESC = 0x0F;
inline constexpr USHORT VK_SPACE = 0x10;
inline constexpr USHORT VK_PAGEUP = 0x11;
inline constexpr USHORT VK_PAGEDOWN = 0x12;
inline constexpr USHORT VK_END = 0x13;
inline constexpr USHORT VK_HOME = 0x14;
inline constexpr USHORT VK_LEFT = 0x15;
inline constexpr USHORT VK_UP = 0x16;
inline constexpr USHORT VK_RIGHT = 0x17;
inline constexpr USHORT VK_DOWN = 0x18;
inline constexpr USHORT VK_INSERT = 0x1A;
inline constexpr USHORT VK_DELETE = 0x1B;
inline constexpr USHORT VK_ENTER = 0x1E;
inline constexpr USHORT VK_F1 = 0x20;
inline constexpr USHORT VK_F5 = 0x24;
inline constexpr USHORT VK_F8 = 0x27;

// Window styles.
inline constexpr ULONG WS_VISIBLE = 0x80000000;
inline constexpr ULONG WS_DISABLED = 0x40000000;
inline constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
inline constexpr ULONG WS_SAVEBITS = 0x04000000;
inline constexpr ULONG WS_GROUP = 0x00010000;
inline constexpr ULONG WS_TABSTOP = 0x00020000;

inline constexpr ULONG LS_MULTIPLESEL = 0x0001;
inline constexpr ULONG LS_NOADJUSTPOS = 0x0004;
inline constexpr ULONG LS_HORZSCROLL = 0x0008;

inline constexpr ULONG ES_LEFT = 0x0000;
inline constexpr ULONG ES_CENTER = 0x0001;
inline constexpr ULONG ES_RIGHT = 0x0002;
inline constexpr ULONG ES_AUTOSCROLL = 0x0004;
inline constexpr ULONG ES_MARGIN = 0x0008;
inline constexpr ULONG ES_READONLY = 0x0020;

inline constexpr ULONG BS_PUSHBUTTON = 0x0000;
inline constexpr ULONG BS_CHECKBOX = 0x0001;
inline constexpr ULONG BS_AUTOCHECKBOX = 0x0002;
inline constexpr ULONG BS_BITMAP = 0x0040;
inline constexpr ULONG BS_DEFAULT = 0x0400;
inline constexpr ULONG BS_NOPOINTERFOCUS = 0x0800;

inline constexpr ULONG SS_TEXT = 0x0001;
inline constexpr ULONG SS_GROUPBOX = 0x0005;
inline constexpr ULONG SS_ICON = 0x0007;
inline constexpr ULONG DT_LEFT = 0x0000;

inline constexpr ULONG FS_DLGBORDER = 0x00000080;
inline constexpr ULONG FS_MOUSEALIGN = 0x00000400;

// Frame creation flags.
inline constexpr ULONG FCF_TITLEBAR = 0x00000001;
inline constexpr ULONG FCF_SYSMENU = 0x00000002;
inline constexpr ULONG FCF_MENU = 0x00000004;
inline constexpr ULONG FCF_SIZEBORDER = 0x00000008;
inline constexpr ULONG FCF_MINBUTTON = 0x00000010;
inline constexpr ULONG FCF_MAXBUTTON = 0x00000020;
inline constexpr ULONG FCF_SHELLPOSITION = 0x00000400;
inline constexpr ULONG FCF_TASKLIST = 0x00000800;
inline constexpr ULONG FCF_ICON = 0x00004000;
inline constexpr ULONG FCF_ACCELTABLE = 0x00008000;
inline constexpr ULONG FCF_STANDARD = 0x0000CC3F;

// Class styles.
inline constexpr ULONG CS_SIZEREDRAW = 0x00000004;
inline constexpr ULONG CS_HITTEST = 0x00000008;
inline constexpr ULONG CS_SYNCPAINT = 0x02000000;

// Frame control ids and window relations.
inline constexpr USHORT FID_SYSMENU = 0x8002;
inline constexpr USHORT FID_TITLEBAR = 0x8003;
inline constexpr USHORT FID_MENU = 0x8005;
inline constexpr USHORT FID_CLIENT = 0x8008;
inline constexpr LONG QW_OWNER = 4;
inline constexpr LONG QW_PARENT = 5;

// Window positioning.
inline constexpr ULONG SWP_SIZE = 0x0001;
inline constexpr ULONG SWP_MOVE = 0x0002;
inline constexpr ULONG SWP_ZORDER = 0x0004;
inline constexpr ULONG SWP_SHOW = 0x0008;
inline constexpr ULONG SWP_HIDE = 0x0010;
inline constexpr ULONG SWP_ACTIVATE = 0x0080;

// System values and pointers.
inline constexpr LONG SV_CXSCREEN = 20;
inline constexpr LONG SV_CYSCREEN = 21;
inline constexpr LONG SPTR_ARROW = 1;
inline constexpr LONG SPTR_SIZEWE = 8;

inline constexpr MRESULT HT_NORMAL = 0;

// Message boxes: styles and answers.
inline constexpr ULONG MB_OK = 0x0000;
inline constexpr ULONG MB_OKCANCEL = 0x0001;
inline constexpr ULONG MB_YESNO = 0x0004;
inline constexpr ULONG MB_CANCEL = 0x0006;
inline constexpr ULONG MB_ICONQUESTION = 0x0010;
inline constexpr ULONG MB_ICONEXCLAMATION = 0x0020;
inline constexpr ULONG MB_DEFBUTTON2 = 0x0100;
inline constexpr ULONG MB_MOVEABLE = 0x4000;

inline constexpr ULONG MBID_OK = 1;
inline constexpr ULONG MBID_CANCEL = 2;
inline constexpr ULONG MBID_YES = 6;
inline constexpr ULONG MBID_NO = 7;
inline constexpr ULONG MBID_ERROR = 0xFFFF;

inline constexpr ULONG DID_OK = 1;
inline constexpr ULONG DID_CANCEL = 2;
inline constexpr ULONG DID_ERROR = 0xFFFF;

// Colour indexes and presentation parameters.
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_BACKGROUND = 0;
inline constexpr LONG CLR_DARKBLUE = 9;
inline constexpr LONG CLR_PALEGRAY = 15;

inline constexpr ULONG PP_FOREGROUNDCOLORINDEX = 2;
inline constexpr ULONG PP_BACKGROUNDCOLOR = 3;
inline constexpr ULONG PP_BACKGROUNDCOLORINDEX = 4;
inline constexpr ULONG PP_FONTNAMESIZE = 15;

// Pop-up menus.
inline constexpr ULONG PU_HCONSTRAIN = 0x0002;
inline constexpr ULONG PU_VCONSTRAIN = 0x0004;
inline constexpr ULONG PU_MOUSEBUTTON1 = 0x0040;
inline constexpr ULONG PU_MOUSEBUTTON2 = 0x0080;

// Memory, files and search.
inline constexpr ULONG PAG_READ = 0x0001;
inline constexpr ULONG PAG_WRITE = 0x0002;
inline constexpr ULONG PAG_COMMIT = 0x0010;

inline constexpr ULONG OPEN_ACTION_FAIL_IF_NEW = 0x0000;
inline constexpr ULONG OPEN_ACTION_OPEN_IF_EXISTS = 0x0001;
inline constexpr ULONG OPEN_ACCESS_READONLY = 0x0000;
inline constexpr ULONG OPEN_SHARE_DENYWRITE = 0x0020;
inline constexpr ULONG FILE_NORMAL = 0x0000;
inline constexpr ULONG FIL_STANDARD = 1;

inline constexpr ULONG DCPY_EXISTING = 0x0001;

inline constexpr ULONG SEARCH_PATH = 0x0000;
inline constexpr ULONG SEARCH_CUR_DIRECTORY = 0x0001;

inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
inline constexpr APIRET ERROR_PATH_NOT_FOUND = 3;
inline constexpr APIRET ERROR_ACCESS_DENIED = 5;
inline constexpr APIRET ERROR_INVALID_HANDLE = 6;
inline constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr APIRET ERROR_WRITE_FAULT = 29;
inline constexpr APIRET ERROR_READ_FAULT = 30;
inline constexpr APIRET ERROR_FILE_EXISTS = 80;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_OPEN_FAILED = 110;
inline constexpr APIRET ERROR_ENVVAR_NOT_FOUND = 203;
inline constexpr APIRET ERROR_FILE_TOO_LARGE = 223;
inline constexpr APIRET ERROR_DIRECTORY = 267;
// Ours: the name is neither a file nor a folder (a pipe, a device, a socket).
inline constexpr APIRET ERROR_NOT_REGULAR_FILE = 0x1001;
// Ours: two names lead to one and the same file.
inline constexpr APIRET ERROR_SAME_FILE = 0x1002;
// Ours: the new bytes took the file's place, but the disk did not confirm
// the folder's new entry: after a power loss the file may hold its old bytes.
inline constexpr APIRET ERROR_SAVE_NOT_DURABLE = 0x1003;
// Ours: a write in place failed and the old bytes could not be put back:
// the file may be damaged, and its previous version is kept beside it.
inline constexpr APIRET ERROR_SAVE_DAMAGED = 0x1004;
// Ours: an earlier save in place was interrupted, and its copy of the
// file's previous version is still beside the file.
inline constexpr APIRET ERROR_SAVE_INTERRUPTED = 0x1005;

// Window classes that the platform provides.
inline constexpr const char* WC_FRAME = "#1";
inline constexpr const char* WC_BUTTON = "#3";
inline constexpr const char* WC_ENTRYFIELD = "#6";
inline constexpr const char* WC_LISTBOX = "#7";
inline constexpr const char* WC_STATIC = "#5";
inline constexpr const char* WC_MENU = "#4";
inline constexpr const char* WC_TITLEBAR = "#9";
