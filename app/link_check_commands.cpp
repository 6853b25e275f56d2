/*
 * Checks the web links of the tags and offers commands that act on the results. CheckLinksCommand
 * prepares the questions and starts the check; LinkAnswersArrived takes in the answers and redraws
 * the marks, and the commands for problem, moved and dead links work from the verdicts held at
 * that time. LinkHealth is the shared state: while Running is set, the check command and Esc stop
 * the check instead.
 */
#include "app/link_check_commands.h"

#include <string>

#include "document/tag_store.h"
#include "editing/duplicates.h"
#include "editing/keyboard.h"
#include "editing/link_health.h"
#include "editing/sort.h"
#include "editing/undo_redo.h"
#include "platform/pm.h"
#include "ui/child_windows.h"
#include "ui/shell_state.h"

namespace {

constexpr ULONG kQuestionStyle = MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE;

void Say(const std::string& text)
{
    WinSetWindowText(ChildWindows.MessageLine, text.c_str());
}

bool Asked(const std::string& question)
{
    return WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow, question.c_str(), kNotificationCaption, 0,
                         kQuestionStyle) == MBID_YES;
}

void SelectTag(SHORT index)
{
    TagStore.CurrentTag = index;
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(index), MPFROMLONG(TRUE));
}

// Leaves Running set: it is cleared when LinkAnswersArrived is told that the check has finished,
// and until then the check still counts as under way.
void StopLinkCheck()
{
    LinkHealth.Stopped = true;
    WinStopLinkCheck();
}

// The mark of a tag: its link's problem, else that it repeats an earlier
// tag's link, else its link's good or skipped state; with the words for it.
std::string NoteOfTag(SHORT index, USHORT& kind)
{
    const LinkVerdict* verdict = VerdictOfTag(index);
    // A dead link that is also a duplicate is marked dead, while a good link that repeats an
    // earlier one is marked as a duplicate.
    if (!IsProblemVerdict(verdict) && IsLaterDuplicate(index)) {
        kind = LIM_DUPLICATE;
        // Indexes count from 0 and the user's numbers from 1, so a first tag at index 4 is called
        // tag 5.
        return "Duplicate of tag " + GroupedNumber(FirstOfDuplicates(index) + 1);
    }
    kind = LIM_NONE;
    if (verdict == nullptr)
        return {};
    switch (verdict->State) {
    case LinkState::Unchecked: return {};
    case LinkState::Ok: kind = LIM_GOOD; break;
    case LinkState::Moved: kind = LIM_MOVED; break;
    case LinkState::Dead: kind = LIM_BAD; break;
    case LinkState::Failing: kind = LIM_TROUBLE; break;
    case LinkState::Skipped: kind = LIM_SKIPPED; break;
    }
    return LinkNote(*verdict);
}

}  // namespace

void CheckLinksCommand()
{
    if (LinkHealth.Running) {
        StopLinkCheck();
        return;
    }
    std::vector<LinkQuestion> questions = PrepareLinkCheck();
    // Read after PrepareLinkCheck, which brings the counts up to date: 12 tags with 2 skipped make
    // the question speak of 10 links.
    const LONG links = LinkHealth.Counts.Tags - LinkHealth.Counts.Skipped;
    if (questions.empty()) {
        RefreshLinkMarks();
        Say("No web links to check");
        return;
    }
    // A yes is remembered, so later checks start without asking while Agreed stays set; after a no
    // the question comes again.
    if (!LinkHealth.Agreed) {
        if (!Asked("Check " + GroupedNumber(links) + " links? Tivora will connect to each site."))
            return;
        LinkHealth.Agreed = true;
    }
    // The questions are moved away here and must not be used afterwards. Running is set only after
    // a successful start, so a failed one leaves the command ready to try again.
    if (!WinStartLinkCheck(ShellState.ClientWindow, std::move(questions), LinkCheckLimits{})) {
        Say("The links cannot be checked: the network library did not start");
        return;
    }
    LinkHealth.Running = true;
    RefreshLinkMarks();
    Say(LinkProgressText());
}

