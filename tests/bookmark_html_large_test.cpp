// A bookmark file of 100 MB: every link in it is counted, the links asked
// for are kept, and reading it takes no copy of the file.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>

#include "document/bookmark_html.h"

namespace {

// AddressSanitizer keeps freed memory aside and adds its own to every block:
// what the process holds then tells nothing of what the reader holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryTellsTheReadersShare = false;
#else
constexpr bool kMemoryTellsTheReadersShare = true;
#endif

// The most memory the process has held, in MiB.
double PeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

TEST(BookmarkHtmlLargeTest, AFileOf100MBIsReadWithoutACopyOfIt)
{
    constexpr std::size_t kSize = 100u * 1024 * 1024;
    constexpr std::size_t kRoom = 32767;
    std::string file;
    file.reserve(kSize + 4096);
    file += bookmark_html::FileBytes({});
    file.resize(file.find("</DL><p>"));
    std::size_t links = 0;
    std::string last;
    while (file.size() < kSize) {
        if (links % 1000 == 0)
            file += "<DT><H3>Folder " + std::to_string(links) + "</H3>\n<DL><p>\n";
        const std::string number = std::to_string(links);
        bookmark_html::AppendLink(file, "Title number " + number + " & more", "https://example.org/path/" + number);
        if (++links == kRoom)
            last = number;
        if (links % 1000 == 0)
            file += "</DL><p>\n";
    }
    bookmark_html::AppendTail(file);

    const double before = PeakMiB();
    const bookmark_html::ReadResult read = bookmark_html::ReadLinks(file, kRoom, 32767);
    const double grown = PeakMiB() - before;
    EXPECT_FALSE(read.outOfMemory);
    EXPECT_EQ(read.found, links);
    ASSERT_EQ(read.links.size(), kRoom);
    EXPECT_EQ(read.links.back(),
              (bookmark_html::Link{"Title number " + last + " & more", "https://example.org/path/" + last}));
    // The links kept take a few MiB; a copy of the file would take 100.
    if (kMemoryTellsTheReadersShare) {
        EXPECT_LT(grown, 32.0);
    }
}

}  // namespace
