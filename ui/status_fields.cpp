/*
 * Turns the tag store's counts, the disk stamp and the change state into the status line's texts.
 * The counter is written on demand or when a change is pending. The message line alternates
 * between hints and its normal text, which is worked out afresh each time.
 */
#include "ui/status_fields.h"

#include <cstdio>

#include "document/change_tracking.h"
#include "document/disk_stamp.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "platform/pm.h"
#include "ui/child_windows.h"

namespace {

constexpr const char* kChangedOnDisk = "File changed on disk - ";
constexpr const char* kDeletedOnDisk = "File deleted on disk - ";
constexpr const char* kUnloadableOnDisk = "File on disk can not be loaded - ";

}  // namespace

void SetTagCounter(HWND field, SHORT index, SHORT count)
{
    // The index counts from 0, so index 0 of 5 tags shows "Tag 1/5".
    std::snprintf(TagCounterText, sizeof TagCounterText, "Tag %i/%i", index + 1, static_cast<int>(count));
    WinSetWindowText(field, TagCounterText);
}

void ShowTagCounter()
{
    // Takes the pending change and drops the answer, so that the next refresh does not write the
    // same text again.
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
    // Editing also halts the countdown, so a hint is put off, not skipped.
    if (editing)
        return;
    // Counting from 12, the sixth tick shows the drag hint and the twelfth the right-button hint.
    --HintCountdown;
    if (HintCountdown == 0) {
        WinSetWindowText(ChildWindows.MessageLine, kRightButtonHint);
        HintCountdown = 12;
    } else if (HintCountdown == 6) {
        WinSetWindowText(ChildWindows.MessageLine, kDragHint);
    } else {
        ShowNormalMessage();
    }
}

std::string NormalMessageText()
{
    switch (DiskStamp.OnDisk) {
    case FileOnDisk::Agrees: return DocumentFile.FileCaption;
    case FileOnDisk::Changed: return kChangedOnDisk + DocumentFile.IniPath;
    case FileOnDisk::Deleted: return kDeletedOnDisk + DocumentFile.IniPath;
    case FileOnDisk::Unloadable: return kUnloadableOnDisk + DocumentFile.IniPath;
    }
    return DocumentFile.FileCaption;
}

void ShowNormalMessage()
{
    WinSetWindowText(ChildWindows.MessageLine, NormalMessageText().c_str());
}

void ShowChangeStateInField(USHORT state)
{
    WinSetWindowText(ChildWindows.ChangeStateField, ChangeStateText(state));
}
