#include "editing/sort.h"

#include "document/change_tracking.h"
#include "document/tag_image.h"
#include "document/tag_store.h"
#include "editing/keyboard.h"
#include "platform/pm.h"
#include "ui/command_ids.h"
#include "ui/fly_over.h"
#include "ui/shell_state.h"

namespace {

bool UndoSortEnabled()
{
    const auto attribute = static_cast<USHORT>(
        WinSendMsg(ShellState.MenuBarWindow, MM_QUERYITEMATTR, MPFROM2SHORT(static_cast<SHORT>(cmd::UndoSort), TRUE),
                   MPFROMSHORT(static_cast<SHORT>(MIA_DISABLED))));
    return (attribute & MIA_DISABLED) == 0;
}

}  // namespace

void EnableUndoSort(bool enable)
{
    WinSendMsg(ShellState.MenuBarWindow, MM_SETITEMATTR, MPFROM2SHORT(static_cast<SHORT>(cmd::UndoSort), TRUE),
               MPFROM2SHORT(static_cast<SHORT>(MIA_DISABLED), enable ? 0 : static_cast<SHORT>(MIA_DISABLED)));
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
    FlyOver.FlyOverCountdown = 10;
    FinishEdit(EditLeftBy::Command);
    if (RefillLists(TagStore.TitleList, TagStore.UrlList, mode, TagStore.TagCount))
        EnableUndoSort(true);
}

}  // namespace

void ReleaseSortBackup()
{
    ReleaseTagImage(SortState.SortBackup);
    SortState.SortBackup = nullptr;
    SortState.BackupCount = 0;
}

bool RefillLists(HWND titleList, HWND urlList, SHORT mode, SHORT count)
{
    const bool sorting = mode == LIT_SORTASCENDING || mode == LIT_SORTDESCENDING;
    // Without memory for the backup the tags stay as they are.
    if (sorting && !TakeSortBackup(titleList, urlList, count))
        return false;
    WinSendMsg(titleList, LM_DELETEALL, 0, 0);
    WinSendMsg(urlList, LM_DELETEALL, 0, 0);
    WinEnableWindowUpdate(titleList, FALSE);
    WinEnableWindowUpdate(urlList, FALSE);
    // Places past the tags the backup holds get empty tags. The backup's
    // texts end in a NUL and go into the lists as they are.
    for (SHORT i = 0; i < count; ++i) {
        const char* title = ImageTitle(SortState.SortBackup, i).data();
        const char* url = ImageUrl(SortState.SortBackup, i).data();
        const SHORT place = SHORT1FROMMR(WinSendMsg(titleList, LM_INSERTITEM, MPFROMSHORT(mode), MPFROMP(title)));
        WinSendMsg(urlList, LM_INSERTITEM, MPFROMSHORT(place), MPFROMP(url));
    }
    WinEnableWindowUpdate(titleList, TRUE);
    WinEnableWindowUpdate(urlList, TRUE);
    WinSendMsg(titleList, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
    CheckChanges();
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
    FlyOver.FlyOverCountdown = 10;
    if (!UndoSortEnabled())
        return;
    // An edit in progress is stored first; one that changes a tag leaves no
    // sort to undo.
    FinishEdit(EditLeftBy::Command);
    if (!UndoSortEnabled())
        return;
    // After an Open there is no backup left: nothing to undo.
    if (SortState.SortBackup == nullptr) {
        EnableUndoSort(false);
        return;
    }
    RefillLists(TagStore.TitleList, TagStore.UrlList, LIT_END, TagStore.TagCount);
    EnableUndoSort(false);
}
