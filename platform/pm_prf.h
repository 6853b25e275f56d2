// The user profile: named applications holding keys with binary data or
// texts. A profile opened by a bare name lives in the user's configuration
// folder ($XDG_CONFIG_HOME/tivora/).
#pragma once

#include <string>

#include "platform/pm_types.h"

// Opens (and creates) the profile; 0 when it cannot be opened.
HINI PrfOpenProfile(HAB hab, const char* name);
BOOL PrfCloseProfile(HINI profile);
// The full path of a profile, for messages and tests.
std::string PrfProfilePath(HINI profile);

// Binary data of a key. On entry *size is the buffer's size. Data that fits
// is copied, *size set to its length, and the answer is TRUE. Data longer
// than the buffer is not copied: *size gets its length and the answer is
// FALSE. A missing key, or one that holds a text, leaves buffer and *size
// unchanged and returns FALSE.
BOOL PrfQueryProfileData(HINI profile, const char* app, const char* key, void* buffer, ULONG* size);
BOOL PrfWriteProfileData(HINI profile, const char* app, const char* key, const void* data, ULONG size);
// Copies at most size - 1 bytes and a NUL; a missing key gives defaultText
// (or leaves buffer unchanged when there is none). Returns the length.
ULONG PrfQueryProfileString(HINI profile, const char* app, const char* key, const char* defaultText, char* buffer,
                            ULONG size);
BOOL PrfWriteProfileString(HINI profile, const char* app, const char* key, const char* value);
