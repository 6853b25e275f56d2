// The quick list at its largest, 32,767 tags: loading a file into the two
// lists, taking the change baseline, comparing with it, the bytes a save
// writes, and sorted insertion into a list box with its drawing off.
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/load_messages.h"
#include "bench/peak_memory.h"
#include "document/change_tracking.h"
#include "document/document_file.h"
#include "document/save.h"
#include "document/tag_store.h"
#include "platform/pm.h"
#include "tests/support/owner_window.h"
#include "ui/child_windows.h"
#include "ui/status_fields.h"

namespace {

constexpr int kTags = 32767;

struct Tag {
    std::string title;
    std::string url;
};

// Titles of one to eight words, some of them not ASCII, and URLs of a few
// to many path segments: from about 20 to about 200 bytes each.
std::vector<Tag> MakeTags()
{
    static const std::vector<std::string> words = {
        "Home",  "News",   "Weather",      "Caf\xC3\xA9",  "Z\xC3\xBCrich", "Stra\xC3\x9F" "e",
        "Forum", "Mail",   "Release notes", "Search",      "Wiki",          "Bank",
        "Shop",  "Radio",  "Maps",          "\xC3\x9C" "ber", "Espa\xC3\xB1" "a", "M\xC3\xBCnchen",
        "Blog",  "Tickets", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xD0\x94\xD0\xBE\xD0\xBC", "Docs", "Download"};
    static const std::vector<std::string> hosts = {"example.org",       "news.example.com", "www.wetter.example.de",
                                                   "forum.example.net", "docs.example.io",  "shop.example.co.uk",
                                                   "mail.example.fr",   "example.jp"};
    static const std::vector<std::string> segments = {"index.html", "2024", "articles", "de", "en", "archive",
                                                      "search",     "item", "release",  "downloads"};
    std::mt19937 random(20240601);
    auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::vector<Tag> tags(kTags);
    for (int i = 0; i < kTags; ++i) {
        Tag& tag = tags[static_cast<std::size_t>(i)];
        const int wordCount = std::uniform_int_distribution<int>(1, 8)(random);
        for (int w = 0; w < wordCount; ++w) {
            if (w > 0)
                tag.title += ' ';
            tag.title += pick(words);
        }
        if (i % 3 == 0) {
            tag.title += ' ';
            tag.title += std::to_string(i);
        }
        tag.url = "https://";
        tag.url += pick(hosts);
        tag.url += '/';
        const int segmentCount = std::uniform_int_distribution<int>(0, 14)(random);
        for (int s = 0; s < segmentCount; ++s) {
            tag.url += pick(segments);
            tag.url += '/';
        }
        if (i % 2 == 0) {
            tag.url += "?id=";
            tag.url += std::to_string(i * 7919);
        }
    }
    return tags;
}

// The windows of the program, the generated file and its tags; made once,
// after the application object exists, and never torn down.
struct World {
    QTemporaryDir folder;
    std::string path;
    std::size_t fileSize = 0;
    std::vector<Tag> tags = MakeTags();
    DialogSeam seam;
    OwnerWindow ownerWindow{"TivoraBenchOwner", 800, 600};
    HWND owner = ownerWindow.hwnd();
    HWND titleList = ownerWindow.Child(WC_LISTBOX, 10, 300, 500);
    HWND urlList = ownerWindow.Child(WC_LISTBOX, 11, 300, 500);
    HWND messageLine = ownerWindow.Child(WC_ENTRYFIELD, 12, 300, 500);
    HWND changeStateField = ownerWindow.Child(WC_ENTRYFIELD, 13, 300, 500);
    HWND sortList = ownerWindow.Child(WC_LISTBOX, 14, 300, 500);

    World()
    {
        path = folder.filePath("explore.ini").toStdString();
        std::string data = "; Tivora quick list\r\nHomePage=https://example.org/\r\nStartup=1\r\n[quicklist]\r\n";
        for (const Tag& tag : tags) {
            data += "quicklist= ";
            data += tag.title;
            data += "\r\n";
            data += tag.url;
            data += "\r\n";
        }
        std::ofstream(path, std::ios::binary) << data;
        fileSize = data.size();
    }
};

// The world's windows are the program's lists for as long as a benchmark of
// this file runs: other benchmarks may have pointed the records elsewhere.
World& TheWorld()
{
    static World* world = new World;
    TagStore.TitleList = world->titleList;
    TagStore.UrlList = world->urlList;
    ChildWindows.MessageLine = world->messageLine;
    ChildWindows.ChangeStateField = world->changeStateField;
    ShowChangeStateWith(ShowChangeStateInField);
    return *world;
}

void Unload()
{
    ClearTags();
    ReleaseFileBuffers();
    ReleaseChangeBaseline();
    ChangeTracker = {};
}

void Load()
{
    World& world = TheWorld();
    DocumentFile.LoadPath = world.path;
    LoadQuicklistAndTell(world.owner, world.titleList, world.urlList, world.messageLine);
}

// Loads the file afresh before a benchmark: the program-wide records may
// hold what another benchmark left.
bool Loaded(benchmark::State& state)
{
    TheWorld();
    Unload();
    Load();
    if (TagStore.TagCount == kTags && TheWorld().seam.asked.empty())
        return true;
    state.SkipWithError("the quick list did not load");
    return false;
}

void ReportPeak(benchmark::State& state)
{
    state.counters["peak_MiB"] = PeakResidentMiB();
}

void BM_LoadQuicklist(benchmark::State& state)
{
    TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        Unload();
        state.ResumeTiming();
        Load();
    }
    if (TagStore.TagCount != kTags || ChangeTracker.ChangeState != kNoChanges || !TheWorld().seam.asked.empty())
        state.SkipWithError("the load did not give 32,767 unchanged tags");
    ReportPeak(state);
}
BENCHMARK(BM_LoadQuicklist)->Unit(benchmark::kMillisecond);

// What no load can beat: the same file read with plain calls into one block
// and its lines found, each as a view of the block.
void BM_ReadAndSplitPlain(benchmark::State& state)
{
    const std::string& path = TheWorld().path;
    std::size_t lineCount = 0;
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        ::fstat(fd, &info);
        std::string data(static_cast<std::size_t>(info.st_size), '\0');
        const ssize_t got = ::read(fd, data.data(), data.size());
        ::close(fd);
        if (got != info.st_size) {
            state.SkipWithError("the file was not read whole");
            return;
        }
        std::vector<std::string_view> lines;
        std::size_t start = 0;
        while (const void* found = std::memchr(data.data() + start, '\n', data.size() - start)) {
            const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
            lines.emplace_back(data.data() + start, end > start ? end - start - 1 : 0);
            start = end + 1;
        }
        lines.emplace_back(data.data() + start, data.size() - start);
        benchmark::DoNotOptimize(lines.data());
        lineCount = lines.size();
    }
    if (lineCount != 2 * kTags + 5)
        state.SkipWithError("the plain split found other lines");
}
BENCHMARK(BM_ReadAndSplitPlain)->Unit(benchmark::kMillisecond);

