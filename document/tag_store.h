// The tags being edited. They live in the two list boxes: item i of the
// title list is the title of tag i, item i of the URL list its URL.
#pragma once

#include <string>
#include <string_view>

#include "platform/pm.h"

struct TagStoreRecord {
    HWND TitleList = NULLHANDLE;
    HWND UrlList = NULLHANDLE;
    SHORT TagCount = 0;
    // The selected tag, or LIT_NONE when the last query found no selection.
    SHORT CurrentTag = 0;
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

// The store's operations, each on both lists at the same index.
void AppendTag(const char* title, const char* url);
void InsertTagAt(SHORT index, const char* title, const char* url);
// Inserts in title order (LIT_SORTASCENDING or LIT_SORTDESCENDING); the URL
// follows the place the title took. Returns that place.
SHORT InsertTagInOrder(SHORT mode, const char* title, const char* url);
// Copies tag index into TitleBuffer and UrlBuffer.
void ReadTag(SHORT index);
void RemoveTag(SHORT index);
// Moves tag from to index to (LIT_END for the end) of the lists as they
// are without it.
void MoveTag(SHORT from, SHORT to);
void ChangeTag(SHORT index, const char* title, const char* url);
void ClearTags();
// Switches the drawing of both lists off or on, title list first.
void EnableTagListUpdates(BOOL enable);