void LinkAnswersArrived(bool finished)
{
    // The answers are taken in before the text is made, so that the summary includes the last of
    // them.
    TakeLinkAnswers();
    if (finished)
        LinkHealth.Running = false;
    RefreshLinkMarks();
    Say(LinkHealth.Running ? LinkProgressText() : LinkSummaryText());
}

bool LinkCheckEscKey(MPARAM mp1, MPARAM mp2)
{
    const USHORT flags = USHORT1FROMMP(mp1);
    if (!LinkHealth.Running || (flags & KC_VIRTUALKEY) == 0 || USHORT2FROMMP(mp2) != VK_ESC)
        return false;
    // Esc in an edit gives the tag's texts back; the check goes on.
    if (Keyboard.EditingActive == 1)
        return false;
    // Only the press stops the check. The release is taken as well if the check still counts as
    // running by then.
    if ((flags & KC_KEYUP) == 0)
        StopLinkCheck();
    return true;
}

MRESULT LinkMarkOfRow(MPARAM mp1, MPARAM mp2)
{
    // Static because the mark keeps only a pointer to the text. The next call overwrites it, so
    // the text of one row must be used or copied before another row is asked for.
    static std::string note;
    auto* mark = static_cast<ITEMMARK*>(PVOIDFROMMP(mp2));
    if (mark == nullptr)
        return FALSE;
    USHORT kind = LIM_NONE;
    note = NoteOfTag(SHORT1FROMMP(mp1), kind);
    mark->Kind = kind;
    mark->Note = note.c_str();
    return kind == LIM_NONE ? FALSE : TRUE;
}

// Clears Running at once, without waiting for the finishing answer that StopLinkCheck relies on.
void StopLinkCheckForGood()
{
    if (LinkHealth.Running)
        WinStopLinkCheck();
    LinkHealth.Running = false;
}

void NextProblemLinkCommand()
{
    const SHORT next = NextProblemTag(TagStore.CurrentTag);
    if (next == LIT_NONE) {
        Say("No dead, moved, failing or duplicate links");
        return;
    }
    SelectTag(next);
    // NoteOfTag needs somewhere to put the kind; only its words are used here.
    USHORT kind = LIM_NONE;
    Say("Tag " + GroupedNumber(next + 1) + ": " + NoteOfTag(next, kind));
}

void UpdateMovedLinksCommand()
{
    const SHORT updated = UpdateMovedLinks();
    if (updated == 0) {
        Say("No moved links to update");
        return;
    }
    DropUndoSort();
    // Shows the current tag again, as its own link may be among those updated.
    ShowTag(TagStore.CurrentTag);
    RefreshLinkMarks();
    Say(GroupedNumber(updated) + (updated == 1 ? " link updated" : " links updated"));
}

void DeleteDeadLinksCommand()
{
    const SHORT dead = CountTagsInState(LinkState::Dead);
    if (dead == 0) {
        Say("No dead links to delete");
        return;
    }
    // Made before the deletion, because the closing message needs the number too.
    const std::string count = GroupedNumber(dead);
    if (!Asked(dead == 1 ? "Delete 1 tag with a dead link?" : "Delete " + count + " tags with dead links?"))
        return;
    const SHORT selected = TagStore.CurrentTag;
    DeleteDeadLinks();
    DropUndoSort();
    // Keeps the same index if it still names a tag, else takes the last one: with index 9 selected
    // and 7 tags left, index 6 is shown. An empty list gives -1.
    ShowTag(DesignatesTag(selected) ? selected : static_cast<SHORT>(TagStore.TagCount - 1));
    RefreshLinkMarks();
    Say(count + (dead == 1 ? " tag deleted" : " tags deleted"));
}