// The bytes a save writes for the loaded tags: in the loaded order, and all
// of them in reversed order, so that no tag stands where it was read.
void BM_QuicklistFileBytes(benchmark::State& state, bool reversed)
{
    if (!Loaded(state))
        return;
    World& world = TheWorld();
    if (reversed) {
        ClearTags();
        for (auto tag = world.tags.rbegin(); tag != world.tags.rend(); ++tag)
            AppendTag(tag->title.c_str(), tag->url.c_str());
    }
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = QuicklistFileBytes(world.titleList, world.urlList);
        benchmark::DoNotOptimize(bytes.data());
        size = bytes.size();
    }
    if (size != world.fileSize)
        state.SkipWithError("the bytes are not as many as the file's");
    ReportPeak(state);
}
BENCHMARK_CAPTURE(BM_QuicklistFileBytes, loaded_order, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QuicklistFileBytes, reversed, true)->Unit(benchmark::kMillisecond);

// What no writer of those bytes can beat: the file's bytes copied into a
// new string.
void BM_CopyFileBytesPlain(benchmark::State& state)
{
    std::string data(TheWorld().fileSize, 'x');
    for (auto _ : state) {
        const std::string bytes(data);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_CopyFileBytesPlain)->Unit(benchmark::kMillisecond);

void BM_TakeBaseline(benchmark::State& state)
{
    if (!Loaded(state))
        return;
    for (auto _ : state)
        TakeBaseline();
    if (!ChangeTracker.BaselinePresent || ChangeTracker.BaselineCount != kTags)
        state.SkipWithError("no baseline was taken");
    ReportPeak(state);
}
BENCHMARK(BM_TakeBaseline)->Unit(benchmark::kMillisecond);

constexpr SHORT kNothingChanged = -1;
// The first title set to the text it had: the lists have changed, the tags
// have not, and only a comparison can tell.
constexpr SHORT kSameTextAgain = -2;

// The full comparison, the reference for what the check after an edit
// knows: with one tag's title changed, or none.
void BM_FullComparison(benchmark::State& state, SHORT changedTag)
{
    if (!Loaded(state))
        return;
    World& world = TheWorld();
    if (changedTag >= 0)
        ChangeTagTitle(changedTag, "Changed title");
    if (changedTag == kSameTextAgain)
        ChangeTagTitle(0, world.tags.front().title.c_str());
    USHORT seen = kMemError;
    for (auto _ : state)
        benchmark::DoNotOptimize(seen = ComparedInFull());
    const USHORT expected = changedTag >= 0 ? kChanged : kNoChanges;
    if (changedTag >= 0) {
        const std::string& original = world.tags[static_cast<std::size_t>(changedTag)].title;
        ChangeTagTitle(changedTag, original.c_str());
    }
    if (seen != expected)
        state.SkipWithError("the comparison gave the wrong state");
    ReportPeak(state);
}
BENCHMARK_CAPTURE(BM_FullComparison, untouched, kNothingChanged)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullComparison, unchanged_compared, kSameTextAgain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullComparison, first_tag_changed, SHORT{0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullComparison, last_tag_changed, SHORT{kTags - 1})->Unit(benchmark::kMillisecond);

// The check after a single-tag edit: a title in the middle changed and
// changed back, each followed by the check, which answers "Changed" and then
// "No Changes". The incremental check compares the tags the store touched;
// the full one compares every tag, as each check did before the store noted
// what it touched.
void BM_CheckAfterSingleEdit(benchmark::State& state, bool incremental)
{
    if (!Loaded(state))
        return;
    World& world = TheWorld();
    constexpr SHORT kEdited = kTags / 2;
    const std::string& original = world.tags[static_cast<std::size_t>(kEdited)].title;
    const auto check = [incremental] {
        if (incremental)
            CheckChanges();
        else
            SetChangeState(ComparedInFull());
    };
    bool right = true;
    for (auto _ : state) {
        ChangeTagTitle(kEdited, "Changed title");
        check();
        right = right && ChangeTracker.ChangeState == kChanged;
        ChangeTagTitle(kEdited, original.c_str());
        check();
        right = right && ChangeTracker.ChangeState == kNoChanges;
    }
    if (!right)
        state.SkipWithError("the check gave the wrong state");
    ReportPeak(state);
}
BENCHMARK_CAPTURE(BM_CheckAfterSingleEdit, incremental, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CheckAfterSingleEdit, full, false)->Unit(benchmark::kMicrosecond);

// Inserts every title in ascending order with the list's drawing off, then
// turns drawing back on.
void BM_SortedInsertion(benchmark::State& state)
{
    World& world = TheWorld();
    const HWND list = world.sortList;
    for (auto _ : state) {
        state.PauseTiming();
        WinSendMsg(list, LM_DELETEALL, 0, 0);
        state.ResumeTiming();
        WinEnableWindowUpdate(list, FALSE);
        for (const Tag& tag : world.tags)
            WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(tag.title.c_str()));
        WinEnableWindowUpdate(list, TRUE);
    }
    if (SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)) != kTags)
        state.SkipWithError("the list did not take every title");
    ReportPeak(state);
}
BENCHMARK(BM_SortedInsertion)->Unit(benchmark::kMillisecond);

}  // namespace
