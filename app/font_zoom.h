// Ctrl+plus, Ctrl+minus and Ctrl+0 change the font of the lists, the entry
// fields and the status line: they set the client's font, which the controls
// then take.
#pragma once

#include "platform/pm_types.h"

// Acts on a zoom key; false for any other key message.
bool ZoomFontKey(MPARAM mp1, MPARAM mp2);
