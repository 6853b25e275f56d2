// Ids of the About dialog (dialog 20).
#pragma once

#include "platform/pm_types.h"

inline constexpr ULONG DLG_ABOUT = 20;
inline constexpr USHORT DID_ABOUT_ICON = 21;
