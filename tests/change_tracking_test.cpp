// The change indicator: the tags compared with the baseline taken at load,
// what happens when memory for the baseline runs out, and the packed image
// of tags the baseline is.
#include <gtest/gtest.h>

#include <ostream>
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

}  // namespace
