// Focus changes reported by Qt, turned into the owner notifications.
#pragma once

#include <Qt>

#include "platform/pm_types.h"

namespace platform {

// A control's widget gained or lost Qt's focus. Focus that moves to a menu
// or a pop-up menu does not count: the control keeps the focus meanwhile.
void QtFocusIn(HWND hwnd, Qt::FocusReason reason);
void QtFocusOut(HWND hwnd, Qt::FocusReason reason);

}  // namespace platform
