// Writing the tags back to the file, and the whole of a Save: the checks,
// the backup copy and the write, in the order that keeps every version of
// the file that somebody may still want.
#pragma once

#include <string>

#include "platform/pm_types.h"

enum class WriteResult {
    Written,            // the file holds the tags; the change baseline is taken anew
    NotOpened,          // the file could not be opened for writing
    NotWritten,         // writing failed; the file is as it was
    NotDurable,         // the file holds the tags, but the disk did not confirm
                        // them: after a power loss it may hold its old bytes
    Damaged,            // writing in place failed and the old bytes could not be
                        // put back; the previous version is kept beside the file
    KeptOutsideChange,  // another program's change was kept: nothing written
    KeptInterrupted,    // an interrupted save's previous version is beside the
                        // file and was kept: nothing written
    BackupFailed,       // the backup could not be made: nothing written
};

// How whoever saves answers a save's questions; each is asked only when it
// arises.
struct SaveAnswers {
    // An earlier save of the file was interrupted, and the file's previous
    // version is kept in copy: save over the file anyway? The copy goes, and
    // no backup is made of a file that may be damaged.
    bool (*saveOverInterrupted)(const std::string& copy);
    // Another program changed the file since it was loaded or last saved:
    // overwrite that change? Asked before the backup and again as the last
    // step before the file is replaced, when it changed once more.
    bool (*overwriteOutsideChange)();
    // The backup file exists: replace it? No saves without a new backup.
    bool (*replaceBackup)();
};

// Writes the file named by LoadPath: the kept lines, then every tag as a
// pair of lines. A file is replaced only when all of it was written, and a
// file whose save was interrupted only when answers say so. When LoadPath
// names the document's file, the disk is compared with what was loaded or
// last saved as the last step before the file is replaced, and another
// program's change is overwritten only when answers say so.
WriteResult WriteQuicklist(HWND titleList, HWND urlList, const SaveAnswers& answers);

// The bytes WriteQuicklist writes for the current tags.
std::string QuicklistFileBytes(HWND titleList, HWND urlList);

// Whether there may be a file at path to back up before a save: anything
// but "not found" counts, so that a save never skips a backup because it
// could not look.
bool FileToBackUp(const std::string& path);

// Saves the tags over the document's file (IniPath), as the window's Save
// and the command line do: the check for an interrupted save, the check for
// another program's change, the backup copy when makeBackup asks for one,
// and the write with its last check.
WriteResult SaveQuicklistFile(HWND titleList, HWND urlList, bool makeBackup, const SaveAnswers& answers);

// The copy of the previous version of the document's file that an
// interrupted save left; empty when there is none.
std::string PreviousVersionCopy(const std::string& path);
