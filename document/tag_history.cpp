#include "document/tag_history.h"

#include <string>
#include <utility>
#include <vector>

#include "document/tag_image.h"
#include "document/tag_store.h"
#include "platform/pm.h"

namespace {

// One operation of the store within a step, with what the lists do not
// hold of it while it is done (Done) or undone.
struct TagEdit {
    enum class Kind : BYTE { Inserted, Removed, Changed, Moved, Replaced };
    Kind What = Kind::Inserted;
    TextsChanged Which = TextsChanged::Both;
    // Inserted, Removed, Changed: the tag's index; Moved: where it came from.
    SHORT Index = 0;
    // Moved: where it went.
    SHORT Place = 0;
    // Removed while done, Inserted while undone: the tag's texts. Changed:
    // the texts the tag does not show now.
    std::string Title;
    std::string Url;
    // Replaced: the tags the lists do not show now, a packed image.
    BYTE* Image = nullptr;
};

struct TagStep {
    StepKind Kind = StepKind::EditTag;
    SHORT SelectedBefore = LIT_NONE;
    SHORT SelectedAfter = LIT_NONE;
    std::vector<TagEdit> Edits;
    // An Add whose typed texts may still come into it.
    bool AwaitsTyping = false;
};

struct TagHistoryRecord {
    // The steps done, oldest first, then the steps undone, the next to redo
    // first.
    std::vector<TagStep> Steps;
    std::size_t Done = 0;
    std::size_t Bytes = 0;
    // The step being noted, and how many steps are open inside each other.
    TagStep Open;
    int OpenDepth = 0;
    bool Playing = false;
    // The lists' content versions after the last step noted or played: the
    // steps fit the lists only while they hold.
    ULONG TitleVersion = 0;
    ULONG UrlVersion = 0;
};

TagHistoryRecord History;

ULONG ContentVersion(HWND list)
{
    return static_cast<ULONG>(WinSendMsg(list, LM_QUERYCONTENTVERSION, 0, 0));
}

void RememberVersions()
{
    History.TitleVersion = ContentVersion(TagStore.TitleList);
    History.UrlVersion = ContentVersion(TagStore.UrlList);
}

bool ListsAsRemembered()
{
    return ContentVersion(TagStore.TitleList) == History.TitleVersion &&
           ContentVersion(TagStore.UrlList) == History.UrlVersion;
}

SHORT ListSelection()
{
    return SHORT1FROMMR(WinSendMsg(TagStore.TitleList, LM_QUERYSELECTION, 0, 0));
}

void ReleaseEdit(TagEdit& edit)
{
    ReleaseTagImage(edit.Image);
    edit.Image = nullptr;
}

void ReleaseStep(TagStep& step)
{
    for (TagEdit& edit : step.Edits)
        ReleaseEdit(edit);
    step.Edits.clear();
}

std::size_t ImageBytes(const BYTE* image)
{
    const SHORT count = TagImageCount(image);
    if (count == 0)
        return 0;
    // The count, the table and the texts, up to the NUL after the last URL.
    const std::string_view last = ImageUrl(image, static_cast<SHORT>(count - 1));
    return static_cast<std::size_t>(last.data() + last.size() + 1 - reinterpret_cast<const char*>(image));
}

std::size_t StepBytes(const TagStep& step)
{
    std::size_t bytes = sizeof(TagStep) + step.Edits.capacity() * sizeof(TagEdit);
    for (const TagEdit& edit : step.Edits) {
        // Texts of up to 15 bytes live inside the string itself.
        if (edit.Title.capacity() > 15)
            bytes += edit.Title.capacity() + 1;
        if (edit.Url.capacity() > 15)
            bytes += edit.Url.capacity() + 1;
        bytes += ImageBytes(edit.Image);
    }
    return bytes;
}

void DropStepsFrom(std::size_t first)
{
    for (std::size_t i = first; i < History.Steps.size(); ++i) {
        History.Bytes -= StepBytes(History.Steps[i]);
        ReleaseStep(History.Steps[i]);
    }
    History.Steps.resize(first);
}

void DropOldestSteps()
{
    std::size_t drop = 0;
    while (History.Bytes > kTagHistoryBudget && drop + 1 < History.Steps.size()) {
        History.Bytes -= StepBytes(History.Steps[drop]);
        ReleaseStep(History.Steps[drop]);
        ++drop;
    }
    if (drop == 0)
        return;
    History.Steps.erase(History.Steps.begin(), History.Steps.begin() + static_cast<std::ptrdiff_t>(drop));
    History.Done -= drop;
}

// A step that leaves the tags as they were: an Add whose tag went again,
// or a drag back to where it started.
bool ChangesNothing(const TagStep& step)
{
    const std::vector<TagEdit>& edits = step.Edits;
    if (edits.empty())
        return true;
    if (edits.size() == 2 && edits[0].What == TagEdit::Kind::Inserted && edits[1].What == TagEdit::Kind::Removed &&
        edits[0].Index == edits[1].Index)
        return true;
    // Moves of one tag, each from where the one before left it.
    SHORT at = edits.front().Index;
    for (const TagEdit& edit : edits) {
        if (edit.What != TagEdit::Kind::Moved || edit.Index != at)
            return false;
        at = edit.Place;
    }
    return at == edits.front().Index;
}

// The edits the store's operations note go into the open step.
void Note(TagEdit edit)
{
    History.Open.Edits.push_back(std::move(edit));
}

// Takes the tags' texts out of the lists into a text of the step.
void TakeTexts(TagEdit& edit, SHORT index)
{
    edit.Title.assign(TagTitle(index));
    edit.Url.assign(TagUrl(index));
}

void ForgetTexts(TagEdit& edit)
{
    std::string().swap(edit.Title);
    std::string().swap(edit.Url);
}

// Puts the other texts of a changed tag into the lists and keeps the ones
// they held.
void SwapTexts(TagEdit& edit)
{
    std::string title(edit.Which != TextsChanged::Url ? TagTitle(edit.Index) : std::string_view{});
    std::string url(edit.Which != TextsChanged::Title ? TagUrl(edit.Index) : std::string_view{});
    switch (edit.Which) {
    case TextsChanged::Title: ChangeTagTitle(edit.Index, edit.Title.c_str()); break;
    case TextsChanged::Url: ChangeTagUrl(edit.Index, edit.Url.c_str()); break;
    case TextsChanged::Both: ChangeTag(edit.Index, edit.Title.c_str(), edit.Url.c_str()); break;
    }
    edit.Title = std::move(title);
    edit.Url = std::move(url);
}

// Puts the other tags of a replacement into the lists and keeps the ones
// they held. False when there was no memory to keep them.
bool SwapTags(TagEdit& edit)
{
    BYTE* shown = TakeTagImage(TagStore.TitleList, TagStore.UrlList, TagStore.TagCount);
    if (shown == nullptr)
        return false;
    RefillTags(edit.Image, TagImageCount(edit.Image), LIT_END);
    ReleaseTagImage(edit.Image);
    edit.Image = shown;
    return true;
}

// Plays one edit backwards (undo) or forwards (redo). Taking a tag out and
// putting it back are each other's reverse, whichever the edit noted.
bool PlayEdit(TagEdit& edit, bool backwards)
{
    switch (edit.What) {
    case TagEdit::Kind::Inserted:
    case TagEdit::Kind::Removed:
        if ((edit.What == TagEdit::Kind::Removed) == backwards) {
            InsertTagAt(edit.Index, edit.Title.c_str(), edit.Url.c_str());
            ForgetTexts(edit);
        } else {
            TakeTexts(edit, edit.Index);
            RemoveTag(edit.Index);
        }
        return true;
    case TagEdit::Kind::Changed:
        SwapTexts(edit);
        return true;
    case TagEdit::Kind::Moved:
        if (backwards)
            MoveTag(edit.Place, edit.Index);
        else
            MoveTag(edit.Index, edit.Place);
        return true;
    case TagEdit::Kind::Replaced:
        return SwapTags(edit);
    }
    return false;
}

bool ReplacesTags(const TagStep& step)
{
    for (const TagEdit& edit : step.Edits) {
        if (edit.What != TagEdit::Kind::Moved)
            return true;
    }
    return false;
}

// Plays step backwards or forwards with the store's operations, which note
// nothing meanwhile.
bool Play(TagStep& step, bool backwards)
{
    History.Playing = true;
    bool played = true;
    if (backwards) {
        for (auto edit = step.Edits.rbegin(); played && edit != step.Edits.rend(); ++edit)
            played = PlayEdit(*edit, true);
    } else {
        for (auto edit = step.Edits.begin(); played && edit != step.Edits.end(); ++edit)
            played = PlayEdit(*edit, false);
    }
    History.Playing = false;
    return played;
}

// Whether the steps still fit the tags; they are forgotten when not.
bool HistoryFitsTags()
{
    if (ListsAsRemembered())
        return true;
    ClearTagHistory();
    return false;
}

StepPlayed PlayStep(bool backwards)
{
    if (!HistoryFitsTags())
        return {};
    TagStep& step = History.Steps[backwards ? History.Done - 1 : History.Done];
    const std::size_t before = StepBytes(step);
    const bool played = Play(step, backwards);
    if (!played) {
        // Without memory to keep the tags shown the step stopped halfway:
        // the tags fit no step any more.
        ClearTagHistory();
        return {};
    }
    History.Bytes = History.Bytes - before + StepBytes(step);
    History.Done = backwards ? History.Done - 1 : History.Done + 1;
    RememberVersions();
    return {true, backwards ? step.SelectedBefore : step.SelectedAfter, ReplacesTags(step)};
}

// The last step, when it is an Add of tag whose typed texts have not come
// yet and nothing happened to the tags since.
bool AddAwaitsTypingOf(SHORT tag)
{
    if (History.Done == 0 || History.Done != History.Steps.size() || !ListsAsRemembered())
        return false;
    const TagStep& last = History.Steps.back();
    return last.AwaitsTyping && last.Edits.size() == 1 && last.Edits[0].What == TagEdit::Kind::Inserted &&
           last.Edits[0].Index == tag;
}

}  // namespace

