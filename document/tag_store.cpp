/*
 * Keeps the tags as paired items of two list boxes, so a change to one tag goes to both lists at
 * one index, or to one list when only its title or URL changes. An operation first asks whether
 * undo history and the touch log want to hear of it, then sends the list messages, and then
 * updates the count and the log. The log remembers the lists' content versions, which is how a
 * change made past these functions is noticed. Bulk changes empty the lists and refill them from a
 * packed image, marking everything as touched instead of noting single tags.
 */
#include "document/tag_store.h"

#include <algorithm>

#include "document/tag_history.h"
#include "document/tag_image.h"

bool DesignatesTag(SHORT index)
{
    return index >= 0 && index < TagStore.TagCount;
}

std::string_view ItemBytes(HWND list, SHORT index)
{
    // The list fills this view through the pointer; starting empty, it stays so when the list
    // writes nothing.
    std::string_view bytes;
    WinSendMsg(list, LM_QUERYITEMBYTES, MPFROMSHORT(index), MPFROMP(&bytes));
    return bytes;
}

std::string_view TagTitle(SHORT index)
{
    return ItemBytes(TagStore.TitleList, index);
}

std::string_view TagUrl(SHORT index)
{
    return ItemBytes(TagStore.UrlList, index);
}

void ReadEntryText(HWND entry, std::string& text)
{
    const LONG length = WinQueryWindowTextLength(entry);
    // One byte more than the length leaves room for the terminating NUL; the second resize cuts
    // the string back to the bytes copied. A text of 5 gets a buffer of 6 and ends as 5.
    text.resize(static_cast<std::size_t>(length) + 1);
    text.resize(static_cast<std::size_t>(WinQueryWindowText(entry, length + 1, text.data())));
}

bool TextFitsEntryField(std::string_view text)
{
    // A byte never shows as more than one character.
    const auto limit = static_cast<std::size_t>(TagTextLimit);
    // The byte count settles most cases without measuring. Only a longer text is measured: 40000
    // bytes still fit when their display length is at most 32767.
    return text.size() <= limit ||
           WinQueryDisplayLength(text.data(), static_cast<ULONG>(text.size())) <= static_cast<ULONG>(limit);
}

namespace {

ULONG ContentVersion(HWND list)
{
    return static_cast<ULONG>(WinSendMsg(list, LM_QUERYCONTENTVERSION, 0, 0));
}

bool ListsChangedBehindStore(const TagTouchLog& log)
{
    // Note() stores both versions after each noted operation, so a difference here means that
    // something else changed a list since.
    return ContentVersion(TagStore.TitleList) != log.TitleVersion || ContentVersion(TagStore.UrlList) != log.UrlVersion;
}

// Before an operation: whether what it touches is worth noting. Once any
// tag may have changed, nothing more is.
bool Noting()
{
    TagTouchLog& log = TagStore.Touched;
    if (log.Everything)
        return false;
    // This has to run before the operation sends its messages, because afterwards the operation's
    // own change would look like a foreign one.
    if (ListsChangedBehindStore(log))
        log.Everything = true;
    return !log.Everything;
}

// After an operation that Noting() allowed to be noted.
void Note(TagTouch::Kind what, SHORT index)
{
    TagTouchLog& log = TagStore.Touched;
    // With 16 marks held, the next one turns the log into "everything". The versions can then stay
    // old, since they are not compared while Everything is set.
    if (log.Count == TagTouchLog::kCapacity) {
        log.Everything = true;
        return;
    }
    log.Touches[log.Count++] = TagTouch{what, index};
    // Taking the versions after the change makes it a known one for the next comparison.
    log.TitleVersion = ContentVersion(TagStore.TitleList);
    log.UrlVersion = ContentVersion(TagStore.UrlList);
}

SHORT ItemCount(HWND list)
{
    return SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
}

}  // namespace

namespace {

// Inserts a tag: its title where the title list puts it (at an index, or in
// title order), its URL at the same place. A list that is full takes no
// item, and then there is no tag: the title list's answer is returned.
SHORT InsertTag(SHORT where, const char* title, const char* url)
{
    const bool history = HistoryNotesChange();
    const bool noting = Noting();
    const SHORT place = SHORT1FROMMR(WinSendMsg(TagStore.TitleList, LM_INSERTITEM, MPFROMSHORT(where), MPFROMP(title)));
    // Leaving before the URL list is touched keeps the two lists paired and the count right.
    if (place < 0)
        return place;
    // The URL goes to the place the title took, not to where: a sorting mode passed on would order
    // the URLs by their own text and part them from their titles.
    WinSendMsg(TagStore.UrlList, LM_INSERTITEM, MPFROMSHORT(place), MPFROMP(url));
    ++TagStore.TagCount;
    TagStore.CounterChanged = true;
    if (noting)
        Note(TagTouch::Kind::Inserted, place);
    if (history)
        NoteInsertedTag(place);
    return place;
}

}  // namespace

