#include "document/change_tracking.h"

#include "document/tag_image.h"
#include "document/tag_store.h"
#include "platform/pm.h"

namespace {

const char* const kChangeStateTexts[] = {"No Changes", "Changed", "Mem Error"};

ChangeStateShower StateShower = nullptr;

ULONG ContentVersion(HWND list)
{
    return static_cast<ULONG>(WinSendMsg(list, LM_QUERYCONTENTVERSION, 0, 0));
}

}  // namespace

void ReleaseChangeBaseline()
{
    ReleaseTagImage(ChangeTracker.ChangeBaseline);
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
    BYTE* image = TakeTagImage(TagStore.TitleList, TagStore.UrlList, TagStore.TagCount);
    if (image == nullptr)
        return;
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
    // The tags are compared in place, one at a time, and the first
    // difference ends the comparison.
    const BYTE* baseline = ChangeTracker.ChangeBaseline;
    bool same = true;
    for (SHORT i = 0; i < TagStore.TagCount && same; ++i)
        same = TagTitle(i) == ImageTitle(baseline, i) && TagUrl(i) == ImageUrl(baseline, i);
    SetChangeState(same ? kNoChanges : kChanged);
}

void SetChangeState(USHORT state)
{
    ChangeTracker.ChangeState = state;
    if (StateShower != nullptr)
        StateShower(state);
}

void ShowChangeStateWith(ChangeStateShower show)
{
    StateShower = show;
}

const char* ChangeStateText(USHORT state)
{
    return kChangeStateTexts[state <= kMemError ? state : kMemError];
}
