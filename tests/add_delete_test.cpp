// Adding an empty tag in front of the selected one and deleting the selected
// tag: where the tag goes, what is selected and shown afterwards, the
// question, and the ends of the store (empty, last tag, full).
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "document/tag_store.h"
#include "editing/keyboard.h"
#include "platform/test_access.h"
#include "resources/find.h"
#include "settings/settings.h"
#include "tests/support/long_texts.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/fly_over.h"

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;
using Strings = std::vector<std::string>;

// Drives the Add and Delete commands on small known stores and checks that both lists, the entry
// fields, the tag counter, the change indicator and the keyboard focus agree afterwards. A test
// starts the program on its tags, selects a row through the title list, queues an answer for the
// message box if a question may come, and then sends the command. Tests that run through a table
// start the program anew in each round and must stop it and reset its state before the next. The
// later tests cover a store with no tags, one with nothing selected and one that is full.
const Tags kFive = {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}, {"E", "e"}};

class AddDeleteTest : public ProgramTest {
protected:
    void StartWith(const Tags& tags)
    {
        StartOn(tags);
    }

    // Sends the message to the title list only; that the URL list and CurrentTag follow is left to
    // the program and checked by ExpectSelected.
    static void Select(SHORT index)
    {
        WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(index), MPFROMLONG(TRUE));
    }

    // The selection is held in three places, one in each list and one in TagStore, and they must
    // agree. It does not fit the state after the last tag was deleted, where the lists have no
    // selection but CurrentTag still holds a number.
    void ExpectSelected(SHORT index)
    {
        EXPECT_EQ(TitleSelection(), index);
        EXPECT_EQ(UrlSelection(), index);
        EXPECT_EQ(TagStore.CurrentTag, index);
    }

    std::string Counter() const { return Text(ChildWindows.TagCounterField); }
    std::string Indicator() const { return Text(ChildWindows.ChangeStateField); }
};

TEST_F(AddDeleteTest, AddPutsAnEmptyTagInFrontOfTheSelectedOne)
{
    const struct {
        SHORT selected;
        Strings titles;
        Strings urls;
    } cases[] = {
        {2, {"A", "B", "", "C", "D", "E"}, {"a", "b", "", "c", "d", "e"}},
        {0, {"", "A", "B", "C", "D", "E"}, {"", "a", "b", "c", "d", "e"}},
        {4, {"A", "B", "C", "D", "", "E"}, {"a", "b", "c", "d", "", "e"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        StartWith(kFive);
        Select(c.selected);
        // The keyboard is put somewhere other than the title entry, so that finding it there
        // afterwards shows that Add moved it.
        WinSetFocus(HWND_DESKTOP, TagStore.UrlList);
        Command(cmd::AddTag);
        EXPECT_EQ(Titles(), c.titles);
        EXPECT_EQ(Urls(), c.urls);
        // The new tag takes the row of the selected one and stays selected: with row 2 selected,
        // the empty tag is in row 2 and C moves to row 3.
        ExpectSelected(c.selected);
        EXPECT_EQ(TagStore.TagCount, 6);
        EXPECT_EQ(Text(ChildWindows.TitleEntry), "");
        EXPECT_EQ(Text(ChildWindows.UrlEntry), "");
        // Rows count from 0 and the counter from 1, so row 2 of six tags reads "Tag 3/6".
        EXPECT_EQ(Counter(), "Tag " + std::to_string(c.selected + 1) + "/6");
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), ChildWindows.TitleEntry);
        EXPECT_EQ(Indicator(), "Changed");
        Stop();
        ResetProgramState();
    }
}