void AppendTag(const char* title, const char* url)
{
    InsertTag(LIT_END, title, url);
}

SHORT InsertTagAt(SHORT index, const char* title, const char* url)
{
    return InsertTag(index, title, url);
}

SHORT InsertTagInOrder(SHORT mode, const char* title, const char* url)
{
    return InsertTag(mode, title, url);
}

void ReadTag(SHORT index)
{
    TitleBuffer.assign(TagTitle(index));
    UrlBuffer.assign(TagUrl(index));
}

void RemoveTag(SHORT index)
{
    if (index < 0 || index >= ItemCount(TagStore.TitleList))
        return;
    // The old texts are views into the lists and end with the deletion, so history gets them
    // first.
    if (HistoryNotesChange())
        NoteRemovedTag(index, TagTitle(index), TagUrl(index));
    const bool noting = Noting();
    WinSendMsg(TagStore.TitleList, LM_DELETEITEM, MPFROMSHORT(index), 0);
    WinSendMsg(TagStore.UrlList, LM_DELETEITEM, MPFROMSHORT(index), 0);
    --TagStore.TagCount;
    TagStore.CounterChanged = true;
    if (noting)
        Note(TagTouch::Kind::Removed, index);
}

SHORT RemoveTagsWhere(const std::vector<bool>& goes)
{
    // The flags may be fewer or more than the tags: tags without a flag are kept, and flags past
    // the last tag are ignored.
    const auto count = static_cast<SHORT>(std::min<std::size_t>(goes.size(), static_cast<std::size_t>(TagStore.TagCount)));
    std::vector<SHORT> kept;
    kept.reserve(static_cast<std::size_t>(TagStore.TagCount));
    for (SHORT i = 0; i < TagStore.TagCount; ++i) {
        if (i >= count || !goes[static_cast<std::size_t>(i)])
            kept.push_back(i);
    }
    const auto removed = static_cast<SHORT>(TagStore.TagCount - static_cast<SHORT>(kept.size()));
    if (removed == 0)
        return 0;
    // Of 100 tags, removing 13 gives 104 > 100 and a refill, while removing 12 gives 96 and single
    // removals. Without memory for the image, single removals do the work too.
    BYTE* image = removed * 8 > TagStore.TagCount
                      ? TakeTagImageOf(TagStore.TitleList, TagStore.UrlList, kept)
                      : nullptr;
    if (image != nullptr) {
        RefillTags(image, static_cast<SHORT>(kept.size()), LIT_END);
        ReleaseTagImage(image);
        return removed;
    }
    EnableTagListUpdates(FALSE);
    // Going from the last tag down keeps the indexes still to be visited valid: removing 5 first
    // leaves tag 2 at 2.
    for (SHORT i = static_cast<SHORT>(count - 1); i >= 0; --i) {
        if (goes[static_cast<std::size_t>(i)])
            RemoveTag(i);
    }
    EnableTagListUpdates(TRUE);
    return removed;
}

SHORT MoveTag(SHORT from, SHORT to)
{
    const bool history = HistoryNotesChange();
    const bool noting = Noting();
    const SHORT place = SHORT1FROMMR(WinSendMsg(TagStore.TitleList, LM_MOVEITEM, MPFROMSHORT(from), MPFROMSHORT(to)));
    WinSendMsg(TagStore.UrlList, LM_MOVEITEM, MPFROMSHORT(from), MPFROMSHORT(to));
    // The two marks are read in turn: moving the first of A B C D to 2 gives B C A D, noted as
    // removed at 0 and inserted at 2. Should only one fit in the log, the second sets Everything.
    if (noting && place != LIT_NONE) {
        Note(TagTouch::Kind::Removed, from);
        Note(TagTouch::Kind::Inserted, place);
    }
    if (history && place != LIT_NONE)
        NoteMovedTag(from, place);
    return place;
}

void ChangeTag(SHORT index, const char* title, const char* url)
{
    // History needs the old texts before they are overwritten. The number of tags stays the same,
    // so the counter flag is left alone.
    if (HistoryNotesChange())
        NoteChangedTag(index, TextsChanged::Both, TagTitle(index), TagUrl(index));
    const bool noting = Noting();
    WinSendMsg(TagStore.TitleList, LM_SETITEMTEXT, MPFROMSHORT(index), MPFROMP(title));
    WinSendMsg(TagStore.UrlList, LM_SETITEMTEXT, MPFROMSHORT(index), MPFROMP(url));
    if (noting)
        Note(TagTouch::Kind::Changed, index);
}

