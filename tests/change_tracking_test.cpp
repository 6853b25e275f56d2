// The change indicator: the tags compared with the baseline taken at load,
// what happens when memory for the baseline runs out, and the packed image
// of tags the baseline is.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "document/change_tracking.h"
#include "document/tag_image.h"
#include "document/tag_store.h"
#include "platform/pm.h"
#include "tests/support/long_texts.h"
#include "tests/support/owner_window.h"

namespace {

// Where the fixture shows the state, as the program shows it in its field.
HWND g_stateField = NULLHANDLE;

void ShowInStateField(USHORT state)
{
    WinSetWindowText(g_stateField, ChangeStateText(state));
}

class ChangeTrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ChangeTracker = {};
        TagStore = {};
        TagStore.TitleList = Child(WC_LISTBOX, 10);
        TagStore.UrlList = Child(WC_LISTBOX, 11);
        g_stateField = Child(WC_ENTRYFIELD, 12);
        ShowChangeStateWith(ShowInStateField);
        liveBlocks = DosLiveMemoryBlocks();
    }

    void TearDown() override
    {
        DosFailNextAllocation(false);
        ReleaseChangeBaseline();
        EXPECT_EQ(DosLiveMemoryBlocks(), liveBlocks) << "a block outlived the baseline";
        ChangeTracker = {};
        TagStore = {};
        ShowChangeStateWith(nullptr);
        g_stateField = NULLHANDLE;
    }

    HWND Child(const char* windowClass, ULONG id) { return owner.Child(windowClass, id); }

    // Appends the tags and takes them as the baseline, as a load does.
    void Loaded(const std::vector<std::pair<std::string, std::string>>& tags)
    {
        for (const auto& [title, url] : tags)
            AppendTag(title.c_str(), url.c_str());
        TagStore.TagCount = static_cast<SHORT>(tags.size());
        TakeBaseline();
        CheckChanges();
    }

    static void SetText(HWND list, SHORT index, const std::string& text)
    {
        ASSERT_TRUE(WinSendMsg(list, LM_SETITEMTEXT, MPFROMSHORT(index), MPFROMP(text.c_str())));
    }

    // The state after a comparison, as stored and as shown.
    static std::string Checked()
    {
        CheckChanges();
        char shown[64] = {};
        WinQueryWindowText(g_stateField, sizeof shown, shown);
        const char* const stored[] = {"No Changes", "Changed", "Mem Error"};
        EXPECT_STREQ(shown, stored[ChangeTracker.ChangeState <= kMemError ? ChangeTracker.ChangeState : kMemError]);
        return shown;
    }

    OwnerWindow owner{"ChangeTrackingTestOwner"};
    ULONG liveBlocks = 0;
};

const std::vector<std::pair<std::string, std::string>> kThreeTags = {
    {"Home", "http://home/"}, {"News", "http://news/"}, {"Mail", "http://mail/"}};

struct EditCase {
    const char* name;
    bool urlList;
    SHORT index;
    std::string text;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class TagEditTest : public ChangeTrackingTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TagEditTest, AnEditIsAChangeUntilItIsUndone)
{
    const EditCase& c = GetParam();
    Loaded(kThreeTags);
    ASSERT_EQ(Checked(), "No Changes");
    const HWND list = c.urlList ? TagStore.UrlList : TagStore.TitleList;
    const std::string original = c.urlList ? kThreeTags[static_cast<std::size_t>(c.index)].second
                                           : kThreeTags[static_cast<std::size_t>(c.index)].first;
    SetText(list, c.index, c.text);
    EXPECT_EQ(Checked(), "Changed");
    SetText(list, c.index, original);
    EXPECT_EQ(Checked(), "No Changes");
}