TEST_F(AddDeleteTest, DeleteAsksForATagWithTextUnlessTurnedOff)
{
    // A title or a URL alone is enough to bring the question. The last row shows that
    // Confirm_Delete is not a plain yes or no: 2 does not ask, just as 0 does not.
    const struct {
        const char* title;
        const char* url;
        LONG confirmDelete;
        bool asked;
    } cases[] = {
        {"T", "u", 1, true}, {"T", "", 1, true}, {"", "u", 1, true},
        {"", "", 1, false},  {"T", "u", 0, false}, {"T", "u", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.title << "\" \"" << c.url << "\" Confirm_Delete "
                                        << c.confirmDelete);
        StartWith({{"A", "a"}, {c.title, c.url}, {"C", "c"}});
        Settings.Confirm_Delete = c.confirmDelete;
        Select(1);
        seam_->messageBoxAnswers = {MBID_YES};
        seam_->asked.clear();
        Command(cmd::DeleteTag);
        // An assertion, because the checks below read asked[0].
        ASSERT_EQ(seam_->asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(seam_->asked[0].text, "   Delete selected Tag ?");
            EXPECT_EQ(seam_->asked[0].caption, "Program - Notification");
            EXPECT_EQ(seam_->asked[0].style, MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE);
        }
        // The tag that followed takes the place and is shown.
        EXPECT_EQ(Titles(), (Strings{"A", "C"}));
        EXPECT_EQ(Urls(), (Strings{"a", "c"}));
        // The selection stays at row 1, now held by C, which was in row 2.
        ExpectSelected(1);
        EXPECT_EQ(Text(ChildWindows.TitleEntry), "C");
        EXPECT_EQ(Text(ChildWindows.UrlEntry), "c");
        EXPECT_EQ(TagStore.TagCount, 2);
        EXPECT_EQ(Counter(), "Tag 2/2");
        EXPECT_EQ(Indicator(), "Changed");
        // The key that answered acts in the question only: the main window
        // keeps no latch to swallow the next Enter or Esc.
        EXPECT_EQ(Keyboard.SwallowNextKey, 0);
        Stop();
        ResetProgramState();
    }
}

TEST_F(AddDeleteTest, TheTagShownAfterADeleteIsShownWhole)
{
    for (const LongText& text : LongTexts()) {
        SCOPED_TRACE(text.name);
        const std::string url = "http://u/" + text.bytes;
        StartWith({{"A", "a"}, {text.bytes, url}, {"C", "c"}});
        // With the question off no answer has to be queued.
        Settings.Confirm_Delete = 0;
        // Deleting row 0 moves the long tag up from row 1, so its text reaches the entry fields
        // through the delete and not through a selection made by the test.
        Select(0);
        Command(cmd::DeleteTag);
        EXPECT_EQ(Titles(), (Strings{text.bytes, "C"}));
        EXPECT_EQ(Urls(), (Strings{url, "c"}));
        ExpectSelected(0);
        // Compares all bytes, so a title cut short on its way from the list to the entry field
        // fails here.
        EXPECT_EQ(Text(ChildWindows.TitleEntry), text.bytes);
        EXPECT_EQ(Text(ChildWindows.UrlEntry), url);
        Stop();
        ResetProgramState();
    }
}

TEST_F(AddDeleteTest, AnswerOtherThanYesKeepsEverything)
{
    StartWith(kFive);
    Select(3);
    // Both answers run on the same started program, as neither may change anything. MBID_ERROR is
    // what a message box returns when it could not be shown, and it must not count as consent.
    for (const ULONG answer : {ULONG{MBID_NO}, ULONG{MBID_ERROR}}) {
        seam_->messageBoxAnswers = {answer};
        Command(cmd::DeleteTag);
        EXPECT_EQ(Titles(), (Strings{"A", "B", "C", "D", "E"}));
        ExpectSelected(3);
        EXPECT_EQ(TagStore.TagCount, 5);
        EXPECT_EQ(Indicator(), "No Changes");
        EXPECT_EQ(Keyboard.SwallowNextKey, 0);
    }
    // The questions of both rounds add up, since nothing is cleared in between; this shows that
    // each Delete really asked.
    EXPECT_EQ(seam_->asked.size(), 2u);
}

