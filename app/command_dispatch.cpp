#include "app/command_dispatch.h"

#include "app/dialogs.h"
#include "app/file_commands.h"
#include "app/save_commands.h"
#include "app/settings_commands.h"
#include "editing/add_delete.h"
#include "editing/find.h"
#include "editing/keyboard.h"
#include "editing/moves.h"
#include "editing/sort.h"
#include "platform/pm.h"
#include "ui/command_ids.h"

namespace {

// A file is written with what the entry fields show: typing not yet stored
// in its tag is stored first, as Enter would store it.
void StoreTypingThen(void (*command)())
{
    FinishEdit(EditLeftBy::Command);
    command();
}

}  // namespace

void DispatchCommand(USHORT id)
{
    switch (id) {
    case cmd::Promote: PromoteCommand(); return;
    case cmd::Demote: DemoteCommand(); return;
    case cmd::Save: StoreTypingThen(SaveCommand); return;
    case cmd::Quit: QuitCommand(); return;
    case cmd::DeleteTag: DeleteTagCommand(); return;
    case cmd::AddTag: AddTagCommand(); return;
    case cmd::SaveAs: StoreTypingThen(SaveAsCommand); return;
    case cmd::SortAscending: SortAscendingCommand(); return;
    case cmd::SortDescending: SortDescendingCommand(); return;
    case cmd::MoveToTop: MoveToTopCommand(); return;
    case cmd::MoveToBottom: MoveToBottomCommand(); return;
    case cmd::UndoSort: UndoSortCommand(); return;
    case cmd::ProductInformation: ProductInformationCommand(); return;
    case cmd::Find: FindCommand(); return;
    case cmd::FindNext: FindNextCommand(); return;
    case cmd::Open: OpenCommand(); return;
    case cmd::Cut: ClipboardCommand(EM_CUT); return;
    case cmd::Copy: ClipboardCommand(EM_COPY); return;
    case cmd::Paste: ClipboardCommand(EM_PASTE); return;
    case cmd::Properties: PropertiesCommand(); return;
    case cmd::SavePosition: SavePositionCommand(); return;
    case cmd::RestorePosition: RestorePositionCommand(); return;
    case cmd::HelpIndex: HelpIndexCommand(); return;
    default: return;
    }
}
