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

// Splits data into lines. Every CR ends a line, also a CR at the start of a
// line, so an empty line is a line of its own. The byte after a CR is taken
// as its LF whatever it is; an LF alone ends nothing. The text behind the
// last line end is the last line, empty when the data ends with a line end.
std::vector<Line> SplitLines(std::string_view data);

// The header names the section of the tags.
inline constexpr std::string_view kHeader = "[quicklist]";
// Lines before this index are never the header.
inline constexpr std::size_t kFirstHeaderLine = 3;
// Every first line of a pair starts with this prefix.
inline constexpr std::string_view kTitlePrefix = "quicklist= ";

// The index of the line after the header: the last line at index 3 or later
// that holds "[quicklist]" and has a line end. 0 when there is none.
std::size_t FindFirstTagLine(std::string_view data, const std::vector<Line>& lines);

// The two lines of a tag.
struct TagLines {
    std::size_t title = 0;
    std::size_t url = 0;
};

// Pairs the lines from firstTagLine on: a title line and the URL line after
// it. The last line of the file ends a pair only as its URL; an unpaired last
// section line that is empty adds no tag.
std::vector<TagLines> PairTagLines(std::string_view data, const std::vector<Line>& lines,
                                   std::size_t firstTagLine);

// The title in a tag's first line: the line without its 11-byte prefix;
// empty when the line is shorter.
std::string_view TitleOfLine(std::string_view firstLine);

inline std::string_view TextOf(std::string_view data, const Line& line)
{
    return data.substr(line.start, line.length);
}

// The backup file's path: the file name's extension replaced by ".tvb", or
// ".tvb" appended when the name has none. Only the last path component is
// looked at; both "/" and "\" separate components.
std::string BackupPathFor(std::string_view iniPath);

}  // namespace quicklist