const char* StepName(StepKind kind)
{
    switch (kind) {
    case StepKind::MoveUp: return "Move Up";
    case StepKind::MoveDown: return "Move Down";
    case StepKind::MoveToTop: return "Move to Top";
    case StepKind::MoveToBottom: return "Move to Bottom";
    case StepKind::Drag: return "Drag";
    case StepKind::AddTag: return "Add Tag";
    case StepKind::DeleteTag: return "Delete Tag";
    case StepKind::EditTag: return "Edit Tag";
    case StepKind::Sort: return "Sort";
    case StepKind::UndoSort: return "Unsort";
    case StepKind::DropLinks: return "Drop Links";
    case StepKind::Import: return "Import";
    case StepKind::CutTag: return "Cut Tag";
    case StepKind::PasteLinks: return "Paste Links";
    case StepKind::UpdateMovedLinks: return "Update Moved Links";
    case StepKind::DeleteDeadLinks: return "Delete Dead Links";
    case StepKind::DeleteDuplicates: return "Delete Duplicates";
    }
    return "";
}

void BeginTagStep(StepKind kind, SHORT selectedBefore)
{
    if (History.OpenDepth++ > 0)
        return;
    if (!History.Steps.empty())
        HistoryFitsTags();
    if ((kind == StepKind::EditTag || kind == StepKind::DeleteTag) && AddAwaitsTypingOf(selectedBefore)) {
        History.Open = std::move(History.Steps.back());
        History.Bytes -= StepBytes(History.Open);
        History.Steps.pop_back();
        --History.Done;
        History.Open.AwaitsTyping = false;
        return;
    }
    History.Open = TagStep{};
    History.Open.Kind = kind;
    History.Open.SelectedBefore = selectedBefore == kSelectionOfTheList ? ListSelection() : selectedBefore;
}

