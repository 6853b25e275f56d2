#include "ui/status_fields.h"

#include <cstdio>

#include "document/change_tracking.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "platform/pm.h"
#include "ui/child_windows.h"

void SetTagCounter(HWND field, SHORT index, SHORT count)
{
    std::snprintf(TagCounterText, sizeof TagCounterText, "Tag %i/%i", index + 1, static_cast<int>(count));
    WinSetWindowText(field, TagCounterText);
}

void ShowTagCounter()
{
    TakeCounterChange();
    SetTagCounter(ChildWindows.TagCounterField, TagStore.CurrentTag, TagStore.TagCount);
}

void RefreshTagCounter()
{
    if (TakeCounterChange())
        SetTagCounter(ChildWindows.TagCounterField, TagStore.CurrentTag, TagStore.TagCount);
}

void RotateHints(bool editing)
{
    if (editing)
        return;
    --HintCountdown;
    if (HintCountdown == 0) {
        WinSetWindowText(ChildWindows.MessageLine, kRightButtonHint);
        HintCountdown = 12;
    } else if (HintCountdown == 6) {
        WinSetWindowText(ChildWindows.MessageLine, kDragHint);
    } else {
        WinSetWindowText(ChildWindows.MessageLine, DocumentFile.FileCaption.c_str());
    }
}

void ShowChangeStateInField(USHORT state)
{
    WinSetWindowText(ChildWindows.ChangeStateField, ChangeStateText(state));
}
