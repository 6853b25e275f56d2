// The status line: the tag counter and the hints that take turns with the
// file caption in the message line.
#include <gtest/gtest.h>

#include "app/timer_duties.h"
#include "document/tag_store.h"
#include "editing/find.h"
#include "editing/keyboard.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/status_fields.h"

namespace {

using StatusLineTest = ProgramTest;

constexpr const char* kRightButton = "Hint: Press RightMouseButton inside Tag-Windows.";
constexpr const char* kDrag = "Hint: Move Tags by keeping LeftMouseButton pressed.";

TEST_F(StatusLineTest, TagCounterShowsPositionAndCount)
{
    Start();
    struct Case {
        SHORT index;
        SHORT count;
        const char* text;
    };
    for (const Case& c : {Case{4, 12, "Tag 5/12"}, Case{-1, 3, "Tag 0/3"}, Case{0, 0, "Tag 1/0"},
                          Case{32766, 32767, "Tag 32767/32767"}, Case{-1, -1, "Tag 0/-1"}}) {
        SetTagCounter(ChildWindows.TagCounterField, c.index, c.count);
        EXPECT_EQ(Text(ChildWindows.TagCounterField), c.text);
    }
}

// The counter shows the current tag as soon as a command changes it, with
// no paint in between: in an empty list, the commands that look for the
// selection find none.
TEST_F(StatusLineTest, TheCounterFollowsTheCurrentTagAtOnce)
{
    WriteFile("explore.ini", QuicklistBytes({}));
    for (const USHORT command : {cmd::Promote, cmd::Demote, cmd::FindNext}) {
        SCOPED_TRACE(command);
        if (started_)
            Restart();
        else
            Start();
        FindState.FindText = "anything";
        ASSERT_EQ(Text(ChildWindows.TagCounterField), "Tag 1/0");
        Command(command);
        EXPECT_EQ(TagStore.CurrentTag, LIT_NONE);
        EXPECT_EQ(Text(ChildWindows.TagCounterField), "Tag 0/0");
    }
}

// What the message line shows after each 10-second tick from start-up on.
TEST_F(StatusLineTest, HintsTakeTurnsWithTheFileCaption)
{
    StartOn({{"Alpha", "http://a/"}});
    const std::string caption = "File - " + Path("explore.ini");
    ASSERT_EQ(Text(ChildWindows.MessageLine), caption);
    for (int tick = 1; tick <= 26; ++tick) {
        SCOPED_TRACE(tick);
        Tick(kHintTimer);
        const int phase = (tick - 1) % 12;
        const std::string expected = phase == 0 ? kRightButton : phase == 6 ? kDrag : caption;
        EXPECT_EQ(Text(ChildWindows.MessageLine), expected);
    }
}

TEST_F(StatusLineTest, HintsPauseWhileAnEntryFieldIsEdited)
{
    StartOn({{"Alpha", "http://a/"}});
    const std::string caption = "File - " + Path("explore.ini");
    Tick(kHintTimer);
    ASSERT_EQ(Text(ChildWindows.MessageLine), kRightButton);
    Tick(kHintTimer);
    ASSERT_EQ(Text(ChildWindows.MessageLine), caption);

    // The focus in the title entry: the ticks change nothing, and the
    // countdown stands still.
    WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
    ASSERT_EQ(Keyboard.EditingActive, 1);
    WinSetWindowText(ChildWindows.MessageLine, "typing");
    for (int i = 0; i < 20; ++i)
        Tick(kHintTimer);
    EXPECT_EQ(Text(ChildWindows.MessageLine), "typing");

    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    ASSERT_EQ(Keyboard.EditingActive, 0);
    // Ticks 3 to 6 of the round show the caption, the 7th the second hint.
    for (int tick = 3; tick <= 6; ++tick) {
        Tick(kHintTimer);
        EXPECT_EQ(Text(ChildWindows.MessageLine), caption);
    }
    Tick(kHintTimer);
    EXPECT_EQ(Text(ChildWindows.MessageLine), kDrag);
}

TEST_F(StatusLineTest, OtherTimerIdsLeaveTheMessageLine)
{
    StartOn({{"Alpha", "http://a/"}});
    const std::string before = Text(ChildWindows.MessageLine);
    for (const USHORT timer : {USHORT{0}, USHORT{8}, USHORT{10}, USHORT{0xFFFF}})
        Tick(timer);
    EXPECT_EQ(Text(ChildWindows.MessageLine), before);
    // The countdown did not move either: the next hint tick is the first.
    Tick(kHintTimer);
    EXPECT_EQ(Text(ChildWindows.MessageLine), kRightButton);
}

}  // namespace
