// The order in which sorted lists show their texts: case-insensitive,
// accent-aware in the user's language, numbers by value ("item 2" before
// "item 10"). Each text gets a key once; keys then order by their bytes.
#pragma once

#include <string_view>

namespace platform {

// The key of bytes as a list shows them. It never holds a 0 byte, so a key
// that is the start of another orders first. The view stays valid until the
// next call.
std::string_view CollationKeyOf(std::string_view bytes);

}  // namespace platform
