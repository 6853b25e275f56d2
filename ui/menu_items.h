// Menu items' states and the opening of a pop-up menu, as every menu of the
// main window does them.
#pragma once

#include "platform/pm_types.h"

// Whether item id of a menu (found in its submenus too) can be chosen.
bool MenuItemEnabled(HWND menu, USHORT id);
void EnableMenuItem(HWND menu, USHORT id, bool enable);

// Opens a pop-up menu of the frame at the pointer, for the window that owns
// it, with either mouse button choosing; returns the point, in frame
// coordinates.
POINTL OpenPopupAtPointer(HWND owner, HWND menu);
// The same at a point of the owner (WM_CONTEXTMENU's mp1), for a pop-up the
// keyboard asked for.
POINTL OpenPopupAt(HWND owner, HWND menu, MPARAM ownerPoint);

// Opens the action bar's menus down to submenu id, and the submenu itself,
// for the keyboard to go on in it.
void OpenActionBarSubmenu(USHORT id);
