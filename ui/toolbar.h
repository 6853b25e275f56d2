// The toolbar: 14 bitmap push buttons along the top of the client area, in
// two sizes.
#pragma once

#include "platform/pm_types.h"

inline constexpr int kToolbarButtonCount = 14;

struct ToolbarRecord {
    // 25 with small icons, 35 with large ones.
    USHORT ButtonSize = 25;
    // 0 for the small bitmaps, 20 for the large ones.
    USHORT IconSetBase = 0;
    HWND ToolbarButtons[kToolbarButtonCount] = {};
    PFNWP SavedButtonProc = nullptr;
};

inline ToolbarRecord Toolbar;

// The command of each button, in toolbar order.
extern const USHORT kToolbarCommands[kToolbarButtonCount];

// (Re)creates the buttons as children of the client and lays them out.
void BuildToolbar(HWND client);

// After the Properties dialog: rebuilds the toolbar when the icon size
// setting and the buttons' size disagree.
void SwitchToolbarIconSize();
