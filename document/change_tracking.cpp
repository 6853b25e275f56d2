#include "document/change_tracking.h"

#include <cstring>

#include "app/child_windows.h"
#include "document/tag_store.h"
#include "platform/pm.h"

namespace {

const char* const kChangeStateTexts[] = {"No Changes", "Changed", "Mem Error"};

BYTE* AllocateImage(SHORT count)
{
    void* block = nullptr;
    if (DosAllocMem(&block, static_cast<ULONG>(count) * kTagRecordSize, PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR)
        return nullptr;
    return static_cast<BYTE*>(block);
}

}  // namespace

void FillTagImage(BYTE* image)
{
    for (SHORT i = 0; i < TagStore.TagCount; ++i) {
        ReadTag(i);
        BYTE* record = image + static_cast<std::size_t>(i) * kTagRecordSize;
        std::memcpy(record, TitleBuffer, std::strlen(TitleBuffer));
        std::memcpy(record + kUrlOffset, UrlBuffer, std::strlen(UrlBuffer));
    }
}

void ReleaseChangeBaseline()
{
    if (ChangeTracker.ChangeBaseline != nullptr)
        DosFreeMem(ChangeTracker.ChangeBaseline);
    ChangeTracker.ChangeBaseline = nullptr;
    ChangeTracker.BaselinePresent = false;
}

void TakeBaseline()
{
    ReleaseChangeBaseline();
    ChangeTracker.BaselineCount = TagStore.TagCount;
    if (TagStore.TagCount == 0) {
        ChangeTracker.BaselinePresent = true;
        return;
    }
    BYTE* image = AllocateImage(TagStore.TagCount);
    if (image == nullptr)
        return;
    FillTagImage(image);
    ChangeTracker.ChangeBaseline = image;
    ChangeTracker.BaselinePresent = true;
}

void CheckChanges()
{
    if (TagStore.TagCount != ChangeTracker.BaselineCount) {
        SetChangeState(kChanged);
        return;
    }
    if (TagStore.TagCount == 0) {
        SetChangeState(kNoChanges);
        return;
    }
    if (!ChangeTracker.BaselinePresent) {
        SetChangeState(kMemError);
        return;
    }
    BYTE* image = AllocateImage(TagStore.TagCount);
    if (image == nullptr) {
        SetChangeState(kMemError);
        return;
    }
    FillTagImage(image);
    const bool same =
        std::memcmp(image, ChangeTracker.ChangeBaseline, static_cast<std::size_t>(TagStore.TagCount) * kTagRecordSize) ==
        0;
    DosFreeMem(image);
    SetChangeState(same ? kNoChanges : kChanged);
}

void SetChangeState(USHORT state)
{
    ChangeTracker.ChangeState = state;
    WinSetWindowText(ChildWindows.ChangeStateField, kChangeStateTexts[state <= kMemError ? state : kMemError]);
}
