// What a check of the links leaves behind, and the commands that act on it:
// marks that follow their tags, Next Problem Link, Update Moved Links and
// Delete Dead Links with their undo.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/tag_store.h"
#include "editing/link_health.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

// Tests refer to these rows by number, so their order matters. Rows 1 and 3 share one URL, which
// lets a test tell what is counted by tag from what is counted by URL, and row 4 is a link that a
// check skips.
const Tags kFive = {{"Gone", "http://gone.example/"},
                    {"Old", "http://old.example/"},
                    {"Fine", "https://fine.example/"},
                    {"Again old", "http://old.example/"},
                    {"Mail", "mailto:someone@example.org"}};

// The default for the last argument leaves FinalUrl empty, as suits the states that carry no new
// address.
LinkVerdict Verdict(LinkState state, LONG code, std::string final = {})
{
    LinkVerdict verdict;
    verdict.State = state;
    verdict.Code = code;
    verdict.FinalUrl = std::move(final);
    return verdict;
}

// StartChecked fills in verdicts directly, so the tests of marks and commands need no network and
// no PrepareLinkCheck.
class LinkHealthTest : public ProgramTest {
protected:
    // The tags, with the verdicts a check of them would have left.
    void StartChecked(const Tags& tags)
    {
        StartOn(tags);
        // Verdicts are keyed by URL and not by row, so four entries cover the five tags of kFive,
        // and a second tag with a known URL shares its verdict.
        LinkHealth.Verdicts.insert_or_assign("http://gone.example/", Verdict(LinkState::Dead, 404));
        LinkHealth.Verdicts.insert_or_assign("http://old.example/",
                                             Verdict(LinkState::Moved, 301, "https://new.example/old"));
        LinkHealth.Verdicts.insert_or_assign("https://fine.example/", Verdict(LinkState::Ok, 200));
        LinkHealth.Verdicts.insert_or_assign("mailto:someone@example.org", Verdict(LinkState::Skipped, 0));
        // Drops what was asked up to this point, so that asked.size() in a test counts the
        // questions of its own commands.
        seam_->asked.clear();
    }

    // What the title list's owner answers for its row.
    static USHORT MarkOf(SHORT row, std::string* note = nullptr)
    {
        ITEMMARK mark;
        // WinSendMsg returns after the owner has handled the message, so the local mark is filled
        // by the time it is read below.
        WinSendMsg(ShellState.ClientWindow, WM_QUERYITEMMARK, MPFROM2SHORT(row, 2), MPFROMP(&mark));
        if (note != nullptr)
            *note = mark.Note != nullptr ? mark.Note : "";
        return mark.Kind;
    }

    std::string MessageLine() const { return Text(ChildWindows.MessageLine); }
};

TEST_F(LinkHealthTest, EachRowIsMarkedByItsLinksVerdictAndTheMarkFollowsTheTag)
{
    StartChecked(kFive);
    // One expected mark for each row of kFive; the single Moved verdict must show up twice, at
    // rows 1 and 3.
    const std::vector<USHORT> marks = {LIM_BAD, LIM_MOVED, LIM_GOOD, LIM_MOVED, LIM_SKIPPED};
    for (SHORT row = 0; row < 5; ++row) {
        std::string note;
        EXPECT_EQ(MarkOf(row, &note), marks[static_cast<size_t>(row)]) << row;
        EXPECT_FALSE(note.empty()) << row;
    }
    // A sort refills the lists: "Again old" comes first, with its mark.
    Command(cmd::SortAscending);
    ASSERT_EQ(Titles()[0], "Again old");
    EXPECT_EQ(MarkOf(0), LIM_MOVED);
    // Sorted, the titles stand as Again old, Fine, Gone, Mail, Old, so Gone has gone from row 0 to
    // row 2 and its mark with it.
    EXPECT_EQ(MarkOf(2), LIM_BAD);  // Gone
    // An edited URL has no verdict until the next check.
    ChangeTagUrl(2, "http://gone.example/elsewhere");
    // The verdict is looked up by the tag's present URL, and the new one has no entry in Verdicts.
    EXPECT_EQ(MarkOf(2), LIM_NONE);
}