void ChangeTagTitle(SHORT index, const char* title)
{
    // The URL is passed empty because it does not change; TextsChanged::Title tells which text
    // counts.
    if (HistoryNotesChange())
        NoteChangedTag(index, TextsChanged::Title, TagTitle(index), {});
    const bool noting = Noting();
    WinSendMsg(TagStore.TitleList, LM_SETITEMTEXT, MPFROMSHORT(index), MPFROMP(title));
    if (noting)
        Note(TagTouch::Kind::Changed, index);
}

void ChangeTagUrl(SHORT index, const char* url)
{
    if (HistoryNotesChange())
        NoteChangedTag(index, TextsChanged::Url, {}, TagUrl(index));
    const bool noting = Noting();
    WinSendMsg(TagStore.UrlList, LM_SETITEMTEXT, MPFROMSHORT(index), MPFROMP(url));
    if (noting)
        Note(TagTouch::Kind::Changed, index);
}

namespace {

// Empties both lists; the tags' replacement is noted by the caller.
void EmptyLists()
{
    WinSendMsg(TagStore.TitleList, LM_DELETEALL, 0, 0);
    WinSendMsg(TagStore.UrlList, LM_DELETEALL, 0, 0);
    // Emptying lists that hold no tags does not raise the flag, but leaves one already raised.
    if (TagStore.TagCount != 0)
        TagStore.CounterChanged = true;
    TagStore.TagCount = 0;
    TagStore.Touched.Everything = true;
}

}  // namespace

void ClearTags()
{
    // The image must be taken while the lists still hold the tags.
    if (HistoryNotesChange())
        NoteReplacedTags(TakeTagImage(TagStore.TitleList, TagStore.UrlList, TagStore.TagCount));
    EmptyLists();
}

void RefillTags(const BYTE* image, SHORT count, SHORT mode)
{
    if (HistoryNotesChange()) {
        // The tags as they were, for Undo to bring back. Without memory for
        // them there is nothing Undo could do any more.
        BYTE* before = TakeTagImage(TagStore.TitleList, TagStore.UrlList, TagStore.TagCount);
        if (before != nullptr)
            NoteReplacedTags(before);
        else
            ClearTagHistory();
    }
    EmptyLists();
    EnableTagListUpdates(FALSE);
    // The image's texts end in a NUL and go into the lists as they are. Each
    // title takes its place in the order, and its URL the same place.
    for (SHORT i = 0; i < count; ++i) {
        // Later titles can push earlier ones down: in ascending order B takes place 0, then A
        // takes 0 as well, and the URLs follow the same steps. Past the image's tags the text is
        // "", whose data() still points to a NUL.
        const SHORT place = SHORT1FROMMR(
            WinSendMsg(TagStore.TitleList, LM_INSERTITEM, MPFROMSHORT(mode), MPFROMP(ImageTitle(image, i).data())));
        WinSendMsg(TagStore.UrlList, LM_INSERTITEM, MPFROMSHORT(place), MPFROMP(ImageUrl(image, i).data()));
    }
    // For a count of zero, EmptyLists() has already set the count and the flag.
    if (count > 0) {
        TagStore.TagCount = count;
        TagStore.CounterChanged = true;
    }
    EnableTagListUpdates(TRUE);
}

SHORT TakeSelectionAsCurrentTag(HWND list)
{
    SetCurrentTag(SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, 0, 0)));
    return TagStore.CurrentTag;
}

void SetCurrentTag(SHORT index)
{
    TagStore.CurrentTag = index;
    // Raised even when the index is the same as before.
    TagStore.CounterChanged = true;
}

bool TakeCounterChange()
{
    const bool changed = TagStore.CounterChanged;
    TagStore.CounterChanged = false;
    return changed;
}

bool TagsTouched()
{
    // Only looks: the log stays as it is for TakeTagTouches().
    const TagTouchLog& log = TagStore.Touched;
    return log.Everything || log.Count > 0 || ListsChangedBehindStore(log);
}

TagTouchLog TakeTagTouches()
{
    TagTouchLog taken = TagStore.Touched;
    // Foreign changes must be looked for before the new log takes over the present versions, or
    // they would be lost.
    if (!taken.Everything && ListsChangedBehindStore(taken))
        taken.Everything = true;
    TagStore.Touched = TagTouchLog{};
    // A new log starts from the lists' present versions; left at zero, they could make the next
    // comparison report a foreign change.
    TagStore.Touched.TitleVersion = ContentVersion(TagStore.TitleList);
    TagStore.Touched.UrlVersion = ContentVersion(TagStore.UrlList);
    return taken;
}

void EnableTagListUpdates(BOOL enable)
{
    WinEnableWindowUpdate(TagStore.TitleList, enable);
    WinEnableWindowUpdate(TagStore.UrlList, enable);
}
