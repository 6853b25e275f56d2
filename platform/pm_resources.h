// Resources: menus, accelerator tables, dialog templates, bitmaps and icons.
// The program registers its resources as data tables at start-up; the
// platform builds windows from them when a window, menu or dialog asks for
// a resource id.
#pragma once

#include <string>
#include <vector>

#include "platform/pm_constants.h"

// Menu items.
inline constexpr USHORT MIS_TEXT = 0x0001;
inline constexpr USHORT MIS_SEPARATOR = 0x0004;
inline constexpr USHORT MIS_SUBMENU = 0x0010;
inline constexpr USHORT MIS_BUTTONSEPARATOR = 0x0200;
inline constexpr USHORT MID_NONE = 0xFFFF;

struct MenuItemTemplate {
    USHORT style = MIS_TEXT;
    USHORT attribute = 0;
    USHORT id = 0;
    // "~" marks the mnemonic; the text after a tab is the key hint.
    std::string text;
    std::vector<MenuItemTemplate> submenu;
};

struct MenuTemplate {
    std::vector<MenuItemTemplate> items;
};

// Accelerators.
inline constexpr USHORT AF_CHAR = 0x0001;
inline constexpr USHORT AF_VIRTUALKEY = 0x0002;
inline constexpr USHORT AF_SHIFT = 0x0008;
inline constexpr USHORT AF_CONTROL = 0x0010;
inline constexpr USHORT AF_ALT = 0x0020;

struct AccelEntry {
    USHORT flags = 0;
    USHORT key = 0;  // a character, or a virtual key with AF_VIRTUALKEY
    USHORT command = 0;
};

struct AccelTable {
    std::vector<AccelEntry> entries;
};

// Dialog templates, in dialog units with the origin at the bottom-left.
struct DialogItemTemplate {
    const char* className = WC_STATIC;
    ULONG style = 0;
    std::string text;
    USHORT id = 0xFFFF;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
    std::string title;
    ULONG frameStyle = 0;
    ULONG frameFlags = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    std::vector<DialogItemTemplate> items;
};

void RegisterMenuTemplate(ULONG id, MenuTemplate menu);
void RegisterAccelTable(ULONG id, AccelTable table);
void RegisterDialogTemplate(ULONG id, DialogTemplate dialog);
// A bitmap or icon given as XPM data.
void RegisterBitmap(ULONG id, const char* const* xpm);
void RegisterIcon(ULONG id, const char* const* xpm);

const MenuTemplate* FindMenuTemplate(ULONG id);
const AccelTable* FindAccelTable(ULONG id);
const DialogTemplate* FindDialogTemplate(ULONG id);

// Menus as windows.
HWND WinLoadMenu(HWND owner, HMODULE module, ULONG menuId);
BOOL WinPopupMenu(HWND parent, HWND owner, HWND menu, LONG x, LONG y, LONG itemId, ULONG options);
