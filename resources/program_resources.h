// Registers the program's menus, accelerator table, dialog templates,
// bitmaps and icons with the platform.
#pragma once

void RegisterProgramResources();
