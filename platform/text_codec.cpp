/*
 * Measures, cuts and converts text whose bytes may be UTF-8 or code page 850. Nothing marks the
 * encoding: text that passes IsValidUtf8 as a whole counts as UTF-8, and a single bad sequence
 * makes all of it code page 850. CutLength, ShownAsUtf8 and DisplayLength share this test, so they
 * agree on how the same bytes are read. No state is kept between calls.
 */
#include "platform/text_codec.h"

#include "platform/pm_win.h"

namespace platform {
namespace {

// The upper half of code page 850.
constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Length of the UTF-8 sequence that starts with lead, or 0 for a byte that
// cannot start one.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms of ASCII, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

}  // namespace

// Empty text is valid.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        // Checked before the loop reads text[i + k], so a sequence broken off at the end is
        // rejected without reading past the text.
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        if (length > 1) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // Overlong forms, surrogates and code points past U+10FFFF.
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
                (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
                return false;
        }
        i += length;
    }
    return true;
}

std::size_t CutLength(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    if (!IsValidUtf8(text))
        return maxBytes;
    // text[cut] is the first byte dropped, in range because the text is longer than maxBytes.
    // While it is a continuation byte the cut would split a character, so it moves back to the
    // lead byte. For 61 E2 82 AC and maxBytes 3 the cut goes from 3 to 1.
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

char16_t Cp850ToUnicode(unsigned char byte)
{
    return byte < 0x80 ? static_cast<char16_t>(byte) : kCp850High[byte - 0x80];
}

std::string ShownAsUtf8(std::string_view text)
{
    if (IsValidUtf8(text))
        return std::string(text);
    std::string shown;
    shown.reserve(text.size() * 2);
    for (char byte : text) {
        const char16_t unit = Cp850ToUnicode(static_cast<unsigned char>(byte));
        // Code page 850 holds characters of the first plane only.
        if (unit < 0x80) {
            shown += static_cast<char>(unit);
        } else if (unit < 0x800) {
            // Byte 0x81 is U+00FC and becomes C3 BC.
            shown += static_cast<char>(0xC0 | (unit >> 6));
            shown += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            // Byte 0xC4 is U+2500 and becomes E2 94 80.
            shown += static_cast<char>(0xE0 | (unit >> 12));
            shown += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            shown += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return shown;
}

std::size_t DisplayLength(std::string_view text)
{
    // Code page 850 shows every byte as one character.
    if (!IsValidUtf8(text))
        return text.size();
    // Counts UTF-16 units: an ASCII letter, a two-byte character and a four-byte one give 1 + 1 +
    // 2 = 4 from 7 bytes.
    std::size_t units = 0;
    for (char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        // Every character counts once at its lead byte; one of four bytes
        // lies beyond U+FFFF and takes two units.
        if ((value & 0xC0) != 0x80)
            units += value >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace platform

// The length alone bounds the text: no terminator is needed, and zero bytes inside it count too.
// The caller must have that many readable bytes at text.
ULONG WinQueryDisplayLength(const char* text, ULONG length)
{
    if (text == nullptr)
        return 0;
    return static_cast<ULONG>(platform::DisplayLength(std::string_view(text, length)));
}
