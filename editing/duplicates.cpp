/*
 * Groups the tags by normal URL and answers from the groups which tags are repeats, where the next
 * one is and where a tag lands once they are gone. Refresh builds the groups in the shared
 * Duplicates record; the queries on it and the removal call Refresh first, then read the result.
 * CountAlreadyListed stands apart: it reads the URL list itself and uses no cached groups.
 */
#include "editing/duplicates.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "document/tag_store.h"
#include "document/url_identity.h"
#include "platform/pm.h"
#include "editing/link_health.h"

namespace {

SHORT ListCount(HWND list)
{
    return SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
}

ULONG ContentVersion(HWND list)
{
    return static_cast<ULONG>(WinSendMsg(list, LM_QUERYCONTENTVERSION, 0, 0));
}

// Finds the groups again when the URL list changed since they were found.
void Refresh()
{
    DuplicatesRecord& d = Duplicates;
    const HWND list = TagStore.UrlList;
    const ULONG version = ContentVersion(list);
    // The groups hold only for this list window at this content version; a difference in either
    // forces a new pass.
    if (d.Cached && d.CachedList == list && d.ListVersion == version)
        return;
    const SHORT count = ListCount(list);
    d.FirstOf.assign(static_cast<std::size_t>(count > 0 ? count : 0), 0);
    d.LaterCount = 0;
    std::unordered_map<std::string, SHORT> firstByUrl;
    firstByUrl.reserve(d.FirstOf.size());
    for (SHORT i = 0; i < count; ++i) {
        // try_emplace leaves an existing entry alone, so each URL keeps its lowest index. URLs a,
        // b, a, a give FirstOf 0, 1, 0, 0 and LaterCount 2.
        const auto [first, isNew] = firstByUrl.try_emplace(NormalUrl(ItemBytes(list, i)), i);
        d.FirstOf[static_cast<std::size_t>(i)] = first->second;
        if (!isNew)
            ++d.LaterCount;
    }
    d.CachedList = list;
    d.ListVersion = version;
    d.Cached = true;
}

// Reads FirstOf as it stands, so callers run Refresh first. An index outside the list gives false.
bool IsLater(SHORT index)
{
    return index >= 0 && static_cast<std::size_t>(index) < Duplicates.FirstOf.size() &&
           Duplicates.FirstOf[static_cast<std::size_t>(index)] != index;
}

}  // namespace

bool IsLaterDuplicate(SHORT index)
{
    if (!Duplicates.Shown)
        return false;
    Refresh();
    return IsLater(index);
}

SHORT FirstOfDuplicates(SHORT index)
{
    Refresh();
    return IsLater(index) ? Duplicates.FirstOf[static_cast<std::size_t>(index)] : LIT_NONE;
}

SHORT NextLaterDuplicate(SHORT after)
{
    Refresh();
    if (Duplicates.LaterCount == 0)
        return LIT_NONE;
    const auto count = static_cast<SHORT>(Duplicates.FirstOf.size());
    // An unusable start becomes the last tag, so that step 1 lands on tag 0. The steps run up to
    // count, which tries the starting tag itself last.
    const SHORT start = after >= 0 && after < count ? after : static_cast<SHORT>(count - 1);
    for (SHORT step = 1; step <= count; ++step) {
        const auto index = static_cast<SHORT>((start + step) % count);
        if (IsLater(index))
            return index;
    }
    return LIT_NONE;
}

SHORT PlaceAfterRemoval(SHORT index)
{
    Refresh();
    if (index < 0 || static_cast<std::size_t>(index) >= Duplicates.FirstOf.size())
        return LIT_NONE;
    const SHORT kept = Duplicates.FirstOf[static_cast<std::size_t>(index)];
    SHORT removedAbove = 0;
    // With FirstOf 0, 0, 2, 2, tag 3 is represented by tag 2; tag 1 above that goes, so the answer
    // is 1.
    for (SHORT i = 0; i < kept; ++i) {
        if (IsLater(i))
            ++removedAbove;
    }
    return static_cast<SHORT>(kept - removedAbove);
}

int CountLaterDuplicates()
{
    Refresh();
    return Duplicates.LaterCount;
}

int CountAlreadyListed(SHORT first, SHORT count)
{
    const HWND list = TagStore.UrlList;
    const SHORT total = ListCount(list);
    const int end = first + count;
    std::unordered_set<std::string> listed;
    listed.reserve(static_cast<std::size_t>(total > count ? total - count : 0));
    for (SHORT i = 0; i < total; ++i) {
        if (i < first || i >= end)
            listed.insert(NormalUrl(ItemBytes(list, i)));
    }
    int already = 0;
    // Two equal new links do not count each other: only a match outside the range does.
    for (SHORT i = first; i < end && i < total; ++i) {
        if (listed.contains(NormalUrl(ItemBytes(list, i))))
            ++already;
    }
    return already;
}

void ShowDuplicates(bool shown)
{
    Duplicates.Shown = shown;
    RefreshLinkMarks();
}

int RemoveLaterDuplicates()
{
    Refresh();
    const std::vector<SHORT>& firstOf = Duplicates.FirstOf;
    // The marks are worked out in full before the removal, because a Refresh during it would
    // rewrite FirstOf.
    std::vector<bool> goes(firstOf.size());
    for (std::size_t i = 0; i < firstOf.size(); ++i)
        goes[i] = firstOf[i] != static_cast<SHORT>(i);
    return RemoveTagsWhere(goes);
}

std::string DuplicateLinksText(int count)
{
    return std::to_string(count) + (count == 1 ? " duplicate link" : " duplicate links");
}
