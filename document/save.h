// Writing the tags back to the file.
#pragma once

#include <string>

#include "platform/pm_types.h"

enum class WriteResult {
    Written,     // the file holds the tags; the change baseline is taken anew
    NotOpened,   // the file could not be opened for writing
    NotWritten,  // writing failed; the file is as it was
};

// Writes the file named by LoadPath: the kept lines, then every tag as a
// pair of lines. A file is replaced only when all of it was written.
WriteResult WriteQuicklist(HWND titleList, HWND urlList);

// The bytes WriteQuicklist writes for the current tags.
std::string QuicklistFileBytes(HWND titleList, HWND urlList);

// Whether there may be a file at path to back up before a save: anything
// but "not found" counts, so that a save never skips a backup because it
// could not look.
bool FileToBackUp(const std::string& path);
