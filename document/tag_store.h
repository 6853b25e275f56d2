// The tags being edited. They live in the two list boxes: item i of the
// title list is the title of tag i, item i of the URL list its URL. The
// operations below are the only code that changes the lists' items, the
// count and the current tag.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/pm.h"

// One operation's mark on the tags, at the indexes as they were right after
// it: tag index got new texts, came in, or went (the tags behind it moved up).
// A move is a removal followed by an insertion.
struct TagTouch {
    enum class Kind : BYTE { Changed, Inserted, Removed };
    Kind What = Kind::Changed;
    SHORT Index = 0;
};

// What the operations did to the tags since change tracking last took the
// log, for it to compare only the tags they touched.
struct TagTouchLog {
    static constexpr int kCapacity = 16;
    TagTouch Touches[kCapacity];
    int Count = 0;
    // Any tag may have changed: after a refill, more operations than the log
    // holds, or a change of the lists that did not come from the store.
    bool Everything = false;
    // The lists' content versions after the last operation noted.
    ULONG TitleVersion = 0;
    ULONG UrlVersion = 0;
};

struct TagStoreRecord {
    HWND TitleList = NULLHANDLE;
    HWND UrlList = NULLHANDLE;
    SHORT TagCount = 0;
    // The selected tag, or LIT_NONE when the last query found no selection.
    SHORT CurrentTag = 0;
    TagTouchLog Touched;
    // CurrentTag was set or TagCount changed since TakeCounterChange() last
    // looked.
    bool CounterChanged = false;
};

inline TagStoreRecord TagStore;

// The most tags the store holds: counts and indexes are 16-bit.
inline constexpr SHORT kMaxTags = 32767;

// The text limit of the entry fields, in characters as they count them: the
// most EM_SETTEXTLIMIT takes. A tag's text is kept whole at any length; one
// that fits in an entry field can be shown and edited whole.
inline constexpr SHORT TagTextLimit = 32767;
// A text taken out of a list or an entry field to work with is copied
// into these two buffers, whole.
inline std::string TitleBuffer;
inline std::string UrlBuffer;

// True when index names a tag of the store.
bool DesignatesTag(SHORT index);

// The whole bytes of item index of a list, read in place: valid until the
// list changes. The empty text when there is no such item.
std::string_view ItemBytes(HWND list, SHORT index);
// The title and URL of tag index, read in place as ItemBytes reads them.
std::string_view TagTitle(SHORT index);
std::string_view TagUrl(SHORT index);
// Copies the whole text of an entry field into text.
void ReadEntryText(HWND entry, std::string& text);
// True when an entry field shows the text whole and lets it be edited.
bool TextFitsEntryField(std::string_view text);

// The store's operations, each on both lists at the same index. Adding and
// removing keep TagCount.
void AppendTag(const char* title, const char* url);
// Inserts at index (LIT_END for the end); returns the place the tag took.
// Lists that are full take no tag: the answer is then negative and nothing
// changed. Appending and inserting in order do the same.
SHORT InsertTagAt(SHORT index, const char* title, const char* url);
// Inserts in title order (LIT_SORTASCENDING or LIT_SORTDESCENDING); the URL
// follows the place the title took. Returns that place.
SHORT InsertTagInOrder(SHORT mode, const char* title, const char* url);
// Copies tag index into TitleBuffer and UrlBuffer.
void ReadTag(SHORT index);
// Removes tag index; an index that names no item removes nothing.
void RemoveTag(SHORT index);
// Moves tag from to index to (LIT_END for the end) of the lists as they
// are without it. The lists end as a removal and an insertion would leave
// them, their selections included, and their views hear of new texts in
// the rows in between. Returns the index the tag went to.
SHORT MoveTag(SHORT from, SHORT to);
// Removes every tag that keep says no to, the others staying in order;
// returns how many went. A few go one by one from the last; when more than
// an eighth go, the lists are filled again with the tags kept, which costs a
// pass over all tags, as its undo does, instead of thousands of single
// insertions when the removals are undone.
SHORT RemoveTagsWhere(const std::vector<bool>& goes);
void ChangeTag(SHORT index, const char* title, const char* url);
// A new title or URL for tag index alone.
void ChangeTagTitle(SHORT index, const char* title);
void ChangeTagUrl(SHORT index, const char* url);
void ClearTags();
// Replaces the tags by the first count tags of a packed image
// (document/tag_image.h), inserted as InsertTagInOrder inserts them (mode
// LIT_END keeps the image's order) with drawing off; places past the
// image's tags get empty tags.
void RefillTags(const BYTE* image, SHORT count, SHORT mode);

// The current tag becomes the tag selected in list (LIT_NONE for none);
// returns it.
SHORT TakeSelectionAsCurrentTag(HWND list);
void SetCurrentTag(SHORT index);

// True when CurrentTag was set or TagCount changed since the last call.
bool TakeCounterChange();

// True when an operation changed the tags since the log was last taken.
bool TagsTouched();
// Hands over the log and starts a new one. Everything is set when the lists
// changed in a way the store did not note.
TagTouchLog TakeTagTouches();
// Switches the drawing of both lists off or on, title list first.
void EnableTagListUpdates(BOOL enable);
