// Byte texts: the program keeps every text as the bytes it came with. A text
// is shown as UTF-8 when it is valid UTF-8, otherwise as code page 850.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

bool IsValidUtf8(std::string_view text);

// The length of text cut to at most maxBytes bytes. A valid UTF-8 text is
// never cut inside a character.
std::size_t CutLength(std::string_view text, std::size_t maxBytes);

char16_t Cp850ToUnicode(unsigned char byte);

// The text as it is shown, in UTF-8: the text itself when it is valid UTF-8,
// otherwise each byte decoded as code page 850.
std::string ShownAsUtf8(std::string_view text);

// How many characters text takes when shown, counted as the toolkit counts
// them (UTF-16 units): what an entry field's limit is measured in.
std::size_t DisplayLength(std::string_view text);

}  // namespace platform
