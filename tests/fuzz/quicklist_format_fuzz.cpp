// Splits, searches and pairs any bytes as a quick list file, and checks what
// must hold for every input: the lines and their ends cover the data in
// order, the header is the last header line, the tags are title lines with
// their URL lines, a file is refused only for a line that belongs to no tag,
// a line's excerpt is harmless, and the backup name is well formed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "document/quicklist_format.h"
#include "tests/fuzz/require.h"

namespace {

using quicklist::Line;
using quicklist::LineEnd;

// Walks the lines with a running offset, so that gaps and overlaps both fail. For "a\r\nb" there
// is one LF and an unended rest, hence two lines: the first starts at 0 with length 1 and ends at
// 3 including its CR LF, the second starts at 3 and ends at 4, the size of the data.
void CheckLines(std::string_view data, const std::vector<Line>& lines)
{
    const auto lineFeeds = static_cast<std::size_t>(std::count(data.begin(), data.end(), '\n'));
    // Text that ends with an LF has no further empty line behind it: "a\n" is one line, and empty
    // data has none.
    const bool unended = !data.empty() && data.back() != '\n';
    Require(lines.size() == lineFeeds + (unended ? 1 : 0), "a line for each LF, and one for the text behind the last");
    std::size_t at = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        Require(line.start == at, "each line starts where the one before ends");
        // Has to come before the text and the end are cut out of the data, since both rely on the
        // line's offsets being in range.
        Require(quicklist::EndOf(line) <= data.size(), "a line lies inside the data");
        const std::string_view text = quicklist::TextOf(data, line);
        Require(text.find('\n') == std::string_view::npos, "no LF inside a line");
        const std::string_view end = data.substr(std::size_t{line.start} + line.length, quicklist::EndBytes(line.end).size());
        Require(end == quicklist::EndBytes(line.end), "a line's end is the bytes it names");
        // A CR directly before the LF would make the end CR LF, so it may not be left in the text
        // of an LF line. A CR elsewhere is ordinary text.
        Require(line.end != LineEnd::Lf || !text.ends_with('\r'), "a CR before an LF belongs to the end");
        Require(line.end != LineEnd::None || k + 1 == lines.size(), "only the last line may lack an end");
        at = quicklist::EndOf(line);
    }
    Require(at == data.size(), "the lines cover the data");

    const auto ending = [&lines](LineEnd end) {
        return std::count_if(lines.begin(), lines.end(), [end](const Line& line) { return line.end == end; });
    };
    // Lines without an end count for neither side. Empty data or a single unended line is
    // therefore a tie of 0 to 0, which gives CR LF.
    const LineEnd common = ending(LineEnd::Lf) > ending(LineEnd::CrLf) ? LineEnd::Lf : LineEnd::CrLf;
    Require(quicklist::CommonLineEnd(lines) == common, "the common end is the one most lines have, CR LF on a tie");
}

// Checks the file from the header down: the header, the tags in pairs of lines, then what is left
// behind the last tag. A firstTagLine of 0 stands for no header, as a header at line k puts the
// first tag line at k + 1.
void CheckSection(std::string_view data, const std::vector<Line>& lines)
{
    const quicklist::QuicklistFile file = quicklist::ReadQuicklistFile(data, lines);
    const auto text = [&](std::size_t k) { return quicklist::TextOf(data, lines[k]); };
    const std::size_t first = file.firstTagLine;
    Require(first <= lines.size(), "the header is a line of the file");
    for (std::size_t k = first; k < lines.size(); ++k)
        Require(!quicklist::IsHeaderLine(text(k)), "no header line after the one found");
    if (first == 0) {
        Require(file.tagCount == 0 && file.strayLine == quicklist::kNoLine, "no header, no tags and nothing refused");
        return;
    }
    Require(quicklist::IsHeaderLine(text(first - 1)), "the line before the first tag line is a header");

    for (std::size_t tag = 0; tag < file.tagCount; ++tag) {
        const quicklist::TagLines tagLines = quicklist::TagLinesOf(file, tag);
        Require(tagLines.title == first + 2 * tag && tagLines.title < lines.size(), "tags are two lines each");
        const std::string_view line = text(tagLines.title);
        Require(quicklist::IsTitleLine(line), "a tag begins with a title line");
        const std::string_view title = quicklist::TitleOf(file, tag);
        const std::size_t key = line.size() - title.size();
        // Compares addresses, not characters: the title must be a view into the data itself,
        // reaching to the last byte of its line.
        Require(title.data() + title.size() == line.data() + line.size(), "the title ends the line");
        // The bytes in front of the title are the key alone or the key and one blank. A second
        // blank would belong to the title.
        Require(key == quicklist::kTitleKey.size() || (key == quicklist::kTitleKey.size() + 1 && line[key - 1] == ' '),
                "the title follows the key and at most one blank");
        // When the data stops right after a title, the tag still counts, with kNoLine for its URL
        // line and an empty URL.
        const bool lastLine = tagLines.title + 1 == lines.size();
        Require(lastLine == (tagLines.url == quicklist::kNoLine), "only a title on the last line has no URL line");
        Require(lastLine ? quicklist::UrlOf(file, tag).empty() : quicklist::UrlOf(file, tag) == text(tagLines.title + 1),
                "the URL is its line's text");
    }

    // The last tag may lack its URL line, which would put the end one past the lines: with first
    // 1, one tag and two lines in all, 3 is cut to 2.
    const std::size_t tagsEnd = std::min(first + 2 * file.tagCount, lines.size());
    if (file.strayLine == quicklist::kNoLine) {
        for (std::size_t k = tagsEnd; k < lines.size(); ++k)
            Require(quicklist::IsBlankLine(text(k)), "only blank lines follow the last tag");
        return;
    }
    const std::size_t stray = file.strayLine;
    Require(stray >= tagsEnd && stray < lines.size(), "the stray line follows the tags");
    for (std::size_t k = tagsEnd; k < stray; ++k)
        Require(quicklist::IsBlankLine(text(k)), "only blank lines lie between the last tag and the stray line");
    Require(!quicklist::IsTitleLine(text(stray)), "the stray line is no title line");
    // A stray line is either text that is no title or a blank line in front of a further tag. Two
    // blank lines and then a title make the first blank the stray one; two blank lines and then
    // other text make that text the stray line. Blank lines that run to the end of the file are
    // accepted.
    if (quicklist::IsBlankLine(text(stray))) {
        Require(stray == tagsEnd, "a blank stray line stands where a title belongs");
        std::size_t next = stray + 1;
        while (next < lines.size() && quicklist::IsBlankLine(text(next)))
            ++next;
        Require(next < lines.size() && quicklist::IsTitleLine(text(next)), "a blank stray line comes before a tag");
    }
}

