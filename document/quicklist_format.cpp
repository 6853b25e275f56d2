#include "document/quicklist_format.h"

#include <cstring>

namespace quicklist {

std::vector<Line> SplitLines(std::string_view data)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        const void* found = std::memchr(data.data() + start, '\r', data.size() - start);
        if (found == nullptr)
            break;
        const std::size_t cr = static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
        lines.push_back(Line{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(cr - start)});
        // The byte after the CR goes with it, whatever it is.
        start = cr + 2 <= data.size() ? cr + 2 : data.size();
    }
    lines.push_back(Line{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(data.size() - start)});
    return lines;
}

std::size_t FindFirstTagLine(std::string_view data, const std::vector<Line>& lines)
{
    std::size_t firstTagLine = 0;
    // The last line has no line end and is never taken as the header.
    for (std::size_t k = kFirstHeaderLine; k + 1 < lines.size(); ++k) {
        if (TextOf(data, lines[k]).find(kHeader) != std::string_view::npos)
            firstTagLine = k + 1;
    }
    return firstTagLine;
}

std::vector<TagLines> PairTagLines(std::string_view data, const std::vector<Line>& lines, std::size_t firstTagLine)
{
    std::vector<TagLines> pairs;
    if (firstTagLine == 0 || lines.empty())
        return pairs;
    const std::size_t last = lines.size() - 1;
    for (std::size_t j = firstTagLine; j < last; j += 2) {
        const bool unpaired = j + 1 == last && lines[last].length == 0;
        if (unpaired && TextOf(data, lines[j]).empty())
            break;
        pairs.push_back(TagLines{j, j + 1});
    }
    return pairs;
}

std::string_view TitleOfLine(std::string_view firstLine)
{
    if (firstLine.size() <= kTitlePrefix.size())
        return {};
    return firstLine.substr(kTitlePrefix.size());
}

std::string BackupPathFor(std::string_view iniPath)
{
    const std::size_t separator = iniPath.find_last_of("/\\");
    const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    const std::size_t dot = iniPath.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot >= nameStart;
    std::string backup(hasExtension ? iniPath.substr(0, dot) : iniPath);
    backup += ".tvb";
    return backup;
}

}  // namespace quicklist