TEST_F(LinkHealthTest, NextProblemLinkVisitsDeadMovedAndFailingTagsInTurnAndWraps)
{
    StartChecked(kFive);
    // This replaces the Ok verdict, so rows 0 to 3 are all problems and the skipped mail link at
    // row 4 is the one to be passed over.
    LinkHealth.Verdicts.insert_or_assign("https://fine.example/", Verdict(LinkState::Failing, 503));
    // Starting on the last row makes the very first search wrap to row 0.
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(4), MPFROMLONG(TRUE));
    std::vector<SHORT> visited;
    for (int i = 0; i < 5; ++i) {
        Command(cmd::NextProblemLink);
        visited.push_back(TitleSelection());
    }
    // The fifth command starts at row 3, passes row 4 and comes round to row 0.
    EXPECT_EQ(visited, (std::vector<SHORT>{0, 1, 2, 3, 0}));
    // The message numbers tags from one, so row 0 is "Tag 1".
    EXPECT_NE(MessageLine().find("Tag 1"), std::string::npos) << MessageLine();

    LinkHealth.Verdicts.clear();
    Command(cmd::NextProblemLink);
    // A search that finds nothing leaves the selection where the last one put it.
    EXPECT_EQ(TitleSelection(), 0);
    EXPECT_EQ(MessageLine(), "No dead, moved, failing or duplicate links");
}

TEST_F(LinkHealthTest, UpdateMovedLinksGivesEveryMovedTagItsFinalUrlAsOneStepToUndo)
{
    StartChecked(kFive);
    Command(cmd::UpdateMovedLinks);
    Tags expected = kFive;
    expected[1].second = "https://new.example/old";
    expected[3].second = "https://new.example/old";
    EXPECT_EQ(Urls()[1], expected[1].second);
    // Both tags with the moved URL change, although there is a single verdict for them.
    EXPECT_EQ(Urls()[3], expected[3].second);
    EXPECT_EQ(Urls()[0], kFive[0].second);
    EXPECT_EQ(MessageLine(), "2 links updated");
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");

    // The saved file holds the new URLs in the tags' places, and nothing else moved.
    seam_->messageBoxAnswers = {MBID_YES, MBID_YES};
    Command(cmd::Save);
    // Comparing the whole file shows a tag that changed its place as well as a wrong URL.
    EXPECT_EQ(ReadFile(Path("explore.ini")), QuicklistBytes(expected));

    // One Undo must bring back both rows; a step for each tag would leave one of them changed.
    Command(cmd::Undo);
    EXPECT_EQ(Urls()[1], kFive[1].second);
    EXPECT_EQ(Urls()[3], kFive[3].second);
    Command(cmd::Redo);
    EXPECT_EQ(Urls()[3], expected[3].second);
}

TEST_F(LinkHealthTest, DeleteDeadLinksAsksWithTheCountAndDeletesThemAsOneStepToUndo)
{
    Tags tags = kFive;
    // A second tag with the dead URL, at row 5, makes the count to confirm 2 though one verdict is
    // dead. The two tags lie apart, so the undo has to put each back in its own place.
    tags.push_back({"Gone too", "http://gone.example/"});
    StartChecked(tags);

    seam_->messageBoxAnswers = {MBID_NO};
    Command(cmd::DeleteDeadLinks);
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].text, "Delete 2 tags with dead links?");
    // After the answer No the six tags are all still there.
    EXPECT_EQ(Titles().size(), 6u);

    seam_->messageBoxAnswers = {MBID_YES};
    Command(cmd::DeleteDeadLinks);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Old", "Fine", "Again old", "Mail"}));
    EXPECT_EQ(MessageLine(), "2 tags deleted");

    // A single Undo returns rows 0 and 5 together.
    Command(cmd::Undo);
    std::vector<std::string> titles;
    for (const auto& tag : tags)
        titles.push_back(tag.first);
    EXPECT_EQ(Titles(), titles);
    EXPECT_EQ(Urls()[5], "http://gone.example/");

    // With none dead, nothing is asked.
    LinkHealth.Verdicts.erase("http://gone.example/");
    // The two questions from above are still recorded and would hide whether this command asks
    // anything.
    seam_->asked.clear();
    Command(cmd::DeleteDeadLinks);
    EXPECT_TRUE(seam_->asked.empty());
    EXPECT_EQ(MessageLine(), "No dead links to delete");
}

