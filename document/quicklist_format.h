// The quick list file format as plain functions over bytes: line splitting,
// the header search, pairing the section's lines into tags, and the backup
// name. Nothing here touches a window or a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quicklist {

// How a line ends: at an LF, at a CR LF, or with the data.
enum class LineEnd : std::uint8_t { None, Lf, CrLf };

std::string_view EndBytes(LineEnd end);

// One line of the file: where its text starts, how long it is without its
// line end, and which end it has.
struct Line {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    LineEnd end = LineEnd::None;
};

inline std::string_view TextOf(std::string_view data, const Line& line)
{
    return data.substr(line.start, line.length);
}

// Where the line's end ends: the start of the next line.
inline std::size_t EndOf(const Line& line)
{
    return std::size_t{line.start} + line.length + EndBytes(line.end).size();
}

// Splits data into lines. A line ends at an LF, or at a CR LF, whose CR is
// then part of the end; a CR without an LF after it is a byte of its line.
// The text behind the last line end is the last line, with no end; when the
// data ends with a line end, there is no such line.
std::vector<Line> SplitLines(std::string_view data);

// The end most lines have: CR LF when as many lines end with CR LF as with
// LF, and when none has an end.
LineEnd CommonLineEnd(std::span<const Line> lines);

// The header names the section of the tags.
inline constexpr std::string_view kHeader = "[quicklist]";

// Whether a line is a header: after leading blanks it begins with
// "[quicklist]"; more text may follow. A title line, which begins with
// "quicklist=", never is one.
bool IsHeaderLine(std::string_view text);

// The index of the line after the header: the last header line of the
// file, on any line. 0 when there is none. A header on the last line opens
// a section without tags.
std::size_t FindFirstTagLine(std::string_view data, std::span<const Line> lines);

// A tag's first line begins with this key, in any letter case.
inline constexpr std::string_view kTitleKey = "quicklist=";
// What a tag's first line begins with when Tivora writes it.
inline constexpr std::string_view kTitlePrefix = "quicklist= ";

bool IsTitleLine(std::string_view text);

// Whether a line is empty or holds only blanks, tabs and CRs.
bool IsBlankLine(std::string_view text);

// The title in a title line: what follows "quicklist=" and at most one
// blank. Empty for a line that is no title line.
std::string_view TitleOfLine(std::string_view text);

// Stands for a line or a tag that the file does not have.
inline constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

// A file as read: its lines, and how its section pairs into tags. Tag i is
// the title line firstTagLine + 2i and the URL line after it; a title line
// that is the file's last line has no URL line. After the last tag only
// blank lines follow.
struct QuicklistFile {
    std::string_view data;
    std::span<const Line> lines;
    // The line after the header; 0 when the file has no header.
    std::size_t firstTagLine = 0;
    std::size_t tagCount = 0;
    // The first line that is part of no tag and no blank line after the
    // last tag: a file with one is refused, since its tags could not be
    // written back in place. kNoLine when there is none.
    std::size_t strayLine = kNoLine;
    LineEnd commonEnd = LineEnd::CrLf;
};

// Finds the header and pairs the lines after it. Where a title line
// belongs, a line that is no title line ends the tags: only blank lines
// may follow to the end of the file. A blank line with a title line later
// is the stray line; otherwise the first line after the blank ones is.
QuicklistFile ReadQuicklistFile(std::string_view data, std::span<const Line> lines);

// The two lines of a tag; url is kNoLine when the title line is the last.
struct TagLines {
    std::size_t title = 0;
    std::size_t url = kNoLine;
};
TagLines TagLinesOf(const QuicklistFile& file, std::size_t tag);

// A tag's title and URL, as their lines hold them; the URL of a tag without
// a URL line is empty.
std::string_view TitleOf(const QuicklistFile& file, std::size_t tag);
std::string_view UrlOf(const QuicklistFile& file, std::size_t tag);

// Where line k starts; the end of the data for the line after the last.
std::size_t StartOfLine(const QuicklistFile& file, std::size_t k);

// The start of a line as a message shows it: its first 40 bytes, cut
// before a character they would split and then followed by "...", with
// every control byte shown as ^ and a letter (^I for a tab, ^M for a CR).
std::string LineExcerpt(std::string_view text);

// The backup file's path: the file name's extension replaced by ".tvb", or
// ".tvb" appended when the name has none. Only the last path component is
// looked at; both "/" and "\" separate components.
std::string BackupPathFor(std::string_view iniPath);

}  // namespace quicklist
