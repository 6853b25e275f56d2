#include "editing/sort.h"

#include <algorithm>
#include <cstring>

#include "app/shell_state.h"
#include "document/change_tracking.h"
#include "document/tag_store.h"
#include "platform/pm.h"
#include "ui/command_ids.h"
#include "ui/fly_over.h"

namespace {

// The backup holds eight empty tags behind the copied ones.
constexpr ULONG kSpareBytes = 4096;
constexpr SHORT kSpareSlots = kSpareBytes / kTagRecordSize;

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

namespace {

// Copies the tags, in their order, into a new backup. False when no memory
// could be had: then the old backup stays.
bool TakeSortBackup(HWND titleList, HWND urlList, SHORT count)
{
    void* block = nullptr;
    const ULONG size = static_cast<ULONG>(count) * kTagRecordSize + kSpareBytes;
    if (DosAllocMem(&block, size, PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR)
        return false;
    ReleaseSortBackup();
    auto* backup = static_cast<BYTE*>(block);
    for (SHORT i = 0; i < count; ++i) {
        WinSendMsg(titleList, LM_QUERYITEMTEXT, MPFROM2SHORT(i, TagTextLimit), MPFROMP(TitleBuffer));
        WinSendMsg(urlList, LM_QUERYITEMTEXT, MPFROM2SHORT(i, TagTextLimit), MPFROMP(UrlBuffer));
        BYTE* slot = backup + static_cast<std::size_t>(i) * kTagRecordSize;
        std::memcpy(slot, TitleBuffer, TagTextLimit);
        std::memcpy(slot + kUrlOffset, UrlBuffer, TagTextLimit);
    }
    SortState.SortBackup = backup;
    SortState.BackupCount = count;
    return true;
}

const char* SlotText(SHORT slot, ULONG offset)
{
    return reinterpret_cast<const char*>(SortState.SortBackup + static_cast<std::size_t>(slot) * kTagRecordSize +
                                         offset);
}

void Sort(SHORT mode)
{
    FlyOver.FlyOverCountdown = 10;
    if (RefillLists(TagStore.TitleList, TagStore.UrlList, mode, TagStore.TagCount))
        EnableUndoSort(true);
}

}  // namespace

void ReleaseSortBackup()
{
    if (SortState.SortBackup != nullptr)
        DosFreeMem(SortState.SortBackup);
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
    // The backup holds its copied tags and eight empty ones; slots past
    // those are empty tags as well, never read. The sum can pass the 16-bit
    // range, so it is counted wider.
    const int slots = SortState.BackupCount + kSpareSlots;
    for (SHORT i = 0; i < count; ++i) {
        const bool inBackup = SortState.SortBackup != nullptr && i < slots;
        const char* title = inBackup ? SlotText(i, 0) : "";
        const char* url = inBackup ? SlotText(i, kUrlOffset) : "";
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
    // After an Open there is no backup left: nothing to undo.
    if (SortState.SortBackup == nullptr) {
        EnableUndoSort(false);
        return;
    }
    RefillLists(TagStore.TitleList, TagStore.UrlList, LIT_END, TagStore.TagCount);
    EnableUndoSort(false);
}
