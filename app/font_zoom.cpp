/*
 * Turns Ctrl with plus, equals, minus or 0 into a font setting of the client window. A key that is
 * no zoom key is handed back with false; a zoom key is always taken, even when the font stays as
 * it is.
 */
#include "app/font_zoom.h"

#include <algorithm>
#include <string>

#include "platform/pm.h"
#include "ui/child_windows.h"
#include "ui/layout.h"
#include "ui/shell_state.h"

namespace {

constexpr int kSmallestPoints = 6;
constexpr int kLargestPoints = 36;

}  // namespace

bool ZoomFontKey(MPARAM mp1, MPARAM mp2)
{
    const USHORT flags = USHORT1FROMMP(mp1);
    const USHORT character = USHORT1FROMMP(mp2);
    if ((flags & KC_CTRL) == 0 || (flags & KC_CHAR) == 0 || (flags & KC_ALT) != 0)
        return false;
    int step = 0;
    switch (character) {
    case '+':
    case '=': step = 1; break;
    case '-': step = -1; break;
    case '0': step = 0; break;
    default: return false;
    }
    // The release is taken but changes nothing, so one keystroke makes one step.
    if ((flags & KC_KEYUP) != 0)
        return true;
    if (character == '0') {
        // Removes the setting instead of choosing a size, so the client has no font of its own any
        // more.
        WinRemovePresParam(ShellState.ClientWindow, PP_FONTNAMESIZE);
        return true;
    }
    // The new size follows the font the lists show now.
    FONTMETRICS metrics;
    if (!MeasureFont(ChildWindows.TitleEntry, metrics))
        return true;
    // The nominal size is in tenths of a point, and adding 5 rounds it: 105 gives 11, and a step
    // up makes 12. At 36 a further step up stays at 36.
    const int points = std::clamp((metrics.sNominalPointSize + 5) / 10 + step, kSmallestPoints, kLargestPoints);
    const std::string font = std::to_string(points) + "." + metrics.szFamilyname;
    WinSetPresParam(ShellState.ClientWindow, PP_FONTNAMESIZE, static_cast<ULONG>(font.size() + 1), font.c_str());
    return true;
}