void CheckExcerpt(std::string_view data, const std::vector<Line>& lines)
{
    // Looking at the first 64 lines bounds the work for an input made of very many short lines.
    for (std::size_t k = 0; k < lines.size() && k < 64; ++k) {
        const std::string_view text = quicklist::TextOf(data, lines[k]);
        const std::string excerpt = quicklist::LineExcerpt(text);
        for (const char c : excerpt) {
            const auto byte = static_cast<unsigned char>(c);
            Require(byte >= 0x20 && byte != 0x7F, "an excerpt holds no control byte");
        }
        // At most 83 bytes, however long the line is.
        Require(excerpt.size() <= 2 * 40 + 3, "an excerpt is short");
        const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
        });
        // Reads as an implication: a line of up to 40 bytes without a control byte must come back
        // unchanged. Longer lines, and those with control bytes, only have to meet the checks
        // above.
        Require(text.size() > 40 || !plain || excerpt == text, "a short line of no control byte is shown as it is");
    }
}

// Takes the result apart again: the backup is a kept front and the suffix, and the path is the
// same front and a dropped rest. For "d.x/list.old" the front is "d.x/list", the rest ".old" and
// the backup "d.x/list.tvb".
void CheckBackupPath(std::string_view path)
{
    std::string backup;
    try {
        backup = quicklist::BackupPathFor(path);
    } catch (...) {
        // Turns an exception of any type into a failed requirement with a message of its own.
        Require(false, "BackupPathFor throws");
    }
    const std::string_view suffix = ".tvb";
    Require(backup.size() >= suffix.size() && backup.ends_with(suffix), "the backup name ends with .tvb");
    const std::string_view kept = std::string_view(backup).substr(0, backup.size() - suffix.size());
    Require(path.starts_with(kept), "the backup path keeps the front of the path");
    const std::string_view dropped = path.substr(kept.size());
    // The search starts behind the leading dot. Another dot would mean that more than the last
    // extension went, and a separator that the dot was in a directory's name.
    Require(dropped.empty() || (dropped.front() == '.' && dropped.find_first_of("./\\", 1) == std::string_view::npos),
            "only the file name's extension is dropped");
    // Keeping the whole path is right only if the file name has no dot. Dots in directories do not
    // count, so "d.x/list" may simply get the suffix appended.
    if (dropped.empty()) {
        const std::size_t separator = path.find_last_of("/\\");
        const std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
        Require(name.find('.') == std::string_view::npos, "a name with a dot loses its extension");
    }
}

}  // namespace

// The lines are split once and shared by the checks. CheckLines goes first because the section and
// excerpt checks cut texts out of the data by the same offsets.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const std::vector<Line> lines = quicklist::SplitLines(data);
    CheckLines(data, lines);
    CheckSection(data, lines);
    CheckExcerpt(data, lines);
    // The same bytes serve as a path, cut to the first 4096; shorter input is taken whole, and
    // empty input is tried as an empty path.
    CheckBackupPath(data.substr(0, 4096));
    return 0;
}