INSTANTIATE_TEST_SUITE_P(Edits, TagEditTest,
                         ::testing::Values(EditCase{"FirstTitle", false, 0, "Home!"},
                                           EditCase{"LastUrl", true, 2, "http://mail"},
                                           EditCase{"TitleEmptied", false, 1, ""},
                                           EditCase{"UrlLonger", true, 0, "http://home/index.html"},
                                           EditCase{"LetterCaseOnly", false, 2, "mail"}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(ChangeTrackingTest, TextMovedBetweenTitleAndUrlOrBetweenTagsIsAChange)
{
    Loaded({{"ab", ""}, {"x", "y"}});
    SetText(TagStore.TitleList, 0, "a");
    SetText(TagStore.UrlList, 0, "b");
    EXPECT_EQ(Checked(), "Changed");
    SetText(TagStore.TitleList, 0, "ab");
    SetText(TagStore.UrlList, 0, "");
    SetText(TagStore.TitleList, 1, "y");
    SetText(TagStore.UrlList, 1, "x");
    EXPECT_EQ(Checked(), "Changed");
}

TEST_F(ChangeTrackingTest, TagsSwappedInOrderAreAChange)
{
    Loaded(kThreeTags);
    RemoveTag(0);
    InsertTagAt(1, "Home", "http://home/");
    EXPECT_EQ(Checked(), "Changed");
    RemoveTag(1);
    InsertTagAt(0, "Home", "http://home/");
    EXPECT_EQ(Checked(), "No Changes");
}

// Each long text as a title and as a URL, with a second tag after it.
class LongTextTest : public ChangeTrackingTest, public ::testing::WithParamInterface<LongText> {};

TEST_P(LongTextTest, TheStoreReadsTheTextWhole)
{
    const std::string& text = GetParam().bytes;
    Loaded({{text, "u"}, {"t", text}});
    EXPECT_EQ(TagTitle(0), text);
    EXPECT_EQ(TagUrl(1), text);
    ReadTag(0);
    EXPECT_EQ(TitleBuffer, text);
    EXPECT_EQ(UrlBuffer, "u");
    ReadTag(1);
    EXPECT_EQ(TitleBuffer, "t");
    EXPECT_EQ(UrlBuffer, text);
}

TEST_P(LongTextTest, ADifferenceAnywhereInTheTextIsAChange)
{
    const std::string& text = GetParam().bytes;
    Loaded({{text, "u"}, {"t", text}});
    // The same first 254 bytes and more, the last byte different.
    std::string other = text;
    other.back() = static_cast<char>(other.back() ^ 1);
    for (const auto& [list, index] : {std::pair{TagStore.TitleList, SHORT{0}}, std::pair{TagStore.UrlList, SHORT{1}}}) {
        SetText(list, index, other);
        EXPECT_EQ(Checked(), "Changed");
        SetText(list, index, text + "x");
        EXPECT_EQ(Checked(), "Changed");
        SetText(list, index, text.substr(0, 254));
        EXPECT_EQ(Checked(), "Changed");
        SetText(list, index, text);
        EXPECT_EQ(Checked(), "No Changes");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LongTextTest, ::testing::ValuesIn(LongTexts()),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(ChangeTrackingTest, AnImageHoldsEveryTextWholeEachFollowedByANul)
{
    std::vector<std::pair<std::string, std::string>> tags = {{"", ""}, {"T1", "U1"}};
    for (const LongText& text : LongTexts())
        tags.emplace_back(text.bytes, "u " + text.bytes);
    Loaded(tags);
    const SHORT count = static_cast<SHORT>(tags.size());
    BYTE* const taken = TakeTagImage(TagStore.TitleList, TagStore.UrlList, count);
    const BYTE* const baseline = ChangeTracker.ChangeBaseline;
    for (const BYTE* image : {baseline, static_cast<const BYTE*>(taken)}) {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(TagImageCount(image), count);
        for (SHORT i = 0; i < count; ++i) {
            const auto& [title, url] = tags[static_cast<std::size_t>(i)];
            EXPECT_EQ(ImageTitle(image, i), title) << i;
            EXPECT_EQ(ImageUrl(image, i), url) << i;
            EXPECT_EQ(ImageTitle(image, i).data()[title.size()], '\0') << i;
            EXPECT_EQ(ImageUrl(image, i).data()[url.size()], '\0') << i;
        }
        // Past its tags an image holds empty texts.
        for (SHORT index : {SHORT(-1), count, kMaxTags}) {
            EXPECT_EQ(ImageTitle(image, index), "") << index;
            EXPECT_EQ(ImageUrl(image, index), "") << index;
        }
    }
    ReleaseTagImage(taken);
    EXPECT_EQ(DosLiveMemoryBlocks(), liveBlocks + 1) << "only the baseline is left";

    // An image of the first tags only; no image at all holds none.
    BYTE* const firstTwo = TakeTagImage(TagStore.TitleList, TagStore.UrlList, 2);
    EXPECT_EQ(TagImageCount(firstTwo), 2);
    EXPECT_EQ(ImageTitle(firstTwo, 1), "T1");
    EXPECT_EQ(ImageUrl(firstTwo, 2), "");
    ReleaseTagImage(firstTwo);
    DosFailNextAllocation();
    EXPECT_EQ(TakeTagImage(TagStore.TitleList, TagStore.UrlList, count), nullptr);
    EXPECT_EQ(DosLiveMemoryBlocks(), liveBlocks + 1);
    EXPECT_EQ(TagImageCount(nullptr), 0);
    EXPECT_EQ(ImageTitle(nullptr, 0), "");
    EXPECT_EQ(ImageUrl(nullptr, 0), "");
}

TEST_F(ChangeTrackingTest, ADifferentCountIsAChangeWithoutReadingTheTags)
{
    Loaded(kThreeTags);
    AppendTag("New", "http://new/");
    TagStore.TagCount = 4;
    // No image is taken: the planned failure is still waiting afterwards.
    DosFailNextAllocation();
    EXPECT_EQ(Checked(), "Changed");
    void* block = nullptr;
    EXPECT_EQ(DosAllocMem(&block, 16, PAG_COMMIT | PAG_READ | PAG_WRITE), ERROR_NOT_ENOUGH_MEMORY);

    // The count decides even when the baseline is absent.
    ReleaseChangeBaseline();
    EXPECT_EQ(Checked(), "Changed");
    RemoveTag(3);
    TagStore.TagCount = 3;
    EXPECT_EQ(Checked(), "Mem Error");
}

TEST_F(ChangeTrackingTest, NoTagsAreNoChangesWithoutAnyBlock)
{
    Loaded({});
    EXPECT_TRUE(ChangeTracker.BaselinePresent);
    EXPECT_EQ(ChangeTracker.ChangeBaseline, nullptr);
    EXPECT_EQ(DosLiveMemoryBlocks(), liveBlocks);
    EXPECT_EQ(Checked(), "No Changes");
    // Even with no baseline at all, an empty store has nothing to compare.
    ReleaseChangeBaseline();
    EXPECT_EQ(Checked(), "No Changes");
}

TEST_F(ChangeTrackingTest, BaselineThatCouldNotBeTakenShowsMemError)
{
    for (const auto& [title, url] : kThreeTags)
        AppendTag(title.c_str(), url.c_str());
    TagStore.TagCount = 3;
    DosFailNextAllocation();
    TakeBaseline();
    EXPECT_FALSE(ChangeTracker.BaselinePresent);
    EXPECT_EQ(ChangeTracker.ChangeBaseline, nullptr);
    EXPECT_EQ(DosLiveMemoryBlocks(), liveBlocks);
    EXPECT_EQ(Checked(), "Mem Error");
    // A baseline taken later brings the comparison back.
    TakeBaseline();
    EXPECT_EQ(Checked(), "No Changes");
}

TEST_F(ChangeTrackingTest, TheComparisonReadsTheTagsInPlaceAndNeedsNoMemory)
{
    Loaded(kThreeTags);
    // A text set to what it was: the tags must be compared to know.
    SetText(TagStore.UrlList, 1, kThreeTags[1].second.c_str());
    DosFailNextAllocation();
    EXPECT_EQ(Checked(), "No Changes");
    SetText(TagStore.UrlList, 1, "http://changed/");
    EXPECT_EQ(Checked(), "Changed");
    // Neither comparison took a block: the planned failure is still waiting.
    void* block = nullptr;
    EXPECT_EQ(DosAllocMem(&block, 16, PAG_COMMIT | PAG_READ | PAG_WRITE), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(DosLiveMemoryBlocks(), liveBlocks + 1);
}

TEST_F(ChangeTrackingTest, UntouchedListsNeedNoComparison)
{
    Loaded(kThreeTags);
    // Nothing changed since the baseline: the answer needs no memory at all.
    DosFailNextAllocation();
    EXPECT_EQ(Checked(), "No Changes");
    DosFailNextAllocation(false);
    // A change and its undoing are compared, and come out equal.
    SetText(TagStore.TitleList, 0, "Other");
    EXPECT_EQ(Checked(), "Changed");
    SetText(TagStore.TitleList, 0, kThreeTags[0].first.c_str());
    EXPECT_EQ(Checked(), "No Changes");
}

TEST_F(ChangeTrackingTest, ComparingAndRetakingKeepOnlyTheBaselineBlock)
{
    Loaded(kThreeTags);
    EXPECT_EQ(DosLiveMemoryBlocks(), liveBlocks + 1);
    for (int i = 0; i < 3; ++i) {
        CheckChanges();
        TakeBaseline();
    }
    EXPECT_EQ(DosLiveMemoryBlocks(), liveBlocks + 1);
    ReleaseChangeBaseline();
    ReleaseChangeBaseline();
    EXPECT_FALSE(ChangeTracker.BaselinePresent);
    EXPECT_EQ(DosLiveMemoryBlocks(), liveBlocks);
}

// The check after an edit compares only the tags the store touched. Many
// random edits, each checked, must give the answer a full comparison gives;
// undoing edits by hand comes back to "No Changes". Texts come from a small
// pool, so that equal tags stand at other places and a swap of two of them
// changes nothing.
// Edits between two checks are followed in their order: what each one shifts
// is compared again, however far from the others it lies.
TEST_F(ChangeTrackingTest, EditsBetweenTwoChecksAreFollowedInTheirOrder)
{
    enum class Op { Change, Insert, Remove, Move };
    struct Step {
        Op op;
        SHORT at;
        SHORT to;  // where a move goes
        const char* title;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char* state;
    } cases[] = {
        {"a far tag moves behind an edit undone",
         {{Op::Change, 2, 0, "X"}, {Op::Remove, 10, 0, ""}, {Op::Change, 2, 0, "T2"}, {Op::Insert, 3, 0, "T3"}},
         "Changed"},
        {"moved there and back", {{Op::Move, 10, 3, ""}, {Op::Move, 3, 10, ""}}, "No Changes"},
        {"removed and put back", {{Op::Remove, 5, 0, ""}, {Op::Insert, 5, 0, "T5"}}, "No Changes"},
        {"an edit behind a shift, both undone",
         {{Op::Insert, 0, 0, "X"}, {Op::Change, 6, 0, "Y"}, {Op::Remove, 0, 0, ""}, {Op::Change, 5, 0, "T5"}},
         "No Changes"},
        {"an edit left behind a shift undone",
         {{Op::Change, 11, 0, "X"}, {Op::Remove, 0, 0, ""}, {Op::Insert, 0, 0, "T0"}},
         "Changed"},
        {"first to last and back", {{Op::Move, 0, LIT_END, ""}, {Op::Move, 11, 0, ""}}, "No Changes"},
        {"two removed, put back in turn",
         {{Op::Remove, 3, 0, ""}, {Op::Remove, 3, 0, ""}, {Op::Insert, 3, 0, "T4"}, {Op::Insert, 3, 0, "T3"}},
         "No Changes"},
        {"two removed, put back swapped",
         {{Op::Remove, 3, 0, ""}, {Op::Remove, 3, 0, ""}, {Op::Insert, 3, 0, "T3"}, {Op::Insert, 3, 0, "T4"}},
         "Changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTags();
        std::vector<std::pair<std::string, std::string>> tags;
        for (int i = 0; i < 12; ++i)
            tags.emplace_back("T" + std::to_string(i), "u");
        Loaded(tags);
        for (const Step& step : c.steps) {
            switch (step.op) {
            case Op::Change: ChangeTagTitle(step.at, step.title); break;
            case Op::Insert: InsertTagAt(step.at, step.title, "u"); break;
            case Op::Remove: RemoveTag(step.at); break;
            case Op::Move: MoveTag(step.at, step.to); break;
            }
        }
        EXPECT_EQ(ComparedInFull(), std::string(c.state) == "Changed" ? kChanged : kNoChanges);
        EXPECT_EQ(Checked(), c.state);
    }
}

TEST_F(ChangeTrackingTest, TheCheckAfterEachEditAgreesWithAFullComparison)
{
    std::mt19937 random(20261216);
    const auto below = [&random](int n) { return static_cast<SHORT>(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    const auto text = [&below](const char* prefix) { return prefix + std::to_string(below(2)); };
    std::vector<std::pair<std::string, std::string>> tags;
    for (int i = 0; i < 300; ++i)
        tags.emplace_back(text("T"), text("http://u/"));
    Loaded(tags);

    // What undoes each edit not yet undone, latest last.
    struct Undo {
        enum { MoveBack, Reinsert, Remove, Retype } what;
        SHORT from;
        SHORT to;
        std::string title;
        std::string url;
    };
    std::vector<Undo> undos;
    const auto move = [&undos](SHORT from, SHORT to) {
        const SHORT place = MoveTag(from, to);
        undos.push_back({Undo::MoveBack, place, from, "", ""});
    };
    // One random edit of the tags as they are.
    const auto edit = [&] {
        const SHORT count = TagStore.TagCount;
        const SHORT i = count > 0 ? below(count) : 0;
        switch (count > 0 ? below(9) : 4) {
        case 0:
            if (i > 0)
                move(i, static_cast<SHORT>(i - 1));  // Promote
            return;
        case 1:
            if (i + 1 < count)
                move(i, static_cast<SHORT>(i + 1));  // Demote
            return;
        case 2:
            move(i, 0);  // to the top
            return;
        case 3:
            move(i, LIT_END);  // to the bottom
            return;
        case 4: {
            const SHORT at = below(count + 1);
            const SHORT place = InsertTagAt(at == count ? LIT_END : at, text("T").c_str(), text("http://u/").c_str());
            undos.push_back({Undo::Remove, place, 0, "", ""});
            return;
        }
        case 5:
            ReadTag(i);
            undos.push_back({Undo::Reinsert, i, 0, TitleBuffer, UrlBuffer});
            RemoveTag(i);
            return;
        case 6:
        case 7:
            ReadTag(i);
            undos.push_back({Undo::Retype, i, 0, TitleBuffer, UrlBuffer});
            if (below(2) == 0)
                ChangeTag(i, text("T").c_str(), text("http://u/").c_str());
            else
                ChangeTagTitle(i, text("T").c_str());
            return;
        default:
            // The text the baseline has at this place, typed in again.
            if (i < static_cast<SHORT>(tags.size())) {
                ReadTag(i);
                undos.push_back({Undo::Retype, i, 0, TitleBuffer, UrlBuffer});
                ChangeTagUrl(i, tags[static_cast<std::size_t>(i)].second.c_str());
                ChangeTagTitle(i, tags[static_cast<std::size_t>(i)].first.c_str());
            }
            return;
        }
    };
    const auto undoLast = [&undos] {
        const Undo undo = undos.back();
        undos.pop_back();
        switch (undo.what) {
        case Undo::MoveBack: MoveTag(undo.from, undo.to); return;
        case Undo::Reinsert: InsertTagAt(undo.from, undo.title.c_str(), undo.url.c_str()); return;
        case Undo::Remove: RemoveTag(undo.from); return;
        case Undo::Retype: ChangeTag(undo.from, undo.title.c_str(), undo.url.c_str()); return;
        }
    };

    // One edit, or one undone by hand.
    const auto act = [&] {
        if (!undos.empty() && below(3) == 0)
            undoLast();
        else
            edit();
    };
    int noChanges = 0;
    int changed = 0;
    for (int step = 0; step < 4000; ++step) {
        const int roll = below(100);
        if (roll < 10 && !undos.empty()) {
            // Every edit undone by hand.
            while (!undos.empty())
                undoLast();
        } else if (roll < 35) {
            // Several edits before one check, now and then more than the
            // store's log holds.
            for (int n = below(8) == 0 ? below(25) + 1 : below(4) + 2; n > 0; --n)
                act();
        } else if (roll < 37) {
            // A refill that keeps the order, as Undo Sort does.
            BYTE* image = TakeTagImage(TagStore.TitleList, TagStore.UrlList, TagStore.TagCount);
            ASSERT_NE(image, nullptr);
            RefillTags(image, TagStore.TagCount, LIT_END);
            ReleaseTagImage(image);
        } else {
            act();
        }
        const USHORT expected = ComparedInFull();
        CheckChanges();
        ASSERT_EQ(ChangeTracker.ChangeState, expected) << "step " << step;
        ASSERT_EQ(ChangeTracker.BaselineCount, static_cast<SHORT>(tags.size()));
        (expected == kNoChanges ? noChanges : changed) += 1;
        if (expected == kNoChanges)
            undos.clear();
    }
    // The walk came back to the loaded tags many times, and left them as often.
    EXPECT_GT(noChanges, 100);
    EXPECT_GT(changed, 100);
}

}  // namespace
