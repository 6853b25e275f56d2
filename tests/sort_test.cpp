// Sorting by title either way and Undo Sort: the order, each URL staying
// with its title, the backup Undo Sort rebuilds from, and the enabled state
// of the Undo Sort item.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/tag_store.h"
#include "editing/sort.h"
#include "platform/test_access.h"
#include "tests/support/list_rows.h"
#include "tests/support/long_texts.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/fly_over.h"
#include "ui/shell_state.h"

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

// The URLs sort the other way round from the titles, so an order taken from
// the URLs would show.
const Tags kBca = {{"B", "y"}, {"C", "x"}, {"A", "z"}};

class SortTest : public ProgramTest {
protected:
    void StartWith(const Tags& tags)
    {
        StartOn(tags);
    }

    Tags Store() const
    {
        const std::vector<std::string> titles = Titles();
        const std::vector<std::string> urls = Urls();
        EXPECT_EQ(titles.size(), urls.size());
        EXPECT_EQ(static_cast<SHORT>(titles.size()), TagStore.TagCount);
        Tags tags;
        for (std::size_t i = 0; i < titles.size() && i < urls.size(); ++i)
            tags.emplace_back(titles[i], urls[i]);
        return tags;
    }

    static bool UndoSortDisabled()
    {
        return WinSendMsg(ShellState.MenuBarWindow, MM_QUERYITEMATTR, MPFROM2SHORT(cmd::UndoSort, TRUE),
                          MPFROMSHORT(MIA_DISABLED)) != 0;
    }

    // The first tag is selected in both lists and shown.
    void ExpectFirstSelected()
    {
        ASSERT_GT(TagStore.TagCount, 0);
        EXPECT_EQ(TitleSelection(), 0);
        EXPECT_EQ(UrlSelection(), 0);
        EXPECT_EQ(TagStore.CurrentTag, 0);
        EXPECT_EQ(Text(ChildWindows.TitleEntry), Titles()[0]);
        EXPECT_EQ(Text(ChildWindows.UrlEntry), Urls()[0]);
        EXPECT_EQ(Text(ChildWindows.TagCounterField), "Tag 1/" + std::to_string(TagStore.TagCount));
    }

    std::string Indicator() const { return Text(ChildWindows.ChangeStateField); }

    // Puts a text into the focused title entry as typing would, then sends
    // a key (none for 0).
    void TypeIntoTitleEntry(const char* text, USHORT key)
    {
        WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
        WinSetWindowText(ChildWindows.TitleEntry, text);
        if (key != 0)
            PressAndRelease(key);
    }
};

TEST_F(SortTest, SortEitherWayAndUndoKeepEachUrlWithItsTitle)
{
    const struct {
        USHORT command;
        Tags sorted;
    } cases[] = {
        {cmd::SortAscending, {{"A", "z"}, {"B", "y"}, {"C", "x"}}},
        {cmd::SortDescending, {{"C", "x"}, {"B", "y"}, {"A", "z"}}},
    };
    StartWith(kBca);
    EXPECT_TRUE(UndoSortDisabled()) << "nothing to undo after start-up";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
        FlyOver.FlyOverCountdown = 0;
        Command(c.command);
        EXPECT_EQ(FlyOver.FlyOverCountdown, 10);
        EXPECT_EQ(Store(), c.sorted);
        ExpectFirstSelected();
        EXPECT_EQ(Indicator(), "Changed");
        EXPECT_FALSE(UndoSortDisabled());

        Command(cmd::UndoSort);
        EXPECT_EQ(Store(), kBca);
        ExpectFirstSelected();
        EXPECT_EQ(Indicator(), "No Changes");
        EXPECT_TRUE(UndoSortDisabled());

        // A disabled Undo Sort still takes down the fly-over, and nothing else.
        FlyOver.FlyOverCountdown = 0;
        Command(cmd::UndoSort);
        EXPECT_EQ(FlyOver.FlyOverCountdown, 10);
        EXPECT_EQ(Store(), kBca);
    }
}

TEST_F(SortTest, TitlesSortWithoutCaseAndByNumberEqualOnesKeepTheirOrder)
{
    const Tags tags = {{"item 10", "1"}, {"beta", "2"}, {"Item 2", "3"}, {"Beta", "4"}, {"item 1", "5"}, {"BETA", "6"}};
    StartWith(tags);
    Command(cmd::SortAscending);
    EXPECT_EQ(Store(),
              (Tags{{"beta", "2"}, {"Beta", "4"}, {"BETA", "6"}, {"item 1", "5"}, {"Item 2", "3"}, {"item 10", "1"}}));
    Command(cmd::SortDescending);
    EXPECT_EQ(Store(),
              (Tags{{"item 10", "1"}, {"Item 2", "3"}, {"item 1", "5"}, {"beta", "2"}, {"Beta", "4"}, {"BETA", "6"}}));
    // The second sort took its own backup: undo gives the ascending order.
    Command(cmd::UndoSort);
    EXPECT_EQ(Store(),
              (Tags{{"beta", "2"}, {"Beta", "4"}, {"BETA", "6"}, {"item 1", "5"}, {"Item 2", "3"}, {"item 10", "1"}}));
}

