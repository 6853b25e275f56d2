// Writing the tags back: Save (with its question and backup) and Save as.
#pragma once

#include <string>

#include "platform/pm_types.h"

// Writes the file named by LoadPath: the kept lines, then every tag as a
// pair of lines. A file is replaced only when all of it was written; on
// success the change baseline is taken anew and the result is true.
bool WriteQuicklist(HWND owner, HWND titleList, HWND urlList);

void SaveCommand();
void SaveAsCommand();

// The bytes WriteQuicklist writes for the current tags.
std::string QuicklistFileBytes(HWND titleList, HWND urlList);
