// Memory blocks, files and the environment.
#pragma once

#include <functional>
#include <string>

#include "platform/pm_constants.h"

// Memory blocks are zero-filled. Releasing a block that is not live (never
// obtained, or released before) is refused with ERROR_INVALID_PARAMETER.
APIRET DosAllocMem(void** block, ULONG size, ULONG flags);
APIRET DosFreeMem(void* block);
// The number of blocks obtained and not yet released.
ULONG DosLiveMemoryBlocks();
// Test switch: the next DosAllocMem fails with ERROR_NOT_ENOUGH_MEMORY.
void DosFailNextAllocation(bool fail = true);
// Test switch: the n-th DosAllocMem from now (1 = the next) fails.
void DosFailAllocationAfter(ULONG count);

using HFILE = LONG;
inline constexpr HFILE NULL_HFILE = -1;

struct FILESTATUS3 {
    ULONG cbFile = 0;
    ULONG cbFileAlloc = 0;
    ULONG attrFile = 0;
};

// Opens a file for reading. Only a regular file opens, and nothing waits:
// a name that does not exist gives ERROR_FILE_NOT_FOUND (or
// ERROR_PATH_NOT_FOUND when a folder on the way is missing), a folder
// ERROR_DIRECTORY, a pipe, device or socket ERROR_NOT_REGULAR_FILE, a file
// that may not be read ERROR_ACCESS_DENIED, anything else ERROR_OPEN_FAILED.
APIRET DosOpen(const char* name, HFILE* file, ULONG* action, ULONG size, ULONG attribute, ULONG openFlags,
               ULONG openMode, void* extendedAttributes);
// The size of an open file; ERROR_FILE_TOO_LARGE when it does not fit cbFile.
APIRET DosQueryFileInfo(HFILE file, ULONG level, FILESTATUS3* info, ULONG infoSize);
APIRET DosRead(HFILE file, void* buffer, ULONG count, ULONG* actual);
// What a name is, without opening it: ERROR_FILE_NOT_FOUND when nothing
// bears it; for a regular file its size.
APIRET DosQueryPathInfo(const char* name, ULONG level, FILESTATUS3* info, ULONG infoSize);
// Test switch: the next DosRead reads half of what it is asked for and fails
// with ERROR_READ_FAULT, as a failing disk does.
void DosFailNextRead(bool fail = true);
APIRET DosClose(HFILE file);

// The value of an environment variable, valid until the environment changes.
APIRET DosScanEnv(const char* name, const char** value);

// The name a path leads to: a symbolic link, or a chain of them, followed to
// its end, also when that end does not exist yet, as a save writes through
// it. A path that is no link is its own end. A relative link is taken from
// the folder of the link.
APIRET DosQueryLinkEnd(const char* name, std::string* end);

// Searches the directories of pathList (separated by ':' or ';') for file,
// after the current directory when SEARCH_CUR_DIRECTORY is given. A file
// whose name matches in any letter case counts as found, an exact match in
// the same directory wins. The full path found goes to result.
APIRET DosSearchPath(ULONG flags, const char* pathList, const char* file, std::string* result);

