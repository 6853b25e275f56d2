// Inside the platform layer: the window classes the platform provides.
#pragma once

#include "platform/window_registry.h"

namespace platform {

void RegisterBuiltinClasses();

WindowClass ListBoxClass();
WindowClass EntryFieldClass();
WindowClass ButtonClass();
WindowClass StaticClass();
WindowClass MenuClass();

}  // namespace platform
