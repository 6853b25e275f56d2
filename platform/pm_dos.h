// Memory blocks, files and the environment.
#pragma once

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

// Copies a file byte for byte. Without DCPY_EXISTING an existing target is
// not replaced and the copy fails.
APIRET DosCopy(const char* source, const char* target, ULONG options);

// The value of an environment variable, valid until the environment changes.
APIRET DosScanEnv(const char* name, const char** value);

// Searches the directories of pathList (separated by ':' or ';') for file,
// after the current directory when SEARCH_CUR_DIRECTORY is given. A file
// whose name matches in any letter case counts as found, an exact match in
// the same directory wins. The full path found goes to result.
APIRET DosSearchPath(ULONG flags, const char* pathList, const char* file, std::string* result);

// Writing a file safely: the data goes to a temporary file beside the
// target, which replaces the target only when all of it was written. The
// target keeps its permissions, and a symbolic link is written through to
// the file it names. A target that is write-protected, or whose folder
// cannot take the temporary file, is refused with ERROR_ACCESS_DENIED.
using HSAVEFILE = LONG;
APIRET DosSaveFileOpen(const char* path, HSAVEFILE* file);
APIRET DosSaveFileWrite(HSAVEFILE file, const void* data, ULONG size);
// Replaces the target; on failure the target is as it was.
APIRET DosSaveFileCommit(HSAVEFILE file);
// Drops the temporary file; the target is untouched.
void DosSaveFileCancel(HSAVEFILE file);
// Test switch: the next DosSaveFileWrite fails as on a full disk.
void DosFailNextSaveFileWrite(bool fail = true);