TEST_F(AddDeleteTest, DeletingTheLastTagLeavesNoSelectionThenAddAppends)
{
    StartWith({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    Select(2);
    seam_->messageBoxAnswers = {MBID_YES};
    Command(cmd::DeleteTag);
    EXPECT_EQ(Titles(), (Strings{"A", "B"}));
    EXPECT_EQ(TitleSelection(), LIT_NONE);
    EXPECT_EQ(UrlSelection(), LIT_NONE);
    // CurrentTag keeps the row of the deleted tag, 2, which now equals TagCount and lies one past
    // the last row, while both lists report no selection.
    EXPECT_EQ(TagStore.CurrentTag, 2);
    EXPECT_EQ(TagStore.TagCount, 2);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "");
    EXPECT_EQ(Text(ChildWindows.UrlEntry), "");
    // The counter shows CurrentTag plus one even here, hence 3 of 2.
    EXPECT_EQ(Counter(), "Tag 3/2");

    // Nothing is selected: a further Delete neither asks nor removes.
    seam_->asked.clear();
    // Set to 0 so that the 10 found afterwards must come from this command: it was carried out,
    // although it had nothing to delete.
    FlyOver.FlyOverCountdown = 0;
    Command(cmd::DeleteTag);
    EXPECT_EQ(FlyOver.FlyOverCountdown, 10);
    EXPECT_TRUE(seam_->asked.empty());
    EXPECT_EQ(Titles(), (Strings{"A", "B"}));
    EXPECT_EQ(TagStore.TagCount, 2);

    // With nothing selected there is no tag to go in front of, so the new one goes to the end, row
    // 2.
    Command(cmd::AddTag);
    EXPECT_EQ(Titles(), (Strings{"A", "B", ""}));
    EXPECT_EQ(Urls(), (Strings{"a", "b", ""}));
    ExpectSelected(2);
    EXPECT_EQ(TagStore.TagCount, 3);
    EXPECT_EQ(Counter(), "Tag 3/3");
}

TEST_F(AddDeleteTest, TheOnlyTagDeletedAddedAndRemovedAgain)
{
    StartWith({{"Only", "o"}});
    seam_->messageBoxAnswers = {MBID_YES};
    Command(cmd::DeleteTag);
    EXPECT_TRUE(Titles().empty());
    EXPECT_TRUE(Urls().empty());
    EXPECT_EQ(TagStore.TagCount, 0);
    EXPECT_EQ(TitleSelection(), LIT_NONE);
    // The same pattern as "Tag 3/2" above, with row 0 and no tags left.
    EXPECT_EQ(Counter(), "Tag 1/0");
    EXPECT_EQ(Indicator(), "Changed");

    // A Delete on an empty store must leave the count at 0 and not take it below.
    Command(cmd::DeleteTag);
    EXPECT_EQ(TagStore.TagCount, 0);

    Command(cmd::AddTag);
    EXPECT_EQ(Titles(), (Strings{""}));
    ExpectSelected(0);
    EXPECT_EQ(Counter(), "Tag 1/1");
    // An empty tag goes without a question.
    seam_->asked.clear();
    Command(cmd::DeleteTag);
    EXPECT_TRUE(seam_->asked.empty());
    EXPECT_TRUE(Titles().empty());
    // Still "Changed" although the added tag is gone again, because the tag the program started
    // with is missing too.
    EXPECT_EQ(Indicator(), "Changed");
}

TEST_F(AddDeleteTest, OnAStoreWithoutTagsAddAndEscapeLeaveNoChange)
{
    StartWith({});
    ASSERT_EQ(TagStore.TagCount, 0);
    ASSERT_EQ(TagStore.CurrentTag, 0);
    Command(cmd::AddTag);
    EXPECT_EQ(Titles(), (Strings{""}));
    ExpectSelected(0);
    EXPECT_EQ(Indicator(), "Changed");
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), ChildWindows.TitleEntry);
    // Esc in the title entry takes back the empty tag that Add put in. The store is then as it was
    // at the start, so the indicator returns to "No Changes", unlike after the deletes in the test
    // above.
    PressAndRelease(VK_ESC);
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(TagStore.TagCount, 0);
    EXPECT_EQ(Indicator(), "No Changes");
}

// Commands that find no selected tag leave none current; Add adds all the
// same: on an empty list the first tag, otherwise one at the end, as after
// the last tag was deleted.
TEST_F(AddDeleteTest, AddAddsAfterACommandThatFoundNoSelectedTag)
{
    const struct {
        const char* name;
        bool empty;
        USHORT command;
    } cases[] = {
        {"PromoteOnAnEmptyList", true, cmd::Promote},
        {"DemoteOnAnEmptyList", true, cmd::Demote},
        {"FindOnAnEmptyList", true, cmd::Find},
        {"PromoteWithNothingSelected", false, cmd::Promote},
        {"FindWithNothingSelected", false, cmd::Find},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The titles expected before the Add: none for an empty list, otherwise A and B.
        Strings titles;
        if (c.empty) {
            StartWith({});
        } else {
            // The last tag deleted: nothing is selected.
            StartWith({{"A", "a"}, {"B", "b"}, {"C", "c"}});
            Settings.Confirm_Delete = 0;
            Select(2);
            Command(cmd::DeleteTag);
            ASSERT_EQ(TitleSelection(), LIT_NONE);
            titles = {"A", "B"};
        }
        // Serves the find dialog with a text that occurs in none of the tags, so the search finds
        // nothing. It is queued in each round, also for Promote and Demote, and cleared after the
        // command so that it cannot answer a later dialog.
        seam_->dialogHandlers.push_back([](HWND dialog) {
            WinSetWindowText(WinWindowFromID(dialog, DID_FIND_TEXT), "nowhere");
            WinSendMsg(WinWindowFromID(dialog, DID_FIND_BUTTON), BM_CLICK, MPFROMLONG(TRUE), 0);
        });
        Command(c.command);
        seam_->dialogHandlers.clear();
        // Makes sure the round tests what it is meant to: CurrentTag is now LIT_NONE, not the row
        // past the end that a delete leaves behind.
        ASSERT_EQ(TagStore.CurrentTag, LIT_NONE);

        Command(cmd::AddTag);
        // Taken before the empty title is appended, so it is the row of the new tag: 0 on an empty
        // list, 2 behind A and B.
        const auto added = static_cast<SHORT>(titles.size());
        titles.push_back("");
        EXPECT_EQ(Titles(), titles);
        EXPECT_EQ(Urls().size(), titles.size());
        ExpectSelected(added);
        EXPECT_EQ(TagStore.TagCount, added + 1);
        EXPECT_EQ(Counter(), "Tag " + std::to_string(added + 1) + "/" + std::to_string(added + 1));
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), ChildWindows.TitleEntry);
        EXPECT_EQ(Indicator(), "Changed");
        Stop();
        ResetProgramState();
    }
}

