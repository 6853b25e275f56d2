#include "document/quicklist_format.h"

#include <cstring>

namespace quicklist {

std::vector<Line> SplitLines(std::string_view data)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    std::size_t from = 0;
    while (from < data.size()) {
        const void* found = std::memchr(data.data() + from, '\r', data.size() - from);
        if (found == nullptr)
            break;
        const std::size_t cr = static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
        from = cr + 1;
        if (from == data.size() || data[from] != '\n')
            continue;
        lines.push_back(Line{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(cr - start)});
        start = cr + 2;
        from = start;
    }
    lines.push_back(Line{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(data.size() - start)});
    return lines;
}

bool IsHeaderLine(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    return start != std::string_view::npos && text.substr(start).starts_with(kHeader);
}

std::size_t FindFirstTagLine(std::string_view data, const std::vector<Line>& lines)
{
    std::size_t firstTagLine = 0;
    for (std::size_t k = kFirstHeaderLine; k < lines.size(); ++k) {
        if (IsHeaderLine(TextOf(data, lines[k])))
            firstTagLine = k + 1;
    }
    return firstTagLine;
}

std::vector<TagLines> PairTagLines(std::string_view, const std::vector<Line>& lines, std::size_t firstTagLine)
{
    std::vector<TagLines> pairs;
    if (firstTagLine == 0 || firstTagLine >= lines.size())
        return pairs;
    // The section ends with its last line that is not empty.
    std::size_t end = lines.size();
    while (end > firstTagLine && lines[end - 1].length == 0)
        --end;
    pairs.reserve((end - firstTagLine + 1) / 2);
    for (std::size_t j = firstTagLine; j < end; j += 2)
        pairs.push_back(TagLines{j, j + 1 < end ? j + 1 : kNoLine});
    return pairs;
}

std::string_view UrlOf(std::string_view data, const std::vector<Line>& lines, const TagLines& pair)
{
    return pair.url == kNoLine ? std::string_view() : TextOf(data, lines[pair.url]);
}

std::string_view TitleOfLine(std::string_view firstLine)
{
    if (firstLine.size() <= kTitlePrefix.size())
        return {};
    return firstLine.substr(kTitlePrefix.size());
}

void AppendHead(std::string& out, const std::vector<std::string_view>& lines, bool headerFound)
{
    std::size_t count = lines.size();
    if (!headerFound && count > 0 && lines.back().empty())
        --count;
    for (std::size_t k = 0; k < count; ++k) {
        out += lines[k];
        out += kLineEnd;
    }
    if (headerFound)
        return;
    for (; count < kFirstHeaderLine; ++count)
        out += kLineEnd;
    out += kHeader;
    out += kLineEnd;
}

void AppendTag(std::string& out, std::string_view title, std::string_view url)
{
    out += kTitlePrefix;
    out += title;
    out += kLineEnd;
    out += url;
    out += kLineEnd;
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
