#include "app/timer_duties.h"

#include "editing/keyboard.h"
#include "editing/selection.h"
#include "ui/fly_over.h"
#include "ui/split_bar.h"
#include "ui/status_fields.h"

void TimerTick(USHORT timer)
{
    switch (timer) {
    case kHintTimer:
        RotateHints(Keyboard.EditingActive == 1);
        return;
    case kTickTimer:
        TickFlyOver();
        if (Split.SplitDragArmed == 1 && Selection.LeftButtonHeld == 1) {
            TrackSplitDrag();
            return;
        }
        ScrollTagDrag();
        SyncListScroll();
        return;
    default:
        return;
    }
}
