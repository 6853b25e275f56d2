// Find Duplicates and Delete Duplicates in the running program: which tags
// are later duplicates, how the marks follow moves, edits, deletions and a
// load, the question Delete Duplicates asks, and its one step for Undo.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/tag_history.h"
#include "document/tag_store.h"
#include "editing/duplicates.h"
#include "settings/settings.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;
using Marks = std::vector<bool>;

// Drives Find Duplicates and Delete Duplicates through the program's own commands and checks what
// they leave in the tag lists, the marks, the message line, the menu and the steps for Undo.
// StartWith loads the tags and selects one, a test sends commands, and Marked and StoredTags read
// the state back as plain values to compare. A test that expects the question queues its answer
// first, because the command asks and acts within one call. A test of the marks runs Find
// Duplicates first, since nothing is marked before it.
class DuplicatesTest : public ProgramTest {
protected:
    void StartWith(const Tags& tags, SHORT selected = 0)
    {
        StartOn(tags);
        // A failed ASSERT leaves only this helper, not the test that called it: the failure is
        // recorded, but the test's next lines still run, without the selection made below.
        ASSERT_EQ(TagStore.TagCount, static_cast<SHORT>(tags.size()));
        Select(selected);
        // Cleared last, so that a test counts only the questions its own commands ask.
        seam_->asked.clear();
    }

    static void Select(SHORT index)
    {
        WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(index), MPFROMLONG(TRUE));
    }

    // The result has one entry per stored tag, so comparing it checks the number of tags too: once
    // one of four tags is deleted, three marks are expected.
    static Marks Marked()
    {
        Marks marks;
        for (SHORT i = 0; i < TagStore.TagCount; ++i)
            marks.push_back(IsLaterDuplicate(i));
        return marks;
    }

    Tags StoredTags() const
    {
        Tags tags;
        const std::vector<std::string> titles = Titles();
        const std::vector<std::string> urls = Urls();
        // Stops at the end of the shorter list, so neither index can run past its vector.
        for (std::size_t i = 0; i < titles.size() && i < urls.size(); ++i)
            tags.emplace_back(titles[i], urls[i]);
        return tags;
    }

    static std::string MenuText(USHORT item)
    {
        std::string text;
        // The text comes back through the pointer in mp2. A local string will do, because
        // WinSendMsg returns only after the message has been handled.
        WinSendMsg(ShellState.MenuBarWindow, MM_QUERYITEMTEXT, MPFROM2SHORT(item, TRUE), MPFROMP(&text));
        return text;
    }
};

struct FindCase {
    const char* name;
    Tags tags;
    // One entry per tag, in the order of the tags. The first tag of a group is expected as false,
    // like a tag without duplicates.
    Marks marks;
    const char* message;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// FindCase. A failure then names the case instead of dumping the struct's bytes.
void PrintTo(const FindCase& c, std::ostream* os)
{
    *os << c.name;
}

class FindDuplicatesTest : public DuplicatesTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindDuplicatesTest, MarksTheLaterDuplicatesAndSaysHowMany)
{
    const FindCase& c = GetParam();
    StartWith(c.tags);
    EXPECT_EQ(Marked(), Marks(c.tags.size(), false)) << "nothing is marked before Find Duplicates";

    Command(cmd::FindDuplicates);

    EXPECT_TRUE(Duplicates.Shown);
    EXPECT_EQ(Marked(), c.marks);
    EXPECT_EQ(Text(ChildWindows.MessageLine), c.message);
    EXPECT_TRUE(seam_->asked.empty());
    EXPECT_EQ(StoredTags(), c.tags) << "finding changes no tag";
    EXPECT_FALSE(CanUndoTagStep());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, FindDuplicatesTest,
    ::testing::Values(
        FindCase{"None",
                 {{"A", "http://a.example/"}, {"A again", "https://a.example/"}, {"B", "http://a.example/B"}},
                 {false, false, false},
                 "No duplicate links"},
        FindCase{"One",
                 {{"A", "http://a.example/x"}, {"B", "http://b.example/"}, {"A again", "HTTP://A.Example:80/%78"}},
                 {false, false, true},
                 "1 duplicate link found"},
        FindCase{"Several",
                 {{"A", "http://a.example"},
                  {"Mail", "mailto:me@example.org"},
                  {"A", "http://a.example/"},
                  {"Mail", "mailto:me@example.org"},
                  {"Mail, other case", "mailto:ME@example.org"},
                  {"A", "http://A.EXAMPLE:80"}},
                 {false, false, true, true, false, true},
                 "3 duplicate links found"},
        FindCase{"NoTags", {}, {}, "No duplicate links"}));

