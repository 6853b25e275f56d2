#include "document/change_tracking.h"

#include <cstring>

#include "app/child_windows.h"
#include "document/tag_store.h"
#include "platform/pm.h"

namespace {

const char* const kChangeStateTexts[] = {"No Changes", "Changed", "Mem Error"};

ULONG ContentVersion(HWND list)
{
    return static_cast<ULONG>(WinSendMsg(list, LM_QUERYCONTENTVERSION, 0, 0));
}

BYTE* AllocateImage(SHORT count)
{
    void* block = nullptr;
    if (DosAllocMem(&block, static_cast<ULONG>(count) * kTagRecordSize, PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR)
        return nullptr;
    return static_cast<BYTE*>(block);
}

// Copies tag index into a zero-filled record.
void FillTagRecord(SHORT index, BYTE* record)
{
    ReadTag(index);
    std::memcpy(record, TitleBuffer, std::strlen(TitleBuffer));
    std::memcpy(record + kUrlOffset, UrlBuffer, std::strlen(UrlBuffer));
}

}  // namespace

void FillTagImage(BYTE* image)
{
    for (SHORT i = 0; i < TagStore.TagCount; ++i)
        FillTagRecord(i, image + static_cast<std::size_t>(i) * kTagRecordSize);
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
    ChangeTracker.TitleVersion = ContentVersion(TagStore.TitleList);
    ChangeTracker.UrlVersion = ContentVersion(TagStore.UrlList);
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
    if (ContentVersion(TagStore.TitleList) == ChangeTracker.TitleVersion &&
        ContentVersion(TagStore.UrlList) == ChangeTracker.UrlVersion) {
        SetChangeState(kNoChanges);
        return;
    }
    // The tags are compared one record at a time, so the image to compare
    // is a single record and the first difference ends the comparison.
    BYTE* record = AllocateImage(1);
    if (record == nullptr) {
        SetChangeState(kMemError);
        return;
    }
    bool same = true;
    for (SHORT i = 0; i < TagStore.TagCount && same; ++i) {
        std::memset(record, 0, kTagRecordSize);
        FillTagRecord(i, record);
        const BYTE* baseline = ChangeTracker.ChangeBaseline + static_cast<std::size_t>(i) * kTagRecordSize;
        same = std::memcmp(record, baseline, kTagRecordSize) == 0;
    }
    DosFreeMem(record);
    SetChangeState(same ? kNoChanges : kChanged);
}

void SetChangeState(USHORT state)
{
    ChangeTracker.ChangeState = state;
    WinSetWindowText(ChildWindows.ChangeStateField, kChangeStateTexts[state <= kMemError ? state : kMemError]);
}