TEST_F(AddDeleteTest, AddDoesNothingOnAFullStore)
{
    Tags tags;
    // Each title carries its own row number, so a shifted row would show; the URLs can all be the
    // same.
    for (int i = 0; i < kMaxTags; ++i)
        tags.emplace_back("t" + std::to_string(i), "u");
    StartWith(tags);
    ASSERT_EQ(TagStore.TagCount, kMaxTags);
    Select(5);
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    Command(cmd::AddTag);
    EXPECT_EQ(TagStore.TagCount, kMaxTags);
    // The lists are asked for their own counts, because TagCount alone would not show a row added
    // to just one of them.
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(TagStore.TitleList, LM_QUERYITEMCOUNT, 0, 0)), kMaxTags);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(TagStore.UrlList, LM_QUERYITEMCOUNT, 0, 0)), kMaxTags);
    ExpectSelected(5);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "t5");
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), TagStore.TitleList);
    EXPECT_EQ(Indicator(), "No Changes");

    // The store itself takes no further tag, wherever it is put: the lists
    // and the count stay as they are.
    for (const SHORT where : {SHORT{0}, LIT_END, LIT_SORTASCENDING}) {
        // A refused insert returns a negative number instead of a row. The front, the end and the
        // sorted place are tried, since each names the position in a different way.
        EXPECT_LT(InsertTagAt(where, "x", "y"), 0);
        EXPECT_EQ(TagStore.TagCount, kMaxTags);
        EXPECT_EQ(SHORT1FROMMR(WinSendMsg(TagStore.UrlList, LM_QUERYITEMCOUNT, 0, 0)), kMaxTags);
    }
    // Nothing is read back from AppendTag here; the counts and the first title show that it added
    // no row.
    AppendTag("x", "y");
    EXPECT_EQ(TagStore.TagCount, kMaxTags);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(TagStore.UrlList, LM_QUERYITEMCOUNT, 0, 0)), kMaxTags);
    EXPECT_EQ(Titles()[0], "t0");

    // One tag fewer, and Add fills the store again.
    seam_->messageBoxAnswers = {MBID_YES};
    Command(cmd::DeleteTag);
    Command(cmd::AddTag);
    EXPECT_EQ(TagStore.TagCount, kMaxTags);
    // The delete removed t5 from row 5 and t6 moved up to it; Add then put the empty tag in front
    // of t6, so row 5 is empty.
    EXPECT_EQ(Titles()[5], "");
}

// Insert and Delete in a list press the Add and Delete buttons, once a press.
TEST_F(AddDeleteTest, InsertAndDeleteKeysInAListActOncePerPress)
{
    StartWith(kFive);
    // Key clicks go to the Qt widget behind the list and not to its window handle, so the key
    // takes the way a real key press takes.
    QWidget* view = platform::WidgetOfWindow(TagStore.TitleList);
    ASSERT_NE(view, nullptr);
    Select(1);
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    seam_->messageBoxAnswers = {MBID_YES};
    QTest::keyClick(view, Qt::Key_Delete);
    Pump();
    // A click is a press and a release; a second question would mean that the release had acted as
    // well.
    EXPECT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(Titles(), (Strings{"A", "C", "D", "E"}));

    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    QTest::keyClick(view, Qt::Key_Insert);
    Pump();
    // After the delete, C is selected in row 1, so the empty tag goes in front of it.
    EXPECT_EQ(Titles(), (Strings{"A", "", "C", "D", "E"}));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), ChildWindows.TitleEntry);
}

}  // namespace
