/*
 * Reports and deletes tags that repeat the link of an earlier tag. Both commands take their number
 * from CountLaterDuplicates, and with none to delete the second ends before asking anything.
 */
#include "app/duplicate_commands.h"

#include <string>

#include "document/tag_store.h"
#include "editing/duplicates.h"
#include "editing/sort.h"
#include "editing/undo_redo.h"
#include "platform/pm.h"
#include "ui/child_windows.h"
#include "ui/shell_state.h"

namespace {

constexpr const char* kNoDuplicates = "No duplicate links";

// Until the hint timer brings the file caption back.
void Say(const std::string& text)
{
    WinSetWindowText(ChildWindows.MessageLine, text.c_str());
}

bool DeletionConfirmed(int count)
{
    const std::string question = "   Delete " + DuplicateLinksText(count) +
                                 " ?\n   The first Tag with each address stays.";
    return WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow, question.c_str(), kNotificationCaption, 0,
                         MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE) == MBID_YES;
}

}  // namespace

void FindDuplicatesCommand()
{
    ShowDuplicates(true);
    const int count = CountLaterDuplicates();
    Say(count == 0 ? kNoDuplicates : DuplicateLinksText(count) + " found");
}

void DeleteDuplicatesCommand()
{
    const int count = CountLaterDuplicates();
    if (count == 0) {
        Say(kNoDuplicates);
        return;
    }
    if (!DeletionConfirmed(count))
        return;
    // Has to come before the removal, while CurrentTag still is an index into the full list.
    const SHORT shown = PlaceAfterRemoval(TagStore.CurrentTag);
    RemoveLaterDuplicates();
    DropUndoSort();
    // The place may name no tag, and then nothing is shown.
    if (DesignatesTag(shown))
        ShowTag(shown);
    // Uses the count taken before the removal; counting again here would not give the number
    // deleted.
    Say(DuplicateLinksText(count) + " deleted");
}
