#include "ui/status_fields.h"

#include <cstdio>

#include "app/child_windows.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "editing/keyboard.h"
#include "platform/pm.h"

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

void RotateHints()
{
    if (Keyboard.EditingActive == 1)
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
