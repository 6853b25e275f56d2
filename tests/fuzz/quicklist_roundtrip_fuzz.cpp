// Loads any bytes as a quick list file, as the program reads it, and writes
// it back as a save does. What must hold for every input without NUL bytes
// (the program refuses those): either the file is refused, and the line it
// names belongs to no tag, or
// - a save with no edit gives back every byte of a file with a header, and
//   one of a file without a header writes its bytes, then a header;
// - a save of the same tags in reversed order, and one with the first tag
//   edited, load back as those tags and save again as themselves.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/quicklist_file_bytes.h"
#include "document/quicklist_format.h"
#include "tests/fuzz/require.h"

namespace {

using Tags = std::vector<std::pair<std::string_view, std::string_view>>;

// A file as the loader takes it.
struct Loaded {
    explicit Loaded(std::string_view data) : lines(quicklist::SplitLines(data)), file(quicklist::ReadQuicklistFile(data, lines))
    {
        for (std::size_t tag = 0; tag < file.tagCount; ++tag)
            tags.emplace_back(quicklist::TitleOf(file, tag), quicklist::UrlOf(file, tag));
    }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;

    bool Refused() const { return file.strayLine != quicklist::kNoLine; }
    std::string_view Text(std::size_t k) const { return quicklist::TextOf(file.data, lines[k]); }

    const std::vector<quicklist::Line> lines;
    const quicklist::QuicklistFile file;
    Tags tags;
};

quicklist::TagTexts TagAt(std::size_t index, const void* context)
{
    const Tags& tags = *static_cast<const Tags*>(context);
    return quicklist::TagTexts{tags[index].first, tags[index].second};
}

std::string Save(const Loaded& loaded, const Tags& tags)
{
    return quicklist::FileBytes(loaded.file, tags.size(), TagAt, &tags);
}

// The line a refused file names is no title line where a title belongs,
// after blank lines at most, or a blank line there that a title line
// follows.
void CheckRefusal(const Loaded& loaded)
{
    const std::size_t stray = loaded.file.strayLine;
    const std::size_t tagsEnd = std::min(loaded.file.firstTagLine + 2 * loaded.tags.size(), loaded.lines.size());
    Require(loaded.file.firstTagLine != 0 && stray >= tagsEnd && stray < loaded.lines.size(),
            "the named line follows the tags of a section");
    Require(!quicklist::IsTitleLine(loaded.Text(stray)), "the named line is no title line");
    for (std::size_t k = tagsEnd; k < stray; ++k)
        Require(quicklist::IsBlankLine(loaded.Text(k)), "only blank lines lie before the named line");
    if (!quicklist::IsBlankLine(loaded.Text(stray)))
        return;
    std::size_t next = stray + 1;
    while (next < loaded.lines.size() && quicklist::IsBlankLine(loaded.Text(next)))
        ++next;
    Require(stray == tagsEnd && next < loaded.lines.size() && quicklist::IsTitleLine(loaded.Text(next)),
            "a blank line named stands between tags");
}

// The tags saved load back as themselves, and that file saves as itself.
void CheckSavedTags(const Loaded& loaded, const Tags& tags)
{
    const std::string written = Save(loaded, tags);
    const Loaded again(written);
    Require(!again.Refused(), "a file written is never refused");
    Require(again.file.firstTagLine != 0, "a file written has a header");
    Require(again.tags == tags, "a file written loads back as the tags written");
    Require(Save(again, again.tags) == written, "a file written saves as itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    if (data.find('\0') != std::string_view::npos)
        return 0;
    const Loaded loaded(data);
    if (loaded.Refused()) {
        CheckRefusal(loaded);
        return 0;
    }

    const std::string written = Save(loaded, loaded.tags);
    if (loaded.file.firstTagLine != 0) {
        Require(written == data, "a save with no edit gives back every byte");
    } else {
        // The lines as read, each with an end, then the header.
        Require(written.starts_with(data), "a file without a header is written whole");
        const Loaded again(written);
        Require(again.file.firstTagLine == loaded.lines.size() + 1, "the header follows the file's lines");
        for (std::size_t k = 0; k < loaded.lines.size(); ++k)
            Require(again.Text(k) == loaded.Text(k), "the file's lines stay as they were");
    }

    Tags reversed(loaded.tags.rbegin(), loaded.tags.rend());
    CheckSavedTags(loaded, reversed);
    if (!loaded.tags.empty()) {
        Tags edited = loaded.tags;
        const std::string title = std::string(edited.front().first) + "*";
        edited.front().first = title;
        CheckSavedTags(loaded, edited);
    }
    Tags added = loaded.tags;
    added.emplace_back("New", "http://new/");
    CheckSavedTags(loaded, added);
    return 0;
}
