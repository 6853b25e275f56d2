// Splits, searches and pairs any bytes as a quick list file, and checks what
// must hold for every input: the lines cover the data in order, the header
// is where the rules put it, the pairs name lines of the section, and the
// backup name is well formed.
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

bool HoldsHeader(std::string_view data, const quicklist::Line& line)
{
    return quicklist::IsHeaderLine(quicklist::TextOf(data, line));
}

void CheckLines(std::string_view data, const std::vector<quicklist::Line>& lines)
{
    Require(!lines.empty(), "there is always a last line");
    Require(lines.front().start == 0, "the first line starts the data");
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
        if (data[i] == '\r' && data[i + 1] == '\n') {
            ++lineEnds;
            ++i;
        }
    }
    Require(lines.size() == lineEnds + 1, "one line more than line ends");
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const quicklist::Line& line = lines[k];
        Require(line.start <= data.size() && line.length <= data.size() - line.start, "a line lies inside the data");
        Require(quicklist::TextOf(data, line).find("\r\n") == std::string_view::npos, "no line end inside a line");
        const std::size_t end = std::size_t{line.start} + line.length;
        if (k + 1 == lines.size()) {
            Require(end == data.size(), "the last line ends the data");
            break;
        }
        Require(end + 1 < data.size() && data[end] == '\r' && data[end + 1] == '\n', "a line ends with CR LF");
        Require(lines[k + 1].start == end + 2, "the next line starts after the CR LF");
    }
}

void CheckHeader(std::string_view data, const std::vector<quicklist::Line>& lines, std::size_t first)
{
    Require(first == 0 || (first >= 4 && first <= lines.size()), "the header is the 4th line or later");
    const std::size_t searched = first == 0 ? quicklist::kFirstHeaderLine : first;
    for (std::size_t k = searched; k < lines.size(); ++k)
        Require(!HoldsHeader(data, lines[k]), "no header line after the one found");
    if (first != 0)
        Require(HoldsHeader(data, lines[first - 1]), "the line before the first tag line is a header");
}

void CheckPairs(std::string_view data, const std::vector<quicklist::Line>& lines, std::size_t first,
                const std::vector<quicklist::TagLines>& pairs)
{
    if (first == 0) {
        Require(pairs.empty(), "no header, no tags");
        return;
    }
    // The section runs to its last line that is not empty.
    std::size_t end = lines.size();
    while (end > first && lines[end - 1].length == 0)
        --end;
    Require(pairs.size() == (end - first + 1) / 2, "every pair the section's lines make");
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        Require(pairs[p].title == first + 2 * p, "titles are every other section line");
        const bool lastAlone = pairs[p].title + 1 == end;
        Require(pairs[p].url == (lastAlone ? quicklist::kNoLine : pairs[p].title + 1), "the URL follows its title");
        Require(lastAlone || quicklist::UrlOf(data, lines, pairs[p]).data() == data.data() + lines[pairs[p].url].start,
                "the URL is its line's text");
    }
    for (const quicklist::TagLines& pair : pairs) {
        const std::string_view line = quicklist::TextOf(data, lines[pair.title]);
        const std::string_view title = quicklist::TitleOfLine(line);
        const std::size_t prefix = quicklist::kTitlePrefix.size();
        Require(title.size() == (line.size() > prefix ? line.size() - prefix : 0), "the title is the line less 11");
        Require(title.empty() || title.data() + title.size() == line.data() + line.size(), "the title ends the line");
    }
}

void CheckBackupPath(std::string_view path)
{
    std::string backup;
    try {
        backup = quicklist::BackupPathFor(path);
    } catch (...) {
        Require(false, "BackupPathFor throws");
    }
    const std::string_view suffix = ".tvb";
    Require(backup.size() >= suffix.size() && backup.ends_with(suffix), "the backup name ends with .tvb");
    const std::string_view kept = std::string_view(backup).substr(0, backup.size() - suffix.size());
    Require(path.starts_with(kept), "the backup path keeps the front of the path");
    const std::string_view dropped = path.substr(kept.size());
    Require(dropped.empty() || (dropped.front() == '.' && dropped.find_first_of("./\\", 1) == std::string_view::npos),
            "only the file name's extension is dropped");
    if (dropped.empty()) {
        const std::size_t separator = path.find_last_of("/\\");
        const std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
        Require(name.find('.') == std::string_view::npos, "a name with a dot loses its extension");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const std::vector<quicklist::Line> lines = quicklist::SplitLines(data);
    CheckLines(data, lines);
    const std::size_t first = quicklist::FindFirstTagLine(data, lines);
    CheckHeader(data, lines, first);
    CheckPairs(data, lines, first, quicklist::PairTagLines(data, lines, first));
    CheckBackupPath(data.substr(0, 4096));
    return 0;
}
