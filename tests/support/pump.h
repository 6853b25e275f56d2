// Helpers for tests that need Qt events or posted messages delivered.
#pragma once

#include <vector>

#include "platform/pm.h"

// Delivers pending Qt events and dispatches every posted message; returns the
// messages that were dispatched. A WM_QUIT is not dispatched; quitSeen tells.
struct PumpResult {
    std::vector<QMSG> dispatched;
    bool quitSeen = false;
};
PumpResult PumpMessages();
