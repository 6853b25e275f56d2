// Find Duplicates and Delete Duplicates on the largest quick list, 32,767
// tags of which every second one links to an earlier tag's address in
// another spelling; and what no program can beat: the same normal forms
// looked up in a hash set over plain strings.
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
constexpr int kLaterDuplicates = kTags / 2;

struct Tag {
    std::string title;
    std::string url;
};

std::string Address(int k)
{
    return "https://www.example.org/articles/" + std::to_string(k) + "/index.html?page=" + std::to_string(k % 7);
}

// Even tags link to addresses of their own; each odd tag to the address of
// an earlier even tag, spelt with capitals, the default port and an escape.
std::vector<Tag> MakeTags()
{
    std::vector<Tag> tags(kTags);
    for (int i = 0; i < kTags; ++i) {
        Tag& tag = tags[static_cast<std::size_t>(i)];
        tag.title = "Bookmark " + std::to_string(i) + " of the reading list";
        const int k = i / 2;
        if (i % 2 == 0) {
            tag.url = Address(k);
        } else {
            const int earlier = static_cast<int>((static_cast<long>(k) * 7919) % (k + 1));
            tag.url = "HTTPS://WWW.Example.ORG:443/%61rticles/" + std::to_string(earlier) +
                      "/index.html?page=" + std::to_string(earlier % 7);
        }
    }
    return tags;
}

// Lists of their own, made once, which are the program's lists for as long
// as a benchmark of this file runs.
struct World {
    std::vector<Tag> tags = MakeTags();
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

// The world's tags in the lists, as generated, and no history.
bool Filled(benchmark::State& state)
{
    World& world = TheWorld();
    ClearTags();
    EnableTagListUpdates(FALSE);
    for (const Tag& tag : world.tags)
        AppendTag(tag.title.c_str(), tag.url.c_str());
    EnableTagListUpdates(TRUE);
    ClearTagHistory();
    QCoreApplication::processEvents();
    Duplicates = {};
    if (TagStore.TagCount == kTags && CountLaterDuplicates() == kLaterDuplicates)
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
    if (!Filled(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        TouchUrlList();
        state.ResumeTiming();
        FindDuplicatesCommand();
    }
    if (CountLaterDuplicates() != kLaterDuplicates || !IsLaterDuplicate(1) || IsLaterDuplicate(2))
        state.SkipWithError("Find Duplicates found other tags");
    state.counters["peak_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_FindDuplicates)->Unit(benchmark::kMillisecond);

// The lower bound of a pass: the normal form of every URL of a plain vector
// of strings, looked up in a hash set.
void BM_FindDuplicatesPlain(benchmark::State& state)
{
    std::vector<std::string> urls;
    for (const Tag& tag : TheWorld().tags)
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
    if (later != kLaterDuplicates)
        state.SkipWithError("the plain pass found other duplicates");
}
BENCHMARK(BM_FindDuplicatesPlain)->Unit(benchmark::kMillisecond);

// Delete Duplicates as one step, the views updated; Undo (argument 1) puts
// every tag back.
void BM_DeleteDuplicates(benchmark::State& state)
{
    if (!Filled(state))
        return;
    const bool undo = state.range(0) != 0;
    bool deleted = true;
    for (auto _ : state) {
        if (undo)
            state.PauseTiming();
        BeginTagStep(StepKind::DeleteDuplicates);
        DeleteDuplicatesCommand();
        EndTagStep();
        QCoreApplication::processEvents();
        deleted = deleted && TagStore.TagCount == kTags - kLaterDuplicates;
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
    else if (TagStore.TagCount != kTags || TagUrl(kTags - 1) != TheWorld().tags.back().url)
        state.SkipWithError("Undo did not give every tag back");
    state.counters["peak_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_DeleteDuplicates)->ArgName("undo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The lower bound of a deletion: the tags of a plain vector whose normal URL
// came before, taken out in one pass.
void BM_DeleteDuplicatesPlain(benchmark::State& state)
{
    const std::vector<Tag>& tags = TheWorld().tags;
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
    if (kept != static_cast<std::size_t>(kTags - kLaterDuplicates))
        state.SkipWithError("the plain deletion kept other tags");
}
BENCHMARK(BM_DeleteDuplicatesPlain)->Unit(benchmark::kMillisecond);

}  // namespace
