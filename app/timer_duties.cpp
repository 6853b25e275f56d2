/*
 * Shares out the main window's timer ticks: the slow timer rotates hints, the fast one drives the
 * fly-over, drags and list scrolling.
 */
#include "app/timer_duties.h"

#include "editing/keyboard.h"
#include "editing/link_health.h"
#include "editing/selection.h"
#include "ui/fly_over.h"
#include "ui/split_bar.h"
#include "ui/status_fields.h"

void TimerTick(USHORT timer)
{
    switch (timer) {
    case kHintTimer:
        // The progress of a link check keeps the message line.
        RotateHints(Keyboard.EditingActive == 1 || LinkHealth.Running);
        return;
    case kTickTimer:
        TickFlyOver();
        // While the split bar is dragged, the tick ends here without tag-drag scrolling or list
        // syncing.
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
