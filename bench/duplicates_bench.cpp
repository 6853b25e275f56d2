// Find Duplicates and Delete Duplicates on the largest quick list, 32,767
// tags of which every second one (argument 2), or every 256th (256), links
// to an earlier tag's address in another spelling; and what no program can
// beat: the same normal forms looked up in a hash set over plain strings.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/duplicate_commands.h"
#include "bench/peak_memory.h"
#include "document/tag_history.h"
#include "document/tag_store.h"
#include "document/url_identity.h"
#include "editing/duplicates.h"
#include "platform/pm.h"
#include "tests/support/owner_window.h"
#include "ui/child_windows.h"

namespace {

constexpr int kTags = 32767;

// The later duplicates among the tags when every nth tag is one.
int LaterDuplicates(int every)
{
    return kTags / every;
}

struct Tag {
    std::string title;
    std::string url;
};

std::string Address(int k)
{
    return "https://www.example.org/articles/" + std::to_string(k) + "/index.html?page=" + std::to_string(k % 7);
}

// Every nth tag links to the address of an earlier tag, spelt with
// capitals, the default port and an escape; the others to addresses of
// their own.
std::vector<Tag> MakeTags(int every)
{
    std::vector<Tag> tags(kTags);
    int own = 0;
    for (int i = 0; i < kTags; ++i) {
        Tag& tag = tags[static_cast<std::size_t>(i)];
        tag.title = "Bookmark " + std::to_string(i) + " of the reading list";
        if (i % every != every - 1) {
            tag.url = Address(own++);
        } else {
            const int earlier = static_cast<int>((static_cast<long>(i) * 7919) % own);
            tag.url = "HTTPS://WWW.Example.ORG:443/%61rticles/" + std::to_string(earlier) +
                      "/index.html?page=" + std::to_string(earlier % 7);
        }
    }
    return tags;
}

// Lists of their own, made once, which are the program's lists for as long
// as a benchmark of this file runs.
struct World {
    std::vector<Tag> half = MakeTags(2);
    std::vector<Tag> few = MakeTags(256);
    DialogSeam seam;
    OwnerWindow ownerWindow{"TivoraDuplicatesBenchOwner", 800, 600};
    HWND titleList = ownerWindow.Child(WC_LISTBOX, 10, 300, 500);
    HWND urlList = ownerWindow.Child(WC_LISTBOX, 11, 300, 500);
    HWND messageLine = ownerWindow.Child(WC_ENTRYFIELD, 12, 300, 20);

    World() { seam.answerWhenEmpty = MBID_YES; }
};

World& TheWorld()
{
    static World* world = new World;
    TagStore.TitleList = world->titleList;
    TagStore.UrlList = world->urlList;
    TagStore.TagCount = SHORT1FROMMR(WinSendMsg(world->urlList, LM_QUERYITEMCOUNT, 0, 0));
    ChildWindows.MessageLine = world->messageLine;
    return *world;
}

const std::vector<Tag>& TagsWithEvery(int every)
{
    return every == 2 ? TheWorld().half : TheWorld().few;
}

// The tags with every nth a duplicate in the lists, and no history.
bool Filled(benchmark::State& state, int every)
{
    TheWorld();
    ClearTags();
    EnableTagListUpdates(FALSE);
    for (const Tag& tag : TagsWithEvery(every))
        AppendTag(tag.title.c_str(), tag.url.c_str());
    EnableTagListUpdates(TRUE);
    ClearTagHistory();
    QCoreApplication::processEvents();
    Duplicates = {};
    if (TagStore.TagCount == kTags && CountLaterDuplicates() == LaterDuplicates(every))
        return true;
    state.SkipWithError("the lists do not hold the tags with their duplicates");
    return false;
}

// A URL set to the text it had: the list changed, so the groups are found
// again, in one pass over every tag.
void TouchUrlList()
{
    ReadTag(0);
    ChangeTagUrl(0, UrlBuffer.c_str());
}

void BM_FindDuplicates(benchmark::State& state)
{
    const auto every = static_cast<int>(state.range(0));
    if (!Filled(state, every))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        TouchUrlList();
        state.ResumeTiming();
        FindDuplicatesCommand();
    }
    if (CountLaterDuplicates() != LaterDuplicates(every) || !IsLaterDuplicate(static_cast<SHORT>(every - 1)) ||
        IsLaterDuplicate(static_cast<SHORT>(every)))
        state.SkipWithError("Find Duplicates found other tags");
    state.counters["peak_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_FindDuplicates)->ArgName("every")->Arg(2)->Arg(256)->Unit(benchmark::kMillisecond);

// The lower bound of a pass: the normal form of every URL of a plain vector
// of strings, looked up in a hash set.
void BM_FindDuplicatesPlain(benchmark::State& state)
{
    std::vector<std::string> urls;
    for (const Tag& tag : TagsWithEvery(2))
        urls.push_back(tag.url);
    int later = 0;
    for (auto _ : state) {
        std::unordered_set<std::string> seen;
        seen.reserve(urls.size());
        later = 0;
        for (const std::string& url : urls) {
            if (!seen.insert(NormalUrl(url)).second)
                ++later;
        }
        benchmark::DoNotOptimize(later);
    }
    if (later != LaterDuplicates(2))
        state.SkipWithError("the plain pass found other duplicates");
}
BENCHMARK(BM_FindDuplicatesPlain)->Unit(benchmark::kMillisecond);

// Delete Duplicates as one step, the views updated; with undo 1, the Undo
// that puts every tag back.
void BM_DeleteDuplicates(benchmark::State& state)
{
    const auto every = static_cast<int>(state.range(0));
    if (!Filled(state, every))
        return;
    const bool undo = state.range(1) != 0;
    bool deleted = true;
    for (auto _ : state) {
        if (undo)
            state.PauseTiming();
        BeginTagStep(StepKind::DeleteDuplicates);
        DeleteDuplicatesCommand();
        EndTagStep();
        QCoreApplication::processEvents();
        deleted = deleted && TagStore.TagCount == kTags - LaterDuplicates(every);
        if (undo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        UndoTagStep();
        QCoreApplication::processEvents();
        if (undo)
            state.PauseTiming();
        ClearTagHistory();
        state.ResumeTiming();
    }
    if (!deleted)
        state.SkipWithError("Delete Duplicates left other tags");
    else if (TagStore.TagCount != kTags || TagUrl(kTags - 1) != TagsWithEvery(every).back().url)
        state.SkipWithError("Undo did not give every tag back");
    state.counters["peak_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_DeleteDuplicates)
    ->ArgNames({"every", "undo"})
    ->ArgsProduct({{2, 256}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The lower bound of a deletion: the tags of a plain vector whose normal URL
// came before, taken out in one pass.
void BM_DeleteDuplicatesPlain(benchmark::State& state)
{
    const std::vector<Tag>& tags = TagsWithEvery(2);
    std::size_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Tag> copy = tags;
        state.ResumeTiming();
        std::unordered_set<std::string> seen;
        seen.reserve(copy.size());
        std::erase_if(copy, [&seen](const Tag& tag) { return !seen.insert(NormalUrl(tag.url)).second; });
        kept = copy.size();
        benchmark::DoNotOptimize(copy.data());
    }
    if (kept != static_cast<std::size_t>(kTags - LaterDuplicates(2)))
        state.SkipWithError("the plain deletion kept other tags");
}
BENCHMARK(BM_DeleteDuplicatesPlain)->Unit(benchmark::kMillisecond);

}  // namespace
