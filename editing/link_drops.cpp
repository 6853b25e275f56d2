#include "editing/link_drops.h"

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "document/bookmark_html.h"
#include "document/change_tracking.h"
#include "document/tag_history.h"
#include "document/tag_store.h"
#include "editing/duplicates.h"
#include "editing/keyboard.h"
#include "editing/sort.h"
#include "ui/child_windows.h"
#include "ui/shell_state.h"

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

bool HasScheme(std::string_view url, std::string_view scheme)
{
    if (url.size() <= scheme.size() || url[scheme.size()] != ':')
        return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
            return false;
    }
    return true;
}

// A script or a data link is no address: Open in Browser never opens it, so
// it never becomes a tag.
bool HoldsScriptOrData(const DROPLINKS& drop)
{
    for (const DROPLINK& link : drop.links) {
        if (HasScheme(link.url, "javascript") || HasScheme(link.url, "data"))
            return true;
    }
    return false;
}

// A link that came without a title takes the text of an <a href> to its URL
// in the HTML that came with it.
DROPLINKS WithHtmlTitles(const DROPLINKS& drop)
{
    DROPLINKS titled = drop;
    if (drop.html.empty())
        return titled;
    const std::vector<bookmark_html::Link> anchors =
        bookmark_html::ReadLinks(drop.html, static_cast<std::size_t>(kMaxTags),
                                  static_cast<std::size_t>(TagTextLimit))
            .links;
    // The first anchor to a URL names it, as a browser lists it first.
    std::unordered_map<std::string_view, std::string_view> titles;
    titles.reserve(anchors.size());
    for (const bookmark_html::Link& anchor : anchors) {
        if (!anchor.title.empty())
            titles.emplace(anchor.url, anchor.title);
    }
    for (DROPLINK& link : titled.links) {
        if (link.title != link.url)
            continue;
        if (const auto found = titles.find(link.url); found != titles.end())
            link.title = std::string(found->second);
    }
    return titled;
}

// "3 links added", and how many of them the list held before.
std::string AddedText(std::size_t added, int already)
{
    std::string text = std::to_string(added) + (added == 1 ? " link added" : " links added");
    if (already == 0)
        return text;
    if (added == 1)
        return text + ", already in the list";
    if (static_cast<std::size_t>(already) == added)
        return text + ", all of them already in the list";
    return text + ", " + std::to_string(already) + " of them already in the list";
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

bool DropLinks(SHORT row, const DROPLINKS& dropped, StepKind step)
{
    if (dropped.links.empty())
        return false;
    if (HoldsScriptOrData(dropped)) {
        WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow, kUrlNotOpenable, kNotificationCaption, 0,
                      MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE);
        return false;
    }
    const DROPLINKS drop = WithHtmlTitles(dropped);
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
    BeginTagStep(step);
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
    const auto added = static_cast<SHORT>(drop.links.size());
    WinSetWindowText(ChildWindows.MessageLine,
                     AddedText(drop.links.size(), CountAlreadyListed(first, added)).c_str());
    return true;
}