TEST_F(LinkHealthTest, TheCheckAsksOnceForTheDistinctWebAndFileLinksAndSkipsTheOthers)
{
    StartOn(kFive);
    const std::vector<LinkQuestion> questions = PrepareLinkCheck();
    // Five tags less one repeated URL and one mail link leave three questions, in the order in
    // which the URLs first appear.
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[1].Url, "http://old.example/");
    // Tags counts the tags themselves, not the questions, so the repeated URL counts twice.
    EXPECT_EQ(LinkHealth.Counts.Tags, 5);
    EXPECT_EQ(LinkHealth.Counts.Skipped, 1);
    // The skipped link has its verdict as soon as the check is prepared, before an answer comes
    // in.
    ASSERT_NE(VerdictOfTag(4), nullptr);
    EXPECT_EQ(VerdictOfTag(4)->State, LinkState::Skipped);
}

// A name that does not resolve is a dead site only once some site answered:
// a machine without a network must not find every link dead.
TEST_F(LinkHealthTest, UnresolvedNamesAreDeadOnlyOnceTheNetworkAnswered)
{
    // The questions become 0 for nowhere.invalid, 1 for fine.example and 2 for lost.invalid; the
    // answers below name them by these Ids.
    StartOn({{"Nowhere", "http://nowhere.invalid/"}, {"Fine", "https://fine.example/"}, {"Also nowhere",
             "http://nowhere.invalid/"}, {"Lost", "http://lost.invalid/"}});
    const std::vector<LinkQuestion> questions = PrepareLinkCheck();
    ASSERT_EQ(questions.size(), 3u);
    LinkAnswer unresolved;
    unresolved.Id = 0;
    unresolved.Failure = LinkFailure::NoSuchHost;
    TakeLinkAnswers({unresolved});
    ASSERT_NE(VerdictOfTag(2), nullptr);
    EXPECT_EQ(VerdictOfTag(2)->State, LinkState::Failing);
    // One answer settles both tags with that URL, rows 0 and 2, so the count is 2.
    EXPECT_EQ(LinkHealth.Counts.Failing, 2);
    EXPECT_EQ(CountTagsInState(LinkState::Dead), 0);

    LinkAnswer answered;
    answered.Id = 1;
    answered.Hops.push_back(LinkHop{200, {}});
    unresolved.Id = 2;
    // The good answer also turns the earlier verdict on nowhere.invalid from Failing to Dead. With
    // Lost that makes 2 + 1 = 3 dead, Failing falls from 2 to 0, and the 3 dead and 1 good tags
    // make 4 checked.
    TakeLinkAnswers({answered, unresolved});
    EXPECT_EQ(VerdictOfTag(0)->State, LinkState::Dead);
    EXPECT_EQ(VerdictOfTag(3)->State, LinkState::Dead);
    EXPECT_EQ(VerdictOfTag(1)->State, LinkState::Ok);
    EXPECT_EQ(LinkHealth.Counts.Dead, 3);
    EXPECT_EQ(LinkHealth.Counts.Failing, 0);
    EXPECT_EQ(LinkHealth.Counts.Checked, 4);
}

TEST(LinkHealthTextTest, CountsAreGroupedByThousands)
{
    // 999 and 1000 stand on either side of the first separator; 1234567 needs two.
    const std::vector<std::pair<LONG, std::string>> cases = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {32767, "32,767"}, {1234567, "1,234,567"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(GroupedNumber(number), text);
    // The counts are set by position: 32767 tags, 1234 checked, 12 dead and 3 moved, as the
    // expected text shows.
    LinkHealth.Counts = {32767, 1234, 12, 3, 0, 0};
    EXPECT_EQ(LinkProgressText(), "Checking links: 1,234 of 32,767 \u2014 12 dead, 3 moved; Esc stops");
    // LinkHealth is shared by the whole program, so the made-up counts must not stay behind for
    // another test.
    LinkHealth = {};
}

}  // namespace
