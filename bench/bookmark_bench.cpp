// Bookmark files: writing the file of the largest quick list, and reading
// the links of a file of 100 MB, each next to its floor in the same run:
// copying the bytes written, and libxml2's HTML parser going through the
// same bytes with no callback at all.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/peak_memory.h"
#include "document/bookmark_html.h"

namespace {

constexpr std::size_t kTags = 32767;

std::vector<bookmark_html::Link> MakeLinks(std::size_t count)
{
    std::vector<bookmark_html::Link> links;
    links.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        links.push_back({"Caf\xC3\xA9 & News <" + number + "> \"quoted\"", "https://example.org/a?b=" + number + "&c=d"});
    }
    return links;
}

// A browser's export of about 100 MB: links in folders of a thousand.
const std::string& LargeFile()
{
    static const std::string file = [] {
        std::string bytes;
        bytes.reserve(101u * 1024 * 1024);
        bookmark_html::AppendHead(bytes);
        for (std::size_t i = 0; bytes.size() < 100u * 1024 * 1024; ++i) {
            if (i % 1000 == 0)
                bytes += "<DT><H3 ADD_DATE=\"1\">Folder</H3>\n<DL><p>\n";
            const std::string number = std::to_string(i);
            bookmark_html::AppendLink(bytes, "Title " + number + " &amp; more", "https://example.org/path/" + number);
            if (i % 1000 == 999)
                bytes += "</DL><p>\n";
        }
        bookmark_html::AppendTail(bytes);
        return bytes;
    }();
    return file;
}

void BM_WriteBookmarkFile(benchmark::State& state)
{
    const std::vector<bookmark_html::Link> links = MakeLinks(kTags);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = bookmark_html::FileBytes(links);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteBookmarkFile)->Unit(benchmark::kMillisecond);

// The floor of the write: the same bytes copied once.
void BM_CopyOfTheBookmarkFile(benchmark::State& state)
{
    const std::string written = bookmark_html::FileBytes(MakeLinks(kTags));
    for (auto _ : state) {
        std::string copy(written.size(), '\0');
        std::memcpy(copy.data(), written.data(), written.size());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyOfTheBookmarkFile)->Unit(benchmark::kMillisecond);

void BM_ReadLinksOf100MB(benchmark::State& state)
{
    const std::string& file = LargeFile();
    std::size_t found = 0;
    for (auto _ : state) {
        const bookmark_html::ReadResult read = bookmark_html::ReadLinks(file, kTags, 32767);
        found = read.found;
        benchmark::DoNotOptimize(read.links.data());
    }
    state.counters["links"] = static_cast<double>(found);
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(file.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_ReadLinksOf100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

struct Rest {
    const char* data;
    std::size_t size;
};

int ReadRest(void* context, char* buffer, int length)
{
    Rest& rest = *static_cast<Rest*>(context);
    const std::size_t piece = std::min(rest.size, static_cast<std::size_t>(length));
    std::memcpy(buffer, rest.data, piece);
    rest.data += piece;
    rest.size -= piece;
    return static_cast<int>(piece);
}

// The floor of the read: the parser alone, with the same options and input,
// no callback and no tree.
void BM_ParseOf100MBAlone(benchmark::State& state)
{
    const std::string& file = LargeFile();
    for (auto _ : state) {
        htmlParserCtxtPtr parser = htmlNewParserCtxt();
        std::memset(parser->sax, 0, sizeof *parser->sax);
        Rest rest{file.data(), file.size()};
        htmlDocPtr document = htmlCtxtReadIO(parser, ReadRest, nullptr, &rest, nullptr, "UTF-8",
                                             HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                                 HTML_PARSE_NONET);
        if (document != nullptr)
            xmlFreeDoc(document);
        htmlFreeParserCtxt(parser);
    }
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(file.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseOf100MBAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
