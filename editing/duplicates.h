// Tags that link to the same address as a tag above them: their URLs are
// equal in normal form (document/url_identity.h). The first tag of each
// group is the one kept; the ones after it are its later duplicates.
#pragma once

#include <string>
#include <vector>

#include "platform/pm_types.h"

struct DuplicatesRecord {
    // Find Duplicates marks the later duplicates in the lists until a new
    // file is loaded.
    bool Shown = false;
    // For each tag, the first tag with its normal URL (itself when it is
    // the first), as the URL list held them at ListVersion.
    std::vector<SHORT> FirstOf;
    int LaterCount = 0;
    HWND CachedList = NULLHANDLE;
    ULONG ListVersion = 0;
    bool Cached = false;
};

inline DuplicatesRecord Duplicates;

// Only while Shown: the tag's normal URL equals an earlier tag's. Cheap per
// call: the lists' rows are painted with it. The groups are found again in
// one pass only after the URL list changed.
bool IsLaterDuplicate(SHORT index);
// For a later duplicate, the first tag with its normal URL; LIT_NONE for any
// other tag.
SHORT FirstOfDuplicates(SHORT index);
// The next later duplicate after the tag after (LIT_NONE: from the top),
// going round past the last tag; LIT_NONE when there is none.
SHORT NextLaterDuplicate(SHORT after);
int CountLaterDuplicates();

// How many of the count tags from first on have the normal URL of a tag
// outside them: once links were added, how many of them the list already
// held. One pass.
int CountAlreadyListed(SHORT first, SHORT count);

// Marks the later duplicates in the lists, or takes the marks away.
void ShowDuplicates(bool shown);

// Where tag index will stand once the later duplicates are removed: the tag
// itself, or the first of its group when it is one of them. LIT_NONE for
// an index that names no tag.
SHORT PlaceAfterRemoval(SHORT index);

// Removes every later duplicate (RemoveTagsWhere), as the store's
// operations in the open step; returns how many went.
int RemoveLaterDuplicates();

// "1 duplicate link", "3 duplicate links".
std::string DuplicateLinksText(int count);