TEST_F(SortTest, AnEmptyStoreSortsAndUndoesToNothing)
{
    StartWith({});
    WinSetWindowText(ChildWindows.TagCounterField, "as it was");
    Command(cmd::SortAscending);
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(TitleSelection(), LIT_NONE);
    EXPECT_EQ(Text(ChildWindows.TagCounterField), "as it was");
    EXPECT_EQ(Indicator(), "No Changes");
    EXPECT_FALSE(UndoSortDisabled());
    Command(cmd::UndoSort);
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(TagStore.TagCount, 0);
    EXPECT_TRUE(UndoSortDisabled());
}

TEST_F(SortTest, OneTagStaysSelectedWithoutChange)
{
    StartWith({{"Only", "o"}});
    for (const USHORT command : {cmd::SortAscending, cmd::SortDescending, cmd::UndoSort}) {
        Command(command);
        EXPECT_EQ(Store(), (Tags{{"Only", "o"}}));
        ExpectFirstSelected();
        EXPECT_EQ(Indicator(), "No Changes");
    }
}

TEST_F(SortTest, ASecondUndoDoesNothing)
{
    StartWith(kBca);
    Command(cmd::SortAscending);
    Command(cmd::UndoSort);
    // A move after the undo is not undone by another Undo Sort.
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
    Command(cmd::MoveToTop);
    const Tags moved = {{"A", "z"}, {"B", "y"}, {"C", "x"}};
    ASSERT_EQ(Store(), moved);
    Command(cmd::UndoSort);
    EXPECT_EQ(Store(), moved);
    EXPECT_EQ(TitleSelection(), 2);
    EXPECT_TRUE(UndoSortDisabled());
}

// After a sort, whatever changes a tag's texts or the number of tags leaves
// no sort to undo: the backup holds the tags as they were, so rebuilding
// from it would lose the change. Undo Sort then leaves the tags alone.
TEST_F(SortTest, AnEditAfterASortLeavesNoSortToUndo)
{
    const Tags ascending = {{"A", "z"}, {"B", "y"}, {"C", "x"}};
    const struct {
        const char* name;
        std::function<void()> edit;
        Tags edited;
    } cases[] = {
        {"added", [this] { Command(cmd::AddTag); }, {{"", ""}, {"A", "z"}, {"B", "y"}, {"C", "x"}}},
        {"deleted",
         [this] {
             seam_->messageBoxAnswers = {MBID_YES};
             Command(cmd::DeleteTag);
         },
         {{"B", "y"}, {"C", "x"}}},
        {"title changed with Enter", [this] { TypeIntoTitleEntry("Edited", VK_NEWLINE); },
         {{"Edited", "z"}, {"B", "y"}, {"C", "x"}}},
        {"pasted into the URL and Enter",
         [this] {
             QApplication::clipboard()->setText(QStringLiteral("p"));
             WinSetFocus(HWND_DESKTOP, ChildWindows.UrlEntry);
             Command(cmd::Paste);
             PressAndRelease(VK_NEWLINE);
         },
         {{"A", "pz"}, {"B", "y"}, {"C", "x"}}},
        {"emptied and removed with Enter",
         [this] {
             WinSetFocus(HWND_DESKTOP, ChildWindows.UrlEntry);
             WinSetWindowText(ChildWindows.UrlEntry, "");
             TypeIntoTitleEntry("", VK_NEWLINE);
         },
         {{"B", "y"}, {"C", "x"}}},
        {"typed and another tag selected",
         [this] {
             TypeIntoTitleEntry("Typed", 0);
             WinSendMsg(TagStore.UrlList, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
         },
         {{"Typed", "z"}, {"B", "y"}, {"C", "x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(kBca);
        Command(cmd::SortAscending);
        ASSERT_EQ(Store(), ascending);
        ASSERT_FALSE(UndoSortDisabled());
        c.edit();
        ASSERT_EQ(Store(), c.edited);
        EXPECT_TRUE(UndoSortDisabled());
        const std::string indicator = Indicator();
        Command(cmd::UndoSort);
        EXPECT_EQ(Store(), c.edited);
        EXPECT_EQ(Indicator(), indicator);
        // The next sort takes a backup of the tags as they are then.
        Command(cmd::SortDescending);
        Command(cmd::UndoSort);
        EXPECT_EQ(Store(), c.edited);
        Stop();
        ResetProgramState();
    }
}

// Moves only reorder the tags the backup holds: Undo Sort puts back the
// order from before the sort, every text whole.
TEST_F(SortTest, MovesAfterASortKeepUndoSort)
{
    const Tags before = {{"B", "y"}, {"C", "x"}, {"A", "z"}, {"D", "w"}};
    StartWith(before);
    Command(cmd::SortAscending);
    const struct {
        SHORT selected;
        USHORT command;
    } moves[] = {{1, cmd::Promote}, {2, cmd::Demote}, {3, cmd::MoveToTop}, {1, cmd::MoveToBottom}};
    for (const auto& move : moves) {
        WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(move.selected), MPFROMLONG(TRUE));
        Command(move.command);
    }
    ASSERT_EQ(Store(), (Tags{{"C", "x"}, {"A", "z"}, {"D", "w"}, {"B", "y"}}));
    // Enter on texts left as they were changes no tag.
    TypeIntoTitleEntry("A", VK_NEWLINE);
    // And a drag with the mouse, from the first row to the third.
    QAbstractItemView* view = ViewOf(TagStore.TitleList);
    ASSERT_NE(view, nullptr);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, RowCenter(TagStore.TitleList, 0));
    QTest::mouseMove(view->viewport(), RowCenter(TagStore.TitleList, 2));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, RowCenter(TagStore.TitleList, 2));
    Pump();
    ASSERT_EQ(Store(), (Tags{{"A", "z"}, {"D", "w"}, {"C", "x"}, {"B", "y"}}));
    EXPECT_FALSE(UndoSortDisabled());

    Command(cmd::UndoSort);
    EXPECT_EQ(Store(), before);
    ExpectFirstSelected();
    EXPECT_EQ(Indicator(), "No Changes");
    EXPECT_TRUE(UndoSortDisabled());
}

TEST_F(SortTest, AFullStoreSortsAndUndoesWithEveryText)
{
    // Titles already in order keep the test quick; a move then gives Undo
    // Sort an order to put back.
    Tags tags;
    for (int i = 1; i <= kMaxTags; ++i)
        tags.emplace_back("tag " + std::to_string(i), "u" + std::to_string(i));
    StartWith(tags);
    ASSERT_EQ(TagStore.TagCount, kMaxTags);
    Command(cmd::SortAscending);
    EXPECT_EQ(Store(), tags);
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(kMaxTags - 1), MPFROMLONG(TRUE));
    Command(cmd::MoveToTop);
    ASSERT_EQ(Titles().front(), "tag 32767");
    Command(cmd::UndoSort);
    EXPECT_EQ(Store(), tags);
    EXPECT_EQ(Indicator(), "No Changes");
}

