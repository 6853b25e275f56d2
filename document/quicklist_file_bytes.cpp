#include "document/quicklist_file_bytes.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

namespace quicklist {

namespace {

constexpr std::size_t kNoTag = static_cast<std::size_t>(-1);

bool SameTexts(const TagTexts& a, const TagTexts& b)
{
    return a.title == b.title && a.url == b.url;
}

struct TextsHash {
    std::size_t operator()(const TagTexts& texts) const
    {
        const std::size_t title = std::hash<std::string_view>()(texts.title);
        const std::size_t url = std::hash<std::string_view>()(texts.url);
        return title ^ (url + 0x9E3779B97F4A7C15u + (title << 6) + (title >> 2));
    }
};

struct TextsEqual {
    bool operator()(const TagTexts& a, const TagTexts& b) const { return SameTexts(a, b); }
};

// Finds the loaded tag each tag is written as. As long as every tag stands
// where it was read, the loaded tag at its own index is the one, and
// nothing is indexed. At the first tag that does not, the loaded tags not
// yet written are indexed by their texts, each list of equal texts in file
// order.
struct LoadedTagFinder {
    const QuicklistFile& loaded;
    bool indexed = false;
    // Once indexed: which loaded tags were written, and for each the next
    // loaded tag of the same texts.
    std::vector<bool> written{};
    std::vector<std::size_t> next{};
    // The first loaded tag of the texts that may not be written yet.
    std::unordered_map<TagTexts, std::size_t, TextsHash, TextsEqual> first{};
};

TagTexts LoadedTexts(const QuicklistFile& loaded, std::size_t tag)
{
    return TagTexts{TitleOf(loaded, tag), UrlOf(loaded, tag)};
}

// Indexes the loaded tags from tag from on; those before it are written.
void IndexLoadedTags(LoadedTagFinder& finder, std::size_t from)
{
    const std::size_t count = finder.loaded.tagCount;
    finder.written.assign(count, false);
    std::fill(finder.written.begin(), finder.written.begin() + static_cast<std::ptrdiff_t>(from), true);
    finder.next.assign(count, kNoTag);
    finder.first.reserve(count - from);
    for (std::size_t tag = count; tag > from; --tag) {
        const auto [place, added] = finder.first.try_emplace(LoadedTexts(finder.loaded, tag - 1), tag - 1);
        if (added)
            continue;
        finder.next[tag - 1] = place->second;
        place->second = tag - 1;
    }
    finder.indexed = true;
}

// The loaded tag that tag index, of the given texts, is written as, or
// kNoTag for an edited or new tag.
std::size_t FindLoadedTag(LoadedTagFinder& finder, std::size_t index, const TagTexts& texts)
{
    const QuicklistFile& loaded = finder.loaded;
    if (index < loaded.tagCount && !(finder.indexed && finder.written[index]) &&
        SameTexts(LoadedTexts(loaded, index), texts)) {
        if (finder.indexed)
            finder.written[index] = true;
        return index;
    }
    if (!finder.indexed) {
        // Every loaded tag before this one was written in its place: when
        // there is none left, the tag is new.
        if (index >= loaded.tagCount)
            return kNoTag;
        IndexLoadedTags(finder, index);
    }
    const auto place = finder.first.find(texts);
    if (place == finder.first.end())
        return kNoTag;
    std::size_t tag = place->second;
    while (tag != kNoTag && finder.written[tag])
        tag = finder.next[tag];
    if (tag == kNoTag) {
        finder.first.erase(place);
        return kNoTag;
    }
    finder.written[tag] = true;
    place->second = finder.next[tag];
    return tag;
}

// The file being written. What was read is copied whole; a line it ends
// without an end, and a tag without its URL line, are settled when
// something more is written.
struct Writer {
    std::string& out;
    LineEnd common;
    bool lineOpen = false;
    bool urlLineMissing = false;
};

// Ends the line just written. A CR that ends its text stays a byte of the
// line only before a CR LF.
void AppendEnd(std::string& out, LineEnd end)
{
    if (end == LineEnd::Lf && !out.empty() && out.back() == '\r')
        end = LineEnd::CrLf;
    out += EndBytes(end);
}

void Settle(Writer& writer)
{
    if (writer.lineOpen)
        AppendEnd(writer.out, writer.common);
    if (writer.urlLineMissing)
        AppendEnd(writer.out, writer.common);
    writer.lineOpen = false;
    writer.urlLineMissing = false;
}

// Whole lines as they were read; the last may have no end.
void PutAsRead(Writer& writer, std::string_view bytes)
{
    if (bytes.empty())
        return;
    Settle(writer);
    writer.out += bytes;
    writer.lineOpen = bytes.back() != '\n';
}

void PutLine(Writer& writer, std::string_view prefix, std::string_view text)
{
    Settle(writer);
    writer.out += prefix;
    writer.out += text;
    AppendEnd(writer.out, writer.common);
}

void PutLoadedTag(Writer& writer, const QuicklistFile& loaded, std::size_t tag)
{
    const TagLines lines = TagLinesOf(loaded, tag);
    const Line& last = loaded.lines[lines.url != kNoLine ? lines.url : lines.title];
    const std::size_t start = loaded.lines[lines.title].start;
    PutAsRead(writer, loaded.data.substr(start, EndOf(last) - start));
    writer.urlLineMissing = lines.url == kNoLine;
}

}  // namespace

std::string FileBytes(const QuicklistFile& loaded, std::size_t tagCount, TagTextsAt tagAt, const void* context)
{
    std::string out;
    const std::size_t newTags = tagCount > loaded.tagCount ? tagCount - loaded.tagCount : 0;
    out.reserve(loaded.data.size() + newTags * 128 + 64);
    Writer writer{out, loaded.commonEnd};
    if (loaded.firstTagLine == 0) {
        PutAsRead(writer, loaded.data);
        PutLine(writer, {}, kHeader);
    } else {
        PutAsRead(writer, loaded.data.substr(0, StartOfLine(loaded, loaded.firstTagLine)));
    }

    LoadedTagFinder finder{.loaded = loaded};
    for (std::size_t i = 0; i < tagCount; ++i) {
        const TagTexts texts = tagAt(i, context);
        const std::size_t tag = FindLoadedTag(finder, i, texts);
        if (tag != kNoTag) {
            PutLoadedTag(writer, loaded, tag);
            continue;
        }
        PutLine(writer, kTitlePrefix, texts.title);
        PutLine(writer, {}, texts.url);
    }

    if (loaded.firstTagLine != 0)
        PutAsRead(writer, loaded.data.substr(StartOfLine(loaded, loaded.firstTagLine + 2 * loaded.tagCount)));
    return out;
}

}  // namespace quicklist