// Writing files safely. Paths are bytes, and a symbolic link named as the
// target of a save is written through to the file it names.
//
// A save writes its data to a new file beside the target, syncs it, and
// renames it over the target only when all of it is on the disk. The new
// file has no name until then where the file system allows it, so that a
// crash leaves nothing behind; elsewhere it has a hidden name of the
// program's own, and a later save of the same target removes such a name
// when no running program holds it. The new file keeps the old one's owner,
// group, whole mode and extended attributes (its access lists among them).
// When that cannot be (another user's file), or the target has other names
// (hard links), the target is written in place instead, and only after a
// complete, synced copy of its old bytes has a fixed name beside it (see
// DosQueryPreviousVersion); the copy goes when the write is done. A failed
// write puts the old bytes back and reads them back to be sure. A target
// that is write-protected or not a file, or whose folder cannot take the
// new file, is refused with ERROR_ACCESS_DENIED; a target written in place
// whose previous version is still beside it from an interrupted save, with
// ERROR_SAVE_INTERRUPTED. Every write, the syncs and the rename are checked.
using HSAVEFILE = LONG;
APIRET DosSaveFileOpen(const char* path, HSAVEFILE* file);
APIRET DosSaveFileWrite(HSAVEFILE file, const void* data, ULONG size);
// Makes ready what the commit needs, without touching the target: the data
// on the disk, or for a write in place the copy of the old bytes. What the
// caller checks last before the target is replaced goes between this and
// the commit.
APIRET DosSaveFileReady(HSAVEFILE file);
// Puts the data in place (made ready first, when it was not). On failure
// the target is as it was (ERROR_WRITE_FAULT), or, after a write in place
// whose old bytes could not be put back, may be damaged with its previous
// version beside it (ERROR_SAVE_DAMAGED). ERROR_SAVE_NOT_DURABLE: the target
// holds the data, but the disk did not confirm its new entry.
APIRET DosSaveFileCommit(HSAVEFILE file);
// Drops what was written; the target is untouched.
void DosSaveFileCancel(HSAVEFILE file);

// The previous version of a file that a save in place copied aside, and
// that is still there because that save was interrupted: NO_ERROR, with the
// copy's path, when there is one; ERROR_FILE_NOT_FOUND when there is none.
APIRET DosQueryPreviousVersion(const char* path, std::string* copy);
// Writes the previous version back into the file (in place, so that its
// other names stay), checks it and removes the copy. On failure the copy
// stays.
APIRET DosRestorePreviousVersion(const char* path);
// Removes the copy of the previous version.
APIRET DosDropPreviousVersion(const char* path);

// Copies a file byte for byte, written as a save is: to a new file beside
// the target, synced, and then put in place whole, so that an old copy
// stays whole until the new one is complete. The copy has the source's
// owner, group, mode, extended attributes and access lists; where it cannot
// have all of them, only its owner may read it. Without DCPY_EXISTING a
// target that exists is not replaced (ERROR_FILE_EXISTS); with it, a file
// or a symbolic link in the target's place is replaced, never written
// through. A target that is the source itself under another name is
// refused with ERROR_SAME_FILE.
APIRET DosCopy(const char* source, const char* target, ULONG options);

// Test switches: the next save or copy fails at this step, as a full disk,
// a failing device or a full folder would make it fail. Several steps may
// be armed at once; each fails once.
inline constexpr ULONG SAVE_STEP_WRITE = 1;        // writing the data
inline constexpr ULONG SAVE_STEP_SYNC = 2;         // syncing it to the disk
inline constexpr ULONG SAVE_STEP_RENAME = 3;       // putting the new file in place
inline constexpr ULONG SAVE_STEP_LINK = 4;         // giving a new copy its name
inline constexpr ULONG SAVE_STEP_COPY = 5;         // copying the old bytes aside
inline constexpr ULONG SAVE_STEP_SYNC_FOLDER = 6;  // syncing the folder after the rename
inline constexpr ULONG SAVE_STEP_RESTORE = 7;      // putting the old bytes back after a failed write in place
// Arms a step; 0 disarms every step.
void DosFailNextSaveStep(ULONG step);
// The next DosSaveFileWrite fails as on a full disk.
void DosFailNextSaveFileWrite(bool fail = true);
// Test switch: new files get hidden names, as on a file system that has no
// unnamed files.
void DosUseNamedTemporaryFiles(bool named);
// Test switch: what another program does right after the next save is made
// ready, before it is committed.
void DosWhenNextSaveIsReady(std::function<void()> happening);

// What identifies a file's present content on the disk, short of its bytes.
struct FILESTAMP {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    unsigned long long size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
};
// The stamp of the file a name leads to; ERROR_FILE_NOT_FOUND when there is
// none. The stamp of an open file.
APIRET DosQueryFileStamp(const char* name, FILESTAMP* stamp);
APIRET DosQueryHandleStamp(HFILE file, FILESTAMP* stamp);
// The present time, in the seconds of a stamp.
long long DosQueryStampTime();
