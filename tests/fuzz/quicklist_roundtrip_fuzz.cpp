// Loads any bytes as a quick list file, writes them back as a Save with no
// edit does, and loads the written file again. What must hold for every
// input the program accepts: the second load gives the same tags and kept
// lines, a second save writes the same bytes, and the written file holds
// every byte of the input's kept lines and tags, in order; only line ends,
// the title lines' prefixes, blank lines after the last tag and a missing
// header may differ.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/quicklist_format.h"
#include "tests/fuzz/require.h"

namespace {

// A file as the loader takes it.
struct Loaded {
    std::vector<std::string_view> kept;  // every line when there is no header
    bool headerFound = false;
    std::vector<std::pair<std::string_view, std::string_view>> tags;
    // Where each byte of the kept lines and the tags lies in the data.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
};

Loaded Load(std::string_view data)
{
    Loaded loaded;
    const std::vector<quicklist::Line> lines = quicklist::SplitLines(data);
    const std::size_t first = quicklist::FindFirstTagLine(data, lines);
    loaded.headerFound = first != 0;
    const std::size_t keptCount = loaded.headerFound ? first : lines.size();
    for (std::size_t k = 0; k < keptCount; ++k) {
        loaded.kept.push_back(quicklist::TextOf(data, lines[k]));
        loaded.spans.emplace_back(lines[k].start, lines[k].length);
    }
    for (const quicklist::TagLines& pair : quicklist::PairTagLines(data, lines, first)) {
        const std::string_view title = quicklist::TitleOfLine(quicklist::TextOf(data, lines[pair.title]));
        const std::string_view url = quicklist::UrlOf(data, lines, pair);
        loaded.tags.emplace_back(title, url);
        loaded.spans.emplace_back(static_cast<std::size_t>(title.data() - data.data()), title.size());
        if (pair.url != quicklist::kNoLine)
            loaded.spans.emplace_back(lines[pair.url].start, lines[pair.url].length);
    }
    return loaded;
}

std::string Save(const Loaded& loaded)
{
    std::string out;
    quicklist::AppendHead(out, loaded.kept, loaded.headerFound);
    for (const auto& [title, url] : loaded.tags)
        quicklist::AppendTag(out, title, url);
    return out;
}

// Whether the bytes of the spans, in order, appear in written in that order.
bool HoldsInOrder(std::string_view data, const Loaded& loaded, std::string_view written)
{
    std::size_t at = 0;
    for (const auto& [start, length] : loaded.spans) {
        for (std::size_t i = 0; i < length; ++i) {
            const void* found = at < written.size() ? std::memchr(written.data() + at, data[start + i],
                                                                  written.size() - at)
                                                    : nullptr;
            if (found == nullptr)
                return false;
            at = static_cast<std::size_t>(static_cast<const char*>(found) - written.data()) + 1;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    // The program refuses a file with NUL bytes: it never writes one back.
    if (data.find('\0') != std::string_view::npos)
        return 0;
    const Loaded first = Load(data);
    const std::string written = Save(first);
    const Loaded second = Load(written);

    Require(second.headerFound, "the written file has a header");
    Require(second.tags == first.tags, "the written file loads the same tags");
    if (first.headerFound) {
        Require(second.kept == first.kept, "the written file keeps the same lines in front of the tags");
    } else {
        // The loaded lines, blank lines up to the fourth, then the header.
        std::vector<std::string_view> lines = first.kept;
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        Require(second.kept.size() == std::max<std::size_t>(lines.size(), quicklist::kFirstHeaderLine) + 1,
                "a header follows the loaded lines");
        for (std::size_t k = 0; k < second.kept.size(); ++k) {
            const std::string_view expected = k < lines.size()                   ? lines[k]
                                              : k + 1 < second.kept.size() ? std::string_view()
                                                                           : quicklist::kHeader;
            Require(second.kept[k] == expected, "the loaded lines are kept in front of the added header");
        }
    }
    Require(Save(second) == written, "a second save writes the same bytes");
    Require(HoldsInOrder(data, first, written), "every byte of the kept lines and tags is written, in order");
    return 0;
}