TEST_F(DuplicatesTest, QueriesNameTheFirstOfEachGroupAndGoRound)
{
    // Two groups and a single tag: 0 and 2 share address a, 1 and 4 share b as the host's case
    // does not count, and 3 stands alone.
    StartWith({{"A", "http://a/"}, {"B", "http://b/"}, {"A2", "http://a/"}, {"C", "http://c/"}, {"B2", "http://B/"}});
    Command(cmd::FindDuplicates);

    EXPECT_EQ(CountLaterDuplicates(), 2);
    EXPECT_EQ(FirstOfDuplicates(2), 0);
    EXPECT_EQ(FirstOfDuplicates(4), 1);
    EXPECT_EQ(FirstOfDuplicates(0), LIT_NONE) << "the first of a group is no duplicate";
    EXPECT_EQ(FirstOfDuplicates(3), LIT_NONE);
    // LIT_NONE as the start means from the top. With a real index the search begins behind it, so
    // 2 leads to 4 and not to itself.
    EXPECT_EQ(NextLaterDuplicate(LIT_NONE), 2);
    EXPECT_EQ(NextLaterDuplicate(0), 2);
    EXPECT_EQ(NextLaterDuplicate(2), 4);
    EXPECT_EQ(NextLaterDuplicate(4), 2) << "past the last tag the search goes on from the top";
}

TEST_F(DuplicatesTest, MarksFollowMovesEditsDeletionsAndUndo)
{
    StartWith({{"A", "http://a/"}, {"B", "http://b/"}, {"A2", "HTTP://a/"}, {"C", "http://c/"}});
    // With the confirmation off, Delete Tag below needs no queued answer.
    Settings.Confirm_Delete = 0;
    Command(cmd::FindDuplicates);
    ASSERT_EQ(Marked(), (Marks{false, false, true, false}));

    // The later one moved to the top is the first of its group now.
    Select(2);
    Command(cmd::MoveToTop);
    EXPECT_EQ(Marked(), (Marks{false, true, false, false}));

    // A URL edited into another's address.
    BeginTagStep(StepKind::EditTag);
    ChangeTagUrl(3, "http://b:80");
    EndTagStep();
    EXPECT_EQ(Marked(), (Marks{false, true, false, true}));

    // The first of a group deleted: the next one is the first.
    Select(0);
    Command(cmd::DeleteTag);
    EXPECT_EQ(Marked(), (Marks{false, false, true}));

    // The first Undo brings back the deleted tag, the second the old URL of C. The move is not
    // undone, so A2 is still on top and A, at index 1, is the one later duplicate.
    Command(cmd::Undo);
    Command(cmd::Undo);
    EXPECT_EQ(Marked(), (Marks{false, true, false, false}));
    EXPECT_EQ(CountLaterDuplicates(), 1);
}

TEST_F(DuplicatesTest, LoadingTheFileAgainTakesTheMarksAway)
{
    StartWith({{"A", "http://a/"}, {"A2", "http://a/"}});
    Command(cmd::FindDuplicates);
    ASSERT_EQ(Marked(), (Marks{false, true}));

    Command(cmd::Reload);

    EXPECT_FALSE(Duplicates.Shown);
    EXPECT_EQ(Marked(), (Marks{false, false}));
    EXPECT_EQ(CountLaterDuplicates(), 1) << "the tags still have their duplicate, only unmarked";
}

// Three addresses in six tags: T0, T2 and T5 are a (%61 is the letter a), T1 and T4 are b, and T3
// is c alone. The later ones, at 2, 4 and 5, are the three to go, which leaves kKept.
const Tags kSix = {{"T0", "http://a/"},  {"T1", "http://b/"},  {"T2", "http://a:80/"},
                   {"T3", "http://c/"},  {"T4", "HTTP://B/"},  {"T5", "http://%61/"}};
const Tags kKept = {{"T0", "http://a/"}, {"T1", "http://b/"}, {"T3", "http://c/"}};

TEST_F(DuplicatesTest, DeleteAsksWithTheCountAndNoKeepsEverything)
{
    StartWith(kSix, 4);
    seam_->messageBoxAnswers.push_back(MBID_NO);

    Command(cmd::DeleteDuplicates);

    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].kind, AskedQuestion::Kind::MessageBox);
    EXPECT_EQ(seam_->asked[0].text, "   Delete 3 duplicate links ?\n   The first Tag with each address stays.");
    EXPECT_EQ(seam_->asked[0].caption, "Program - Notification");
    EXPECT_EQ(seam_->asked[0].style, MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE);
    EXPECT_EQ(StoredTags(), kSix);
    EXPECT_EQ(TitleSelection(), 4);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
    EXPECT_FALSE(CanUndoTagStep());
}

