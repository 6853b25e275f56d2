#include "document/change_tracking.h"

#include <algorithm>

#include "document/tag_image.h"
#include "document/tag_store.h"
#include "platform/pm.h"

namespace {

const char* const kChangeStateTexts[] = {"No Changes", "Changed", "Mem Error"};

ChangeStateShower StateShower = nullptr;

bool TagDiffers(int index)
{
    const BYTE* baseline = ChangeTracker.ChangeBaseline;
    const auto i = static_cast<SHORT>(index);
    return TagTitle(i) != ImageTitle(baseline, i) || TagUrl(i) != ImageUrl(baseline, i);
}

// The baseline tags [first, last) leave what is known.
void Forget(int first, int last)
{
    ChangeTrackerRecord& t = ChangeTracker;
    for (int j = first; j < last; ++j) {
        t.Differing -= t.Differs[static_cast<std::size_t>(j)];
        t.Differs[static_cast<std::size_t>(j)] = 0;
    }
}

// Nothing is known: every tag is in the window.
void ForgetAll()
{
    ChangeTrackerRecord& t = ChangeTracker;
    t.Differs.assign(static_cast<std::size_t>(t.BaselineCount), 0);
    t.Differing = 0;
    t.WindowStart = 0;
    t.WindowEnd = TagStore.TagCount;
    t.Shift = TagStore.TagCount - t.BaselineCount;
    t.Known = true;
}

// The window widens to take in the tag at index, which an operation is about
// to touch, and the tags between; the tags it takes in leave what is known.
void Widen(int index)
{
    ChangeTrackerRecord& t = ChangeTracker;
    // An empty window with nothing shifted can be anywhere.
    if (t.WindowStart == t.WindowEnd && t.Shift == 0)
        t.WindowStart = t.WindowEnd = index;
    if (index < t.WindowStart) {
        Forget(index, t.WindowStart);
        t.WindowStart = index;
    } else if (index >= t.WindowEnd) {
        Forget(t.WindowEnd - t.Shift, index + 1 - t.Shift);
        t.WindowEnd = index + 1;
    }
}

void Follow(const TagTouch& touch)
{
    ChangeTrackerRecord& t = ChangeTracker;
    const int index = touch.Index;
    switch (touch.What) {
    case TagTouch::Kind::Changed:
        Widen(index);
        return;
    case TagTouch::Kind::Inserted:
        // The tags from index on move down a place: those before the window
        // go into it, those behind it keep their counterparts.
        if (t.WindowStart == t.WindowEnd && t.Shift == 0)
            t.WindowStart = t.WindowEnd = index;
        if (index <= t.WindowEnd) {
            Forget(std::min(index, t.WindowStart), t.WindowStart);
            t.WindowStart = std::min(index, t.WindowStart);
            ++t.WindowEnd;
        } else {
            Forget(t.WindowEnd - t.Shift, index - t.Shift);
            t.WindowEnd = index + 1;
        }
        ++t.Shift;
        return;
    case TagTouch::Kind::Removed:
        // The tags behind index move up a place.
        if (t.WindowStart == t.WindowEnd && t.Shift == 0)
            t.WindowStart = t.WindowEnd = index;
        if (index < t.WindowStart) {
            Forget(index, t.WindowStart);
            t.WindowStart = index;
            --t.WindowEnd;
        } else if (index < t.WindowEnd) {
            --t.WindowEnd;
        } else {
            Forget(t.WindowEnd - t.Shift, index + 1 - t.Shift);
            t.WindowEnd = index;
        }
        --t.Shift;
        return;
    }
}

// Brings what is known up to the tags as they are now.
void FollowTouches()
{
    const TagTouchLog log = TakeTagTouches();
    ChangeTrackerRecord& t = ChangeTracker;
    if (!t.BaselinePresent) {
        t.Known = false;
        return;
    }
    if (!t.Known || log.Everything) {
        ForgetAll();
        return;
    }
    for (int k = 0; k < log.Count; ++k)
        Follow(log.Touches[k]);
    // A count set around the store is followed by no touch.
    if (t.Shift != TagStore.TagCount - t.BaselineCount)
        ForgetAll();
}

// With the counts equal, the tags in the window are compared.
void CompareWindow()
{
    ChangeTrackerRecord& t = ChangeTracker;
    for (int i = t.WindowStart; i < t.WindowEnd; ++i) {
        const BYTE differs = TagDiffers(i) ? 1 : 0;
        t.Differs[static_cast<std::size_t>(i)] = differs;
        t.Differing += differs;
    }
    t.WindowStart = t.WindowEnd = 0;
}

}  // namespace

void ReleaseChangeBaseline()
{
    ReleaseTagImage(ChangeTracker.ChangeBaseline);
    ChangeTracker.ChangeBaseline = nullptr;
    ChangeTracker.BaselinePresent = false;
    ChangeTracker.Known = false;
}

void TakeBaseline()
{
    ReleaseChangeBaseline();
    ChangeTracker.BaselineCount = TagStore.TagCount;
    // The tags are the baseline's: every one equals its counterpart.
    TakeTagTouches();
    ChangeTracker.Differs.assign(static_cast<std::size_t>(TagStore.TagCount), 0);
    ChangeTracker.Differing = 0;
    ChangeTracker.WindowStart = ChangeTracker.WindowEnd = 0;
    ChangeTracker.Shift = 0;
    if (TagStore.TagCount == 0) {
        ChangeTracker.BaselinePresent = true;
        ChangeTracker.Known = true;
        return;
    }
    BYTE* image = TakeTagImage(TagStore.TitleList, TagStore.UrlList, TagStore.TagCount);
    if (image == nullptr)
        return;
    ChangeTracker.ChangeBaseline = image;
    ChangeTracker.BaselinePresent = true;
    ChangeTracker.Known = true;
}

void CheckChanges()
{
    FollowTouches();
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
    CompareWindow();
    SetChangeState(ChangeTracker.Differing == 0 ? kNoChanges : kChanged);
}

USHORT ComparedInFull()
{
    if (TagStore.TagCount != ChangeTracker.BaselineCount)
        return kChanged;
    if (TagStore.TagCount == 0)
        return kNoChanges;
    if (!ChangeTracker.BaselinePresent)
        return kMemError;
    // The tags are compared in place, one at a time, and the first
    // difference ends the comparison.
    for (int i = 0; i < TagStore.TagCount; ++i) {
        if (TagDiffers(i))
            return kChanged;
    }
    return kNoChanges;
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
