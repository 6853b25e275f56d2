// Reads the links of any bytes as a bookmark file, and checks what must hold
// for every input: each link is fit to be a tag (UTF-8 texts without control
// characters, a trimmed title of single blanks, no text longer than asked),
// no link is a browser's own query (place:), the counts agree with the
// links kept, and a file written of the links is read whole, back as the
// same links.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/bookmark_html.h"
#include "platform/text_codec.h"
#include "tests/fuzz/require.h"

namespace {

// Small limits, so that the fuzzer reaches the links past the room and the
// texts that are too long.
constexpr std::size_t kRoom = 8;
constexpr std::size_t kLongestText = 40;

void CheckText(const std::string& text)
{
    Require(!text.empty(), "no text is empty");
    Require(platform::IsValidUtf8(text), "a text is UTF-8");
    Require(platform::DisplayLength(text) <= kLongestText, "no text is longer than asked");
    for (char c : text)
        Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "no text holds a control character");
}

bool IsBrowserQuery(const std::string& url)
{
    constexpr std::string_view kScheme = "place:";
    if (url.size() < kScheme.size())
        return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        if ((url[i] | 0x20) != kScheme[i])
            return false;
    }
    return true;
}

void CheckLinks(const bookmark_html::ReadResult& read)
{
    Require(read.links.size() <= kRoom, "no more links than asked for");
    Require(read.links.size() == std::min(read.found, kRoom), "every link found is kept while there is room");
    for (const bookmark_html::Link& link : read.links) {
        CheckText(link.title);
        CheckText(link.url);
        Require(!IsBrowserQuery(link.url), "no link is a browser's own query");
        Require(link.title.front() != ' ' && link.title.back() != ' ', "a title is trimmed");
        Require(link.title.find("  ") == std::string::npos, "a title holds single blanks");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const bookmark_html::ReadResult read = bookmark_html::ReadLinks(data, kRoom, kLongestText);
    if (read.outOfMemory)
        return 0;
    CheckLinks(read);

    const bookmark_html::ReadResult again =
        bookmark_html::ReadLinks(bookmark_html::FileBytes(read.links), kRoom, kLongestText);
    Require(!again.outOfMemory && again.stop == bookmark_html::Stop::AtEnd, "a written file is read whole");
    Require(again.links == read.links, "a file written of the links reads back as the same links");
    Require(again.found == read.links.size() && again.tooLong == 0 && again.browserInternal == 0,
            "a written file holds just those links");
    return 0;
}