void EndTagStep()
{
    if (History.OpenDepth == 0 || --History.OpenDepth > 0)
        return;
    TagStep step = std::move(History.Open);
    History.Open = TagStep{};
    if (ChangesNothing(step)) {
        ReleaseStep(step);
        RememberVersions();
        return;
    }
    step.SelectedAfter = ListSelection();
    if (step.Kind == StepKind::AddTag && step.Edits.size() == 1)
        step.AwaitsTyping = true;
    step.Edits.shrink_to_fit();
    DropStepsFrom(History.Done);
    History.Bytes += StepBytes(step);
    History.Steps.push_back(std::move(step));
    History.Done = History.Steps.size();
    DropOldestSteps();
    RememberVersions();
}

bool CanUndoTagStep()
{
    return History.Done > 0;
}

bool CanRedoTagStep()
{
    return History.Done < History.Steps.size();
}

StepKind StepToUndo()
{
    return History.Steps[History.Done - 1].Kind;
}

StepKind StepToRedo()
{
    return History.Steps[History.Done].Kind;
}

StepPlayed UndoTagStep()
{
    if (!CanUndoTagStep() || History.OpenDepth > 0)
        return {};
    return PlayStep(true);
}

StepPlayed RedoTagStep()
{
    if (!CanRedoTagStep() || History.OpenDepth > 0)
        return {};
    return PlayStep(false);
}

void ClearTagHistory()
{
    DropStepsFrom(0);
    History.Done = 0;
    History.Bytes = 0;
    std::vector<TagStep>().swap(History.Steps);
    ReleaseStep(History.Open);
    History.Open = TagStep{};
    History.OpenDepth = 0;
    History.Playing = false;
}

std::size_t TagHistoryBytes()
{
    return History.Bytes + History.Steps.capacity() * sizeof(TagStep);
}

bool HistoryNotesChange()
{
    if (History.Playing)
        return false;
    if (History.OpenDepth > 0)
        return true;
    if (!History.Steps.empty())
        ClearTagHistory();
    return false;
}

void NoteInsertedTag(SHORT place)
{
    TagEdit edit;
    edit.What = TagEdit::Kind::Inserted;
    edit.Index = place;
    Note(std::move(edit));
}

void NoteRemovedTag(SHORT index, std::string_view title, std::string_view url)
{
    TagEdit edit;
    edit.What = TagEdit::Kind::Removed;
    edit.Index = index;
    edit.Title.assign(title);
    edit.Url.assign(url);
    Note(std::move(edit));
}

void NoteChangedTag(SHORT index, TextsChanged which, std::string_view oldTitle, std::string_view oldUrl)
{
    TagEdit edit;
    edit.What = TagEdit::Kind::Changed;
    edit.Which = which;
    edit.Index = index;
    if (which != TextsChanged::Url)
        edit.Title.assign(oldTitle);
    if (which != TextsChanged::Title)
        edit.Url.assign(oldUrl);
    Note(std::move(edit));
}

void NoteMovedTag(SHORT from, SHORT place)
{
    TagEdit edit;
    edit.What = TagEdit::Kind::Moved;
    edit.Index = from;
    edit.Place = place;
    Note(std::move(edit));
}

void NoteReplacedTags(BYTE* image)
{
    TagEdit edit;
    edit.What = TagEdit::Kind::Replaced;
    edit.Image = image;
    Note(std::move(edit));
}
