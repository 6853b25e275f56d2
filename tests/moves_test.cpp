// Promote, Demote, Move to Top and Move to Bottom: the tag moves in both
// lists, the right tag is selected afterwards and the indicator follows.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "document/tag_store.h"
#include "tests/support/long_texts.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/fly_over.h"

namespace {

// What the change field shows while no comparison ran since it was set.
constexpr const char* kNotCompared = "not compared";

// The fixture drives the four move commands through the real command path and compares the outcome
// with an expected order of titles. Because each URL is the lower-case form of its title, one list
// of titles is enough to check that both list boxes moved in step. A test fills the store with
// StartWith, issues a command with RunOn, then calls ExpectStore and reads the change field. RunOn
// writes a marker into that field beforehand, so the field afterwards tells a command that
// compared from one that left it alone. Tests that loop over cases call Stop and ResetProgramState
// before the next start.
class MovesTest : public ProgramTest {
protected:
    // Tags whose URLs are their titles in lower case.
    void StartWith(const std::vector<std::string>& titles)
    {
        std::vector<std::pair<std::string, std::string>> tags;
        for (const std::string& title : titles)
            tags.emplace_back(title, Lower(title));
        StartOn(tags);
    }

    static std::string Lower(std::string text)
    {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which bytes above 0x7F can be in a plain char.
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    // Runs the command with the tag at index selected; the change field is
    // marked first, so that it tells whether the command compared.
    void RunOn(USHORT command, SHORT index)
    {
        // With LIT_NONE the present selection stays as it is, so a command can act on the tag that
        // the previous command left selected.
        if (index != LIT_NONE)
            WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(index), MPFROMLONG(TRUE));
        WinSetWindowText(ChildWindows.ChangeStateField, kNotCompared);
        // The countdown is zeroed first, so that the 10 expected below must have been set by this
        // command and not by an earlier one.
        FlyOver.FlyOverCountdown = 0;
        Command(command);
        EXPECT_EQ(FlyOver.FlyOverCountdown, 10);
    }

    // Both lists hold these titles with their own URLs, the tag at selected is
    // selected in both and shown in the entry fields and the counter.
    void ExpectStore(const std::vector<std::string>& titles, SHORT selected)
    {
        EXPECT_EQ(Titles(), titles);
        std::vector<std::string> urls;
        for (const std::string& title : titles)
            urls.push_back(Lower(title));
        EXPECT_EQ(Urls(), urls);
        EXPECT_EQ(TitleSelection(), selected);
        EXPECT_EQ(UrlSelection(), selected);
        EXPECT_EQ(TagStore.CurrentTag, selected);
        EXPECT_EQ(TagStore.TagCount, static_cast<SHORT>(titles.size()));
        // LIT_NONE is no position in the list, so the lookups below, which index with selected,
        // must not be reached with it.
        if (selected == LIT_NONE)
            return;
        EXPECT_EQ(Text(ChildWindows.TitleEntry), titles[static_cast<std::size_t>(selected)]);
        EXPECT_EQ(Text(ChildWindows.UrlEntry), urls[static_cast<std::size_t>(selected)]);
        // The counter is one-based: index 2 of five tags reads "Tag 3/5".
        EXPECT_EQ(Text(ChildWindows.TagCounterField),
                  "Tag " + std::to_string(selected + 1) + "/" + std::to_string(titles.size()));
    }
};

// The indicator column separates three outcomes: the order differs, the order was compared and is
// the same, or no comparison ran. Promote on the first tag and Demote on the last leave the
// marker, while Top and Bottom compare even when nothing moves. In "Top on the third", C goes from
// index 2 to the front and A and B shift down, so index 2 stays selected and now holds B.
TEST_F(MovesTest, EachCommandMovesTheTagAndSelectsAsTheProgramDescribes)
{
    const struct {
        const char* name;
        USHORT command;
        SHORT selected;
        std::vector<std::string> titles;
        SHORT selectedAfter;
        const char* indicator;
    } cases[] = {
        {"Promote the third", cmd::Promote, 2, {"A", "C", "B", "D", "E"}, 1, "Changed"},
        {"Promote the last", cmd::Promote, 4, {"A", "B", "C", "E", "D"}, 3, "Changed"},
        {"Promote the first", cmd::Promote, 0, {"A", "B", "C", "D", "E"}, 0, kNotCompared},
        {"Demote the third", cmd::Demote, 2, {"A", "B", "D", "C", "E"}, 3, "Changed"},
        {"Demote the first", cmd::Demote, 0, {"B", "A", "C", "D", "E"}, 1, "Changed"},
        {"Demote the last", cmd::Demote, 4, {"A", "B", "C", "D", "E"}, 4, kNotCompared},
        // Move to Top and Bottom select the tag that now stands at the old place.
        {"Top on the third", cmd::MoveToTop, 2, {"C", "A", "B", "D", "E"}, 2, "Changed"},
        {"Top on the first", cmd::MoveToTop, 0, {"A", "B", "C", "D", "E"}, 0, "No Changes"},
        {"Bottom on the second", cmd::MoveToBottom, 1, {"A", "C", "D", "E", "B"}, 1, "Changed"},
        {"Bottom on the last", cmd::MoveToBottom, 4, {"A", "B", "C", "D", "E"}, 4, "No Changes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith({"A", "B", "C", "D", "E"});
        RunOn(c.command, c.selected);
        ExpectStore(c.titles, c.selectedAfter);
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), c.indicator);
        Stop();
        ResetProgramState();
    }
}

