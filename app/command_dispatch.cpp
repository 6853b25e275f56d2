#include "app/command_dispatch.h"

#include <optional>

#include "app/bookmark_commands.h"
#include "app/dialogs.h"
#include "app/disk_watch.h"
#include "app/duplicate_commands.h"
#include "app/file_commands.h"
#include "app/link_check_commands.h"
#include "app/open_in_browser.h"
#include "app/save_commands.h"
#include "app/settings_commands.h"
#include "document/change_tracking.h"
#include "document/tag_history.h"
#include "document/tag_store.h"
#include "editing/add_delete.h"
#include "editing/find.h"
#include "editing/keyboard.h"
#include "editing/moves.h"
#include "editing/sort.h"
#include "editing/undo_redo.h"
#include "platform/pm.h"
#include "ui/command_ids.h"
#include "ui/fly_over.h"
#include "ui/menu_items.h"
#include "ui/split_bar.h"
#include "ui/status_fields.h"
#include "ui/toolbar.h"

namespace {

// The commands of the toolbar: each takes the fly-over down, from the menus
// and the keys as well.
bool IsToolbarCommand(USHORT id)
{
    for (const USHORT command : kToolbarCommands) {
        if (command == id)
            return true;
    }
    return false;
}

// Typing not yet stored in its tag is stored first, as Enter would store it,
// before a command that works on the tags as the entry fields show them. A
// full store takes no tag, and a disabled Undo Sort does nothing, so neither
// stores anything. Delete drops the edit with its tag; Open and Quit store it
// before they ask about the changes.
bool StoresTypingFirst(USHORT id)
{
    switch (id) {
    case cmd::Promote:
    case cmd::Demote:
    case cmd::MoveToTop:
    case cmd::MoveToBottom:
    case cmd::SortAscending:
    case cmd::SortDescending:
    case cmd::Save:
    case cmd::SaveAs:
    case cmd::OpenInBrowser:
    case cmd::Import:
    case cmd::Export:
    case cmd::CheckLinks:
    case cmd::FindDuplicates:
    case cmd::UpdateMovedLinks:
    case cmd::DeleteDeadLinks:
    case cmd::DeleteDuplicates:
        return true;
    case cmd::AddTag:
        return StoreHasRoom();
    case cmd::UndoSort:
        return UndoSortEnabled();
    case cmd::Undo:
    case cmd::Redo:
        return !UndoActsOnTyping();
    default:
        return false;
    }
}

// The commands that change the tags, each one step for Undo.
std::optional<StepKind> StepOf(USHORT id)
{
    switch (id) {
    case cmd::Promote: return StepKind::MoveUp;
    case cmd::Demote: return StepKind::MoveDown;
    case cmd::MoveToTop: return StepKind::MoveToTop;
    case cmd::MoveToBottom: return StepKind::MoveToBottom;
    case cmd::AddTag: return StepKind::AddTag;
    case cmd::DeleteTag: return StepKind::DeleteTag;
    case cmd::SortAscending:
    case cmd::SortDescending: return StepKind::Sort;
    case cmd::UndoSort: return StepKind::UndoSort;
    case cmd::Import: return StepKind::Import;
    case cmd::UpdateMovedLinks: return StepKind::UpdateMovedLinks;
    case cmd::DeleteDeadLinks: return StepKind::DeleteDeadLinks;
    case cmd::DeleteDuplicates: return StepKind::DeleteDuplicates;
    default: return std::nullopt;
    }
}

// After a command the tags are compared with the baseline when it changed
// them. Add shows "Changed" itself; Move to Top and to Bottom compare even
// when nothing was selected to move.
bool ComparesAfter(USHORT id)
{
    switch (id) {
    case cmd::AddTag:
        return false;
    case cmd::MoveToTop:
    case cmd::MoveToBottom:
        return true;
    default:
        return TagsTouched();
    }
}

void RunCommand(USHORT id)
{
    switch (id) {
    case cmd::Promote: PromoteCommand(); return;
    case cmd::Demote: DemoteCommand(); return;
    case cmd::Save: SaveCommand(); return;
    case cmd::Quit: QuitCommand(); return;
    case cmd::DeleteTag: DeleteTagCommand(); return;
    case cmd::AddTag: AddTagCommand(); return;
    case cmd::SaveAs: SaveAsCommand(); return;
    case cmd::SortAscending: SortAscendingCommand(); return;
    case cmd::SortDescending: SortDescendingCommand(); return;
    case cmd::MoveToTop: MoveToTopCommand(); return;
    case cmd::MoveToBottom: MoveToBottomCommand(); return;
    case cmd::UndoSort: UndoSortCommand(); return;
    case cmd::ProductInformation: ProductInformationCommand(); return;
    case cmd::Find: FindCommand(); return;
    case cmd::FindNext: FindNextCommand(); return;
    case cmd::Open: OpenCommand(); return;
    case cmd::Reload: ReloadCommand(); return;
    case cmd::Cut: ClipboardCommand(EM_CUT); return;
    case cmd::Copy: ClipboardCommand(EM_COPY); return;
    case cmd::Paste: ClipboardCommand(EM_PASTE); return;
    case cmd::Properties: PropertiesCommand(); return;
    case cmd::SavePosition: SavePositionCommand(); return;
    case cmd::RestorePosition: RestorePositionCommand(); return;
    case cmd::MoveSplitBar: BeginSplitKeys(); return;
    case cmd::HelpIndex: HelpIndexCommand(); return;
    case cmd::MoveTagMenu: OpenActionBarSubmenu(cmd::MoveTagMenu); return;
    case cmd::OpenInBrowser: OpenInBrowserCommand(); return;
    case cmd::Undo: UndoCommand(); return;
    case cmd::Redo: RedoCommand(); return;
    case cmd::Import: ImportCommand(); return;
    case cmd::Export: ExportCommand(); return;
    case cmd::CheckLinks: CheckLinksCommand(); return;
    case cmd::NextProblemLink: NextProblemLinkCommand(); return;
    case cmd::UpdateMovedLinks: UpdateMovedLinksCommand(); return;
    case cmd::DeleteDeadLinks: DeleteDeadLinksCommand(); return;
    case cmd::FindDuplicates: FindDuplicatesCommand(); return;
    case cmd::DeleteDuplicates: DeleteDuplicatesCommand(); return;
    default: return;
    }
}

// Alt+Up and Alt+Down while the user is changing a tag's texts belong to
// the entry field, which does nothing with them: a key that moves tags
// neither stores half-typed texts nor moves the tag under them. The toolbar
// buttons and the menu items store the typing first and move, as before.
bool KeyBelongsToTheEdit(USHORT id, USHORT source)
{
    if (source != CMDSRC_ACCELERATOR || Keyboard.EditedTag == LIT_NONE)
        return false;
    return id == cmd::Promote || id == cmd::Demote;
}

}  // namespace

void DispatchCommand(USHORT id, USHORT source)
{
    if (KeyBelongsToTheEdit(id, source))
        return;
    if (IsToolbarCommand(id))
        FlyOver.FlyOverCountdown = 10;
    if (StoresTypingFirst(id))
        FinishEdit(EditLeftBy::Command);
    const std::optional<StepKind> step = StepOf(id);
    if (step)
        BeginTagStep(*step);
    RunCommand(id);
    if (step)
        EndTagStep();
    if (ComparesAfter(id))
        CheckChanges();
    RefreshTagCounter();
    ShowUndoRedoItems();
}
