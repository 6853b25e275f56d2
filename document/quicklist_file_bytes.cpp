#include "document/quicklist_file_bytes.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quicklist {

namespace {

constexpr std::size_t kNoTag = static_cast<std::size_t>(-1);
constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

bool SameTexts(const TagTexts& a, const TagTexts& b)
{
    return a.title == b.title && a.url == b.url;
}

// A hash of the bytes, eight at a time.
std::uint64_t HashBytes(std::string_view text, std::uint64_t hash)
{
    constexpr std::uint64_t kFactor = 0x9E3779B97F4A7C15u;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        hash = (hash ^ word) * kFactor;
        hash ^= hash >> 32;
    }
    std::uint64_t rest = 0;
    if (at < text.size())
        std::memcpy(&rest, text.data() + at, text.size() - at);
    hash = (hash ^ rest ^ (static_cast<std::uint64_t>(text.size()) << 59)) * kFactor;
    return hash ^ (hash >> 29);
}

std::uint64_t HashTexts(const TagTexts& texts)
{
    return HashBytes(texts.url, HashBytes(texts.title, 0));
}

TagTexts LoadedTexts(const QuicklistFile& loaded, std::size_t tag)
{
    return TagTexts{TitleOf(loaded, tag), UrlOf(loaded, tag)};
}

// Finds the loaded tag each tag is written as. As long as every tag stands
// where it was read, the loaded tag at its own index is the one, and
// nothing is indexed. At the first tag that does not, the loaded tags not
// yet written are indexed by their texts, in a table of open addressing:
// a slot holds the first loaded tag of some texts, and the loaded tags of
// equal texts follow it in file order.
struct LoadedTagFinder {
    const QuicklistFile& loaded;
    bool indexed = false;
    // Once indexed, for each loaded tag: whether it was written, its hash,
    // the next loaded tag of the same texts, and, for the first of them,
    // the first that may not be written yet.
    std::vector<bool> written{};
    std::vector<std::uint64_t> hashes{};
    std::vector<std::uint32_t> next{};
    std::vector<std::uint32_t> head{};
    // The first loaded tag of some texts, or kNone; a power of two of them.
    std::vector<std::uint32_t> slots{};
};

// The slot of the texts: the one that holds their first loaded tag, or the
// empty one where it belongs.
std::size_t SlotOf(const LoadedTagFinder& finder, const TagTexts& texts, std::uint64_t hash)
{
    const std::size_t mask = finder.slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t tag = finder.slots[slot];
        if (tag == kNone || (finder.hashes[tag] == hash && SameTexts(LoadedTexts(finder.loaded, tag), texts)))
            return slot;
    }
}

// Indexes the loaded tags from tag from on; those before it are written.
void IndexLoadedTags(LoadedTagFinder& finder, std::size_t from)
{
    const std::size_t count = finder.loaded.tagCount;
    finder.written.assign(count, false);
    std::fill(finder.written.begin(), finder.written.begin() + static_cast<std::ptrdiff_t>(from), true);
    finder.hashes.assign(count, 0);
    finder.next.assign(count, kNone);
    finder.head.assign(count, kNone);
    finder.slots.assign(std::bit_ceil(2 * (count - from) + 1), kNone);
    // From the last tag to the first, so that each comes in front of the
    // later ones of its texts.
    for (std::size_t tag = count; tag-- > from;) {
        const TagTexts texts = LoadedTexts(finder.loaded, tag);
        const std::uint64_t hash = HashTexts(texts);
        finder.hashes[tag] = hash;
        const std::size_t slot = SlotOf(finder, texts, hash);
        finder.next[tag] = finder.slots[slot];
        finder.head[tag] = static_cast<std::uint32_t>(tag);
        finder.slots[slot] = static_cast<std::uint32_t>(tag);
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
    const std::uint32_t first = finder.slots[SlotOf(finder, texts, HashTexts(texts))];
    if (first == kNone)
        return kNoTag;
    std::uint32_t tag = finder.head[first];
    while (tag != kNone && finder.written[tag])
        tag = finder.next[tag];
    if (tag == kNone) {
        finder.head[first] = kNone;
        return kNoTag;
    }
    finder.written[tag] = true;
    finder.head[first] = finder.next[tag];
    return tag;
}

// The file being written. What was read is copied whole; a line read
// without an end, and a tag read without a URL line, are settled when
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