// The titles are "A" followed by the long texts, and the expected lists need exactly three of
// those, at indexes 1 to 3. In the third case cp850 moves from index 3 to the front, the others
// shift down, and index 3, still selected, now holds the Japanese text.
TEST_F(MovesTest, LongTextsMoveWhole)
{
    std::vector<std::string> titles = {"A"};
    for (const LongText& text : LongTexts())
        titles.push_back(text.bytes);
    // These references point into titles, so nothing may be added to the vector after this line; a
    // reallocation would leave them dangling.
    const std::string& url = titles[1];
    const std::string& japanese = titles[2];
    const std::string& cp850 = titles[3];
    const struct {
        USHORT command;
        SHORT selected;
        std::vector<std::string> titles;
        SHORT selectedAfter;
    } cases[] = {
        {cmd::Promote, 2, {"A", japanese, url, cp850}, 1},
        {cmd::Demote, 1, {"A", japanese, url, cp850}, 2},
        {cmd::MoveToTop, 3, {cp850, "A", url, japanese}, 3},
        {cmd::MoveToBottom, 1, {"A", japanese, cp850, url}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        StartWith(titles);
        RunOn(c.command, c.selected);
        ExpectStore(c.titles, c.selectedAfter);
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
        Stop();
        ResetProgramState();
    }
}

TEST_F(MovesTest, PromoteThenDemoteRestoresTheOrderAndTheIndicator)
{
    StartWith({"A", "B", "C", "D", "E"});
    RunOn(cmd::Promote, 2);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
    // Promote took C from index 2 to 1 and left it selected. Demote gets no index and so works on
    // that selection, which brings C back to 2.
    RunOn(cmd::Demote, LIT_NONE);
    ExpectStore({"A", "B", "C", "D", "E"}, 2);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
}

// With no tag to move, Promote and Demote must leave the marker in the change field, whereas Top
// and Bottom still compare and find no difference.
TEST_F(MovesTest, OnAnEmptyStoreOnlyTopAndBottomCompare)
{
    Start();
    ASSERT_EQ(TagStore.TagCount, 0);
    for (const USHORT command : {cmd::Promote, cmd::Demote}) {
        RunOn(command, LIT_NONE);
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), kNotCompared) << command;
        // The selection read shows that there is none.
        EXPECT_EQ(TagStore.CurrentTag, LIT_NONE) << command;
    }
    for (const USHORT command : {cmd::MoveToTop, cmd::MoveToBottom}) {
        RunOn(command, LIT_NONE);
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes") << command;
        EXPECT_TRUE(Titles().empty());
    }
}

TEST_F(MovesTest, ASingleTagStaysWhereItIsAndSelected)
{
    StartWith({"Only"});
    for (const USHORT command : {cmd::Promote, cmd::Demote, cmd::MoveToTop, cmd::MoveToBottom}) {
        RunOn(command, LIT_NONE);
        ExpectStore({"Only"}, 0);
    }
    // The last command run is Move to Bottom, which compares even when the tag stays put, so the
    // marker has been replaced by then.
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
}

// The titles cannot tell the two "Same" tags apart, so the URLs do. Top on index 2 gives second,
// first, b; Demote on index 0 then swaps the first two, which leaves the list of titles looking
// unchanged.
TEST_F(MovesTest, OfTwoEqualTitlesOnlyTheSelectedTagMoves)
{
    StartOn({{"Same", "first"}, {"B", "b"}, {"Same", "second"}});
    RunOn(cmd::MoveToTop, 2);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Same", "Same", "B"}));
    EXPECT_EQ(Urls(), (std::vector<std::string>{"second", "first", "b"}));
    RunOn(cmd::Demote, 0);
    EXPECT_EQ(Urls(), (std::vector<std::string>{"first", "second", "b"}));
    EXPECT_EQ(Text(ChildWindows.UrlEntry), "second");
}

}  // namespace
