// Inside the platform layer: menu bars, pop-up menus, accelerators, icons.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "platform/window_registry.h"

namespace platform {

// Fills the menu bar window's QMenuBar from menu template menuId.
void BuildMenuBar(Window& menuBar, ULONG menuId);
// Binds accelerator table tableId to the frame: each key posts WM_COMMAND.
void InstallAccelerators(HWND frame, ULONG tableId);
QIcon IconResource(ULONG id);
QPixmap BitmapResource(ULONG id);
// The menu text in Qt's form: "~" marks the mnemonic; a key hint after a
// tab is left out (a menu item shows it as its shortcut).
QString MenuText(const std::string& text);

}  // namespace platform
