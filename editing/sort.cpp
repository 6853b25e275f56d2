#include "editing/sort.h"

#include "document/tag_image.h"
#include "document/tag_store.h"
#include "platform/pm.h"
#include "ui/command_ids.h"
#include "ui/menu_items.h"
#include "ui/shell_state.h"

bool UndoSortEnabled()
{
    return MenuItemEnabled(ShellState.MenuBarWindow, cmd::UndoSort);
}

void EnableUndoSort(bool enable)
{
    EnableMenuItem(ShellState.MenuBarWindow, cmd::UndoSort, enable);
}

void DropUndoSort()
{
    EnableUndoSort(false);
}

namespace {

// Copies the tags, in their order, into a new backup. False when no memory
// could be had: then the old backup stays.
bool TakeSortBackup(HWND titleList, HWND urlList, SHORT count)
{
    BYTE* backup = TakeTagImage(titleList, urlList, count);
    if (backup == nullptr)
        return false;
    ReleaseSortBackup();
    SortState.SortBackup = backup;
    SortState.BackupCount = count;
    return true;
}

void Sort(SHORT mode)
{
    if (RefillLists(mode, TagStore.TagCount))
        EnableUndoSort(true);
}

}  // namespace

void ReleaseSortBackup()
{
    ReleaseTagImage(SortState.SortBackup);
    SortState.SortBackup = nullptr;
    SortState.BackupCount = 0;
}

bool RefillLists(SHORT mode, SHORT count)
{
    const bool sorting = mode == LIT_SORTASCENDING || mode == LIT_SORTDESCENDING;
    // Without memory for the backup the tags stay as they are.
    if (sorting && !TakeSortBackup(TagStore.TitleList, TagStore.UrlList, count))
        return false;
    RefillTags(SortState.SortBackup, count, mode);
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
    return true;
}

void SortAscendingCommand()
{
    Sort(LIT_SORTASCENDING);
}

void SortDescendingCommand()
{
    Sort(LIT_SORTDESCENDING);
}

void UndoSortCommand()
{
    // An edit in progress stored first may have changed a tag, which leaves
    // no sort to undo.
    if (!UndoSortEnabled())
        return;
    // After an Open there is no backup left: nothing to undo.
    if (SortState.SortBackup == nullptr) {
        EnableUndoSort(false);
        return;
    }
    RefillLists(LIT_END, TagStore.TagCount);
    EnableUndoSort(false);
}
