// Conversions between the program's byte texts and Qt strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

// The text as shown: UTF-8 when valid, otherwise code page 850.
QString DisplayText(std::string_view bytes);
// Text the user typed, as the bytes the program stores (UTF-8).
std::string TypedBytes(const QString& text);
// A path's bytes as a file dialog shows them, and back: the bytes of a path
// chosen in the dialog. A name whose bytes the dialog cannot show exactly
// (not valid in the locale's encoding) is found again among its folder's
// entries, so a file the user picked is the file opened.
QString PathForDialog(std::string_view bytes);
std::string ChosenPathBytes(const QString& chosen);
// Copies text into a caller's buffer of bufferLength bytes, NUL-terminated,
// cut as CutLength does; returns the number of bytes copied.
long CopyToBuffer(std::string_view text, char* buffer, long bufferLength);

}  // namespace platform