TEST_F(SortTest, LongTextsSortAndUndoWhole)
{
    // The numbers in front give the order; the texts behind them are long.
    const std::vector<LongText>& texts = LongTexts();
    const Tags tags = {{"3 " + texts[0].bytes, texts[1].bytes},
                       {"1 " + texts[1].bytes, texts[2].bytes},
                       {"2 " + texts[2].bytes, texts[0].bytes}};
    StartWith(tags);
    Command(cmd::SortAscending);
    EXPECT_EQ(Store(), (Tags{tags[1], tags[2], tags[0]}));
    ExpectFirstSelected();
    EXPECT_EQ(Indicator(), "Changed");
    Command(cmd::UndoSort);
    EXPECT_EQ(Store(), tags);
    ExpectFirstSelected();
    EXPECT_EQ(Indicator(), "No Changes");
}

TEST_F(SortTest, ASortWithoutMemoryForItsBackupChangesNothing)
{
    StartWith(kBca);
    Command(cmd::SortAscending);
    const Tags ascending = {{"A", "z"}, {"B", "y"}, {"C", "x"}};
    DosFailNextAllocation();
    Command(cmd::SortDescending);
    DosFailNextAllocation(false);
    EXPECT_EQ(Store(), ascending);
    // The backup of the first sort is still there to undo.
    EXPECT_FALSE(UndoSortDisabled());
    Command(cmd::UndoSort);
    EXPECT_EQ(Store(), kBca);

    // After an edit the old backup is no sort to undo, and a sort that finds
    // no memory does not make it one again.
    Command(cmd::SortAscending);
    Command(cmd::AddTag);
    const Tags added = {{"", ""}, {"A", "z"}, {"B", "y"}, {"C", "x"}};
    DosFailNextAllocation();
    Command(cmd::SortDescending);
    DosFailNextAllocation(false);
    EXPECT_EQ(Store(), added);
    EXPECT_TRUE(UndoSortDisabled());
    Command(cmd::UndoSort);
    EXPECT_EQ(Store(), added);
}

TEST_F(SortTest, AfterOpenUndoSortIsDisabledAndLeavesTheNewTags)
{
    StartWith(kBca);
    Command(cmd::SortDescending);
    const Tags other = {{"Z", "1"}, {"Y", "2"}};
    const std::string otherPath = WriteFile("other.ini", QuicklistBytes(other));
    seam_->messageBoxAnswers = {MBID_YES};
    seam_->fileAnswers = {{true, otherPath}};
    Command(cmd::Open);
    ASSERT_EQ(Store(), other);
    EXPECT_TRUE(UndoSortDisabled());
    Command(cmd::UndoSort);
    EXPECT_EQ(Store(), other);

    // Even with the item enabled again (a stale pop-up or accelerator), the
    // released backup is never read and the tags stay.
    EnableUndoSort(true);
    Command(cmd::UndoSort);
    EXPECT_EQ(Store(), other);
    EXPECT_EQ(Indicator(), "No Changes");
    EXPECT_TRUE(UndoSortDisabled());
}

}  // namespace