TEST_F(DuplicatesTest, DeleteKeepsTheFirstOfEachAddressAsOneStepForUndoAndRedo)
{
    StartWith(kSix, 4);
    seam_->messageBoxAnswers.push_back(MBID_YES);

    Command(cmd::DeleteDuplicates);

    EXPECT_EQ(StoredTags(), kKept);
    // The selected tag went: the first of its group is shown.
    EXPECT_EQ(TitleSelection(), 1);
    EXPECT_EQ(UrlSelection(), 1);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "T1");
    // The counter starts at one, so index 1 of three tags reads 2/3.
    EXPECT_EQ(Text(ChildWindows.TagCounterField), "Tag 2/3");
    EXPECT_EQ(Text(ChildWindows.MessageLine), "3 duplicate links deleted");
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
    EXPECT_EQ(MenuText(cmd::Undo), "Und~o Delete Duplicates\tCtrl+Z");

    Command(cmd::Undo);
    EXPECT_EQ(StoredTags(), kSix) << "every tag is back, in its place, with its bytes";
    EXPECT_EQ(TitleSelection(), 4);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
    // A single Undo brought back all three tags and nothing is left to undo, which shows that the
    // deletions were one step.
    EXPECT_FALSE(CanUndoTagStep());

    Command(cmd::Redo);
    EXPECT_EQ(StoredTags(), kKept);
    EXPECT_EQ(TitleSelection(), 1);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
}

// With few duplicates among many tags, the tags go one by one rather than
// by a refill of the lists; Undo and Redo are as exact.
TEST_F(DuplicatesTest, DeleteOfAFewAmongManyIsOneStepToo)
{
    Tags many;
    for (int i = 0; i < 20; ++i)
        many.emplace_back("T" + std::to_string(i), "http://t" + std::to_string(i) + "/");
    Tags withDuplicate = many;
    // The copy of T3 goes in at index 15, so the tags from T15 on move down by one and index 18
    // holds T17. After the deletion T17 is at 17 again.
    withDuplicate.insert(withDuplicate.begin() + 15, {"Again", "http://T3:80/"});
    StartWith(withDuplicate, 18);
    seam_->messageBoxAnswers.push_back(MBID_YES);

    Command(cmd::DeleteDuplicates);
    // at() throws if no question was asked, which fails the test instead of reading past the end.
    EXPECT_EQ(seam_->asked.at(0).text, "   Delete 1 duplicate link ?\n   The first Tag with each address stays.");
    EXPECT_EQ(StoredTags(), many);
    EXPECT_EQ(TitleSelection(), 17) << "the selected tag stays selected, one place up";
    EXPECT_EQ(Text(ChildWindows.MessageLine), "1 duplicate link deleted");

    Command(cmd::Undo);
    EXPECT_EQ(StoredTags(), withDuplicate);
    EXPECT_EQ(TitleSelection(), 18);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");

    Command(cmd::Redo);
    EXPECT_EQ(StoredTags(), many);
}

TEST_F(DuplicatesTest, DeleteKeepsASelectedTagThatStaysWhereItMoved)
{
    StartWith(kSix, 3);
    seam_->messageBoxAnswers.push_back(MBID_YES);

    Command(cmd::DeleteDuplicates);

    EXPECT_EQ(StoredTags(), kKept);
    // Of the deleted tags only T2 stood above T3, so T3 moves from 3 to 2. Those at 4 and 5 stood
    // below it and do not count.
    EXPECT_EQ(TitleSelection(), 2);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "T3");
    EXPECT_EQ(Text(ChildWindows.UrlEntry), "http://c/");
    EXPECT_EQ(Text(ChildWindows.TagCounterField), "Tag 3/3");
}

TEST_F(DuplicatesTest, DeleteWithoutDuplicatesSaysSoAndAsksNothing)
{
    StartWith(kKept);

    // No answer is queued, as the command has to end before it asks.
    Command(cmd::DeleteDuplicates);

    EXPECT_TRUE(seam_->asked.empty());
    EXPECT_EQ(Text(ChildWindows.MessageLine), "No duplicate links");
    EXPECT_EQ(StoredTags(), kKept);
    EXPECT_FALSE(CanUndoTagStep());
}

}  // namespace
