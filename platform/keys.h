// Key events as WM_CHAR messages.
#pragma once

#include <QKeyEvent>

#include "platform/pm_types.h"

namespace platform {

// The virtual key of a Qt key, or 0 when it has none.
USHORT VirtualKeyOf(int qtKey);

// The parameters of the WM_CHAR message for a key press or release.
void KeyMessageParams(const QKeyEvent& event, MPARAM* mp1, MPARAM* mp2);

// Starts noting which top-level window each key press goes to, any window
// of the program (a message box or a menu too). Safe to call again.
void WatchKeyPresses();

// Sends the key event to the window as WM_CHAR; returns the result. A
// release whose press went to another top-level window (a message box that
// the press closed, say) or to none is not sent, and gives 0.
MRESULT SendKeyMessage(HWND hwnd, const QKeyEvent& event);
// True for the keys that ask for a pop-up menu: Shift+F10 and the Menu key.
bool IsContextMenuKey(const QKeyEvent& event);
// Sends WM_CONTEXTMENU for a pop-up asked by the keyboard, at point, in
// the control's own (bottom-left origin) coordinates.
MRESULT SendContextMenu(HWND hwnd, POINTL point);

}  // namespace platform
