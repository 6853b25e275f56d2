#include "editing/link_drops.h"

#include <cstddef>

#include "document/change_tracking.h"
#include "document/tag_history.h"
#include "document/tag_store.h"
#include "editing/keyboard.h"
#include "editing/sort.h"
#include "ui/child_windows.h"

namespace {

constexpr const char* kStoreFull = "Links not dropped: the list holds at most 32767 tags.";
constexpr const char* kTextTooLong = "Links not dropped: a text is longer than 32767 characters.";

bool StoreTakes(std::size_t count)
{
    return count <= static_cast<std::size_t>(kMaxTags - TagStore.TagCount);
}

// A text that an entry field would cut is refused, as a file holding one is
// at load: no later edit may shorten it silently.
bool TextsFit(const DROPLINKS& drop)
{
    for (const DROPLINK& link : drop.links) {
        if (!TextFitsEntryField(link.title) || !TextFitsEntryField(link.url))
            return false;
    }
    return true;
}

// Stores an edit in progress. When that removes its tag (both fields were
// emptied) above the drop row, the row moves up with the tags below it.
SHORT RowAfterStoringEdit(SHORT row)
{
    const SHORT edited = Keyboard.EditedTag;
    const SHORT count = TagStore.TagCount;
    FinishEdit(EditLeftBy::Command);
    if (row != LIT_END && TagStore.TagCount < count && edited < row)
        return static_cast<SHORT>(row - 1);
    return row;
}

}  // namespace

bool DropLinks(SHORT row, const DROPLINKS& drop)
{
    if (drop.links.empty())
        return false;
    if (!StoreTakes(drop.links.size())) {
        WinSetWindowText(ChildWindows.MessageLine, kStoreFull);
        return false;
    }
    if (!TextsFit(drop)) {
        WinSetWindowText(ChildWindows.MessageLine, kTextTooLong);
        return false;
    }
    SHORT place = RowAfterStoringEdit(row);
    // The drop is one step to undo, the edit stored before it another.
    BeginTagStep(StepKind::DropLinks);
    SHORT first = LIT_NONE;
    for (const DROPLINK& link : drop.links) {
        const SHORT taken = InsertTagAt(place, link.title.c_str(), link.url.c_str());
        if (first == LIT_NONE)
            first = taken;
        if (place != LIT_END)
            place = static_cast<SHORT>(taken + 1);
    }
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(first), MPFROMLONG(TRUE));
    EndTagStep();
    DropUndoSort();
    CheckChanges();
    return true;
}
