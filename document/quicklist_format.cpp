/*
 * Reads the bytes of a quick list as lines and tags, without changing them. SplitLines makes the
 * line table, and ReadQuicklistFile uses it to find the header, count the tags and note the first
 * line that does not fit. After that a tag is found by arithmetic alone, two lines for each from
 * the first tag line on, and its texts are views that last only as long as the data. The excerpt
 * and the backup path are separate helpers for messages and file names.
 */
#include "document/quicklist_format.h"

#include <algorithm>
#include <cstring>

namespace quicklist {

std::string_view EndBytes(LineEnd end)
{
    switch (end) {
    case LineEnd::None: return {};
    case LineEnd::Lf: return "\n";
    case LineEnd::CrLf: return "\r\n";
    }
    return {};
}

// Offsets are relative to data and held in 32 bits. "a\r\nb" gives a line at 0 with CrLf and one
// at 3 with None. An LF at the very end starts no further line, and empty data has no lines.
std::vector<Line> SplitLines(std::string_view data)
{
    std::vector<Line> lines;
    lines.reserve(static_cast<std::size_t>(std::count(data.begin(), data.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < data.size()) {
        const void* found = std::memchr(data.data() + start, '\n', data.size() - start);
        if (found == nullptr) {
            lines.push_back(Line{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(data.size() - start),
                                 LineEnd::None});
            break;
        }
        const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
        // The test lf > start keeps the look back inside this line, and inside the buffer when the
        // data begins with an LF. Just one CR belongs to the end: the text of "a\r\r\n" is "a\r".
        const bool crLf = lf > start && data[lf - 1] == '\r';
        const std::size_t textEnd = crLf ? lf - 1 : lf;
        lines.push_back(Line{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(textEnd - start),
                             crLf ? LineEnd::CrLf : LineEnd::Lf});
        start = lf + 1;
    }
    return lines;
}

// A tie gives CrLf, and so does a file without any line end.
LineEnd CommonLineEnd(std::span<const Line> lines)
{
    std::size_t crLf = 0;
    std::size_t lf = 0;
    for (const Line& line : lines) {
        crLf += line.end == LineEnd::CrLf ? 1 : 0;
        lf += line.end == LineEnd::Lf ? 1 : 0;
    }
    return lf > crLf ? LineEnd::Lf : LineEnd::CrLf;
}

bool IsHeaderLine(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    return start != std::string_view::npos && text.substr(start).starts_with(kHeader);
}

// The search runs backwards, so the last header counts. The result is the index of the line after
// it, at least 1, which leaves 0 free to mean that there is no header.
std::size_t FindFirstTagLine(std::string_view data, std::span<const Line> lines)
{
    for (std::size_t k = lines.size(); k > 0; --k) {
        if (IsHeaderLine(TextOf(data, lines[k - 1])))
            return k;
    }
    return 0;
}

bool IsTitleLine(std::string_view text)
{
    if (text.size() < kTitleKey.size())
        return false;
    for (std::size_t i = 0; i < kTitleKey.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kTitleKey[i])
            return false;
    }
    return true;
}

// CR counts as blank because SplitLines can leave one in a line's text.
bool IsBlankLine(std::string_view text)
{
    return text.find_first_not_of(" \t\r") == std::string_view::npos;
}

std::string_view TitleOfLine(std::string_view text)
{
    if (!IsTitleLine(text))
        return {};
    const std::string_view title = text.substr(kTitleKey.size());
    // One space after the key is dropped; further ones belong to the title.
    return title.starts_with(' ') ? title.substr(1) : title;
}

QuicklistFile ReadQuicklistFile(std::string_view data, std::span<const Line> lines)
{
    QuicklistFile file{data, lines};
    file.commonEnd = CommonLineEnd(lines);
    file.firstTagLine = FindFirstTagLine(data, lines);
    if (file.firstTagLine == 0)
        return file;
    std::size_t k = file.firstTagLine;
    while (k < lines.size()) {
        const std::string_view text = TextOf(data, lines[k]);
        if (IsTitleLine(text)) {
            ++file.tagCount;
            // The line after a title is taken as its URL unseen, even if it is blank or looks like
            // a title. When the title is the last line, k passes the end and the tag still counts.
            k += 2;
            continue;
        }
        if (!IsBlankLine(text)) {
            file.strayLine = k;
            return file;
        }
        // Blank lines may only end the file. If a title follows them, the first blank line is the
        // stray one, since it breaks the pairs of lines; if other text follows, that text is.
        std::size_t next = k + 1;
        while (next < lines.size() && IsBlankLine(TextOf(data, lines[next])))
            ++next;
        if (next < lines.size())
            file.strayLine = IsTitleLine(TextOf(data, lines[next])) ? k : next;
        return file;
    }
    return file;
}

// tag must be below tagCount, because the title's line is not checked against the table.
TagLines TagLinesOf(const QuicklistFile& file, std::size_t tag)
{
    const std::size_t title = file.firstTagLine + 2 * tag;
    return TagLines{title, title + 1 < file.lines.size() ? title + 1 : kNoLine};
}

std::string_view TitleOf(const QuicklistFile& file, std::size_t tag)
{
    return TitleOfLine(TextOf(file.data, file.lines[TagLinesOf(file, tag).title]));
}

std::string_view UrlOf(const QuicklistFile& file, std::size_t tag)
{
    const std::size_t url = TagLinesOf(file, tag).url;
    return url == kNoLine ? std::string_view() : TextOf(file.data, file.lines[url]);
}

// A k past the last line gives the end of the data. FileBytes needs this when the last tag has no
// URL line, as its k is then one more than the number of lines.
std::size_t StartOfLine(const QuicklistFile& file, std::size_t k)
{
    return k < file.lines.size() ? file.lines[k].start : file.data.size();
}

std::string LineExcerpt(std::string_view text)
{
    constexpr std::size_t kShown = 40;
    std::size_t shown = std::min(text.size(), kShown);
    // A UTF-8 character is not split: its continuation bytes stay with it.
    const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    const auto leads = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0xC0; };
    if (shown < text.size()) {
        // text[shown] is the first byte cut off. If it continues a character, the loop steps back
        // over at most three such bytes to the lead byte, and the cut moves there: a two-byte
        // character at 39 and 40 gives shown 39. Without a lead byte the cut stays at 40.
        std::size_t back = 0;
        while (back < 3 && back < shown && continues(text[shown - back]))
            ++back;
        if (back > 0 && leads(text[shown - back]))
            shown -= back;
    }
    std::string excerpt;
    excerpt.reserve(shown + 8);
    for (const char c : text.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            excerpt += '^';
            excerpt += static_cast<char>(byte ^ 0x40);
            continue;
        }
        excerpt += c;
    }
    if (shown < text.size())
        excerpt += "...";
    return excerpt;
}

std::string BackupPathFor(std::string_view iniPath)
{
    const std::size_t separator = iniPath.find_last_of("/\\");
    const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    const std::size_t dot = iniPath.rfind('.');
    // A dot in a folder's name is no extension: "/a.b/list" becomes "/a.b/list.tvb", while
    // "list.ini" becomes "list.tvb".
    const bool hasExtension = dot != std::string_view::npos && dot >= nameStart;
    std::string backup(hasExtension ? iniPath.substr(0, dot) : iniPath);
    backup += ".tvb";
    return backup;
}

}  // namespace quicklist
