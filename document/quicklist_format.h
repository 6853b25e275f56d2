// The quick list file format as plain functions over bytes: line splitting,
// the header search, pairing the section's lines into tags, and the backup
// name. Nothing here touches a window or a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quicklist {

// One line of the file: where its text starts and how long it is, without
// its line end.
struct Line {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
};

// Splits data into lines. A line ends at each CR LF, also at the start of a
// line, so an empty line is a line of its own. A CR without an LF after it,
// and an LF without a CR before it, are bytes of their line. The text behind
// the last line end is the last line, empty when the data ends with a line
// end.
std::vector<Line> SplitLines(std::string_view data);

// The header names the section of the tags.
inline constexpr std::string_view kHeader = "[quicklist]";
// Lines before this index are never the header.
inline constexpr std::size_t kFirstHeaderLine = 3;
// Every first line of a pair starts with this prefix.
inline constexpr std::string_view kTitlePrefix = "quicklist= ";

// Whether a line is a header: after leading blanks it begins with
// "[quicklist]"; more text may follow. A title line, which begins with
// "quicklist=", never is one.
bool IsHeaderLine(std::string_view text);

// The index of the line after the header: the last header line at index 3
// or later. 0 when there is none. A header on the last line, without a line
// end, opens a section without tags.
std::size_t FindFirstTagLine(std::string_view data, const std::vector<Line>& lines);

// Stands for a URL line that the file does not have.
inline constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

// The two lines of a tag; url is kNoLine when the title line is the last.
struct TagLines {
    std::size_t title = 0;
    std::size_t url = kNoLine;
};

// Pairs the lines from firstTagLine on: a title line and the URL line after
// it. Empty lines at the end of the file add no tag, and the empty text
// behind a final line end is no line at all. A title left without a URL
// line is a tag with an empty URL, whether the file ends with a line end or
// not.
std::vector<TagLines> PairTagLines(std::string_view data, const std::vector<Line>& lines,
                                   std::size_t firstTagLine);

// The URL of a pair: its line's text, or empty without a URL line.
std::string_view UrlOf(std::string_view data, const std::vector<Line>& lines, const TagLines& pair);

// The title in a tag's first line: the line without its 11-byte prefix;
// empty when the line is shorter.
std::string_view TitleOfLine(std::string_view firstLine);

inline std::string_view TextOf(std::string_view data, const Line& line)
{
    return data.substr(line.start, line.length);
}

// Writing. Every line written ends with CR LF.
inline constexpr std::string_view kLineEnd = "\r\n";

// Appends the lines in front of the tags: the kept lines, the header last.
// When the file had no header (headerFound false), lines are all its lines
// but an empty last one; blank lines follow up to the fourth line and then a
// header, so that the tags written after it load back.
void AppendHead(std::string& out, const std::vector<std::string_view>& lines, bool headerFound);

// Appends a tag: "quicklist= " and the title, then the URL.
void AppendTag(std::string& out, std::string_view title, std::string_view url);

// The backup file's path: the file name's extension replaced by ".tvb", or
// ".tvb" appended when the name has none. Only the last path component is
// looked at; both "/" and "\" separate components.
std::string BackupPathFor(std::string_view iniPath);

}  // namespace quicklist
