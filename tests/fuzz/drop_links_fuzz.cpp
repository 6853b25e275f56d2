// Reads any bytes as the formats of a drag (the input split at its first
// four 0xFF bytes: x-moz-url, uri-list, _NETSCAPE_URL, text/html, plain
// text), and checks what must hold for every link read: a URL that is not
// empty, and a title and a URL that are valid UTF-8 of one line, without a
// control character and without blanks at either end; and that the HTML
// handed on is valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pm_drop.h"
#include "platform/text_codec.h"
#include "tests/fuzz/require.h"

namespace {

// The next part of the input, up to the next 0xFF byte or its end.
std::string TakePart(std::string_view& rest)
{
    const std::size_t end = rest.find('\xFF');
    const std::string part(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

void CheckText(const std::string& text)
{
    Require(platform::IsValidUtf8(text), "a text is UTF-8");
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        Require(byte >= 0x20 && byte != 0x7F, "no control character in a text");
    }
    Require(text.find("\xC2\x85") == std::string::npos, "no next-line character in a text");
    Require(text.find("\xE2\x80\xA8") == std::string::npos && text.find("\xE2\x80\xA9") == std::string::npos,
            "no line or paragraph separator in a text");
    Require(text.empty() || (text.front() != ' ' && text.back() != ' '), "no blank at either end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(bytes), size);
    DRAGLINKDATA data;
    data.mozUrl = TakePart(rest);
    data.uriList = TakePart(rest);
    data.netscapeUrl = TakePart(rest);
    data.html = TakePart(rest);
    data.plainText = std::string(rest);
    const DROPLINKS drop = LinksOfDrag(data);
    Require(platform::IsValidUtf8(drop.html), "the HTML is UTF-8");
    Require(drop.html.empty() || !drop.links.empty(), "the HTML goes along only with links");
    for (const DROPLINK& link : drop.links) {
        Require(!link.url.empty(), "every link has a URL");
        Require(!link.title.empty(), "every link has a title");
        CheckText(link.title);
        CheckText(link.url);
    }
    return 0;
}
