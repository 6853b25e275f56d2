// Sorting the tags by title, either way, and undoing the last sort.
#pragma once

#include "platform/pm_types.h"

struct SortBackupRecord {
    // The tags as they stood before the last sort, a packed image
    // (document/tag_image.h); null when there is none.
    BYTE* SortBackup = nullptr;
    // The number of tags copied into it.
    SHORT BackupCount = 0;
};

inline SortBackupRecord SortState;

// Empties both lists and fills them again: in title order (the mode is
// LIT_SORTASCENDING or LIT_SORTDESCENDING, taking a new backup first) or,
// with LIT_END, from the backup in its order. False when a sort found no
// memory for its backup and left the tags as they were. The first tag is
// selected afterwards.
bool RefillLists(SHORT mode, SHORT count);

// Enables or disables the Undo Sort item of the action bar.
void EnableUndoSort(bool enable);
bool UndoSortEnabled();
// A tag's texts or the number of tags changed: the backup no longer holds
// the tags, only their order before the sort, so Undo Sort is disabled. A
// move leaves it: the tags are the backup's, in another order.
void DropUndoSort();

void SortAscendingCommand();
void SortDescendingCommand();
void UndoSortCommand();

// Releases the backup, if any. Undo Sort has nothing to undo afterwards.
void ReleaseSortBackup();
