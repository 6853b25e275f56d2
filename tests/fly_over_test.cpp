// Fly-over help on the 50 ms tick: when the help of a toolbar button shows
// and goes, what the pointer and the toolbar commands do to it, where it
// sits with either icon size, and the "Found none" message of Find.
#include <gtest/gtest.h>

#include <QTest>

#include "app/timer_duties.h"
#include "document/tag_store.h"
#include "platform/test_access.h"
#include "resources/find.h"
#include "settings/settings.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/fly_over.h"
#include "ui/shell_state.h"
#include "ui/toolbar.h"

namespace {

constexpr int kUndoSortButton = 12;

class FlyOverTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        StartOn({{"Alpha", "http://a/"}, {"Beta", "http://b/"}});
        // The tests drive the tick themselves.
        WinStopTimer(0, ShellState.ClientWindow, kTickTimer);
        PlaceFrame(120, 140, 640, 420);
        Pump();
        seam_->asked.clear();
    }

    static void UseLargeIcons()
    {
        Settings.Large_Icons = 1;
        SwitchToolbarIconSize();
        ASSERT_EQ(Toolbar.ButtonSize, 35);
    }

    // The top of the toolbar band, in frame coordinates: the frame's height
    // less the menu and title bars and, with large icons, 10 more.
    static LONG BandTop()
    {
        return WindowHeight(ShellState.FrameWindow) - WindowHeight(WinWindowFromID(ShellState.FrameWindow, FID_MENU)) -
               WindowHeight(WinWindowFromID(ShellState.FrameWindow, FID_TITLEBAR)) - Toolbar.IconSetBase / 2;
    }

    static LONG BandRight() { return 14 * Toolbar.ButtonSize + 60; }

    // Puts the pointer at a point given in frame coordinates.
    static void PointerAt(LONG x, LONG y)
    {
        POINTL point{x, y};
        WinMapWindowPoints(ShellState.FrameWindow, HWND_DESKTOP, &point, 1);
        WinSetPointerPos(HWND_DESKTOP, point.x, point.y);
    }

    // Moves the pointer onto the middle of a toolbar button, as the mouse
    // does.
    static void Hover(int button)
    {
        const HWND hwnd = Toolbar.ToolbarButtons[button];
        POINTL middle{Toolbar.ButtonSize / 2, Toolbar.ButtonSize / 2};
        WinMapWindowPoints(hwnd, HWND_DESKTOP, &middle, 1);
        WinSetPointerPos(HWND_DESKTOP, middle.x, middle.y);
        // Qt drops a move to where the last one ended; every move here is
        // to a new point.
        static int jitter = 0;
        jitter = (jitter + 1) % 3;
        QTest::mouseMove(platform::WidgetOfWindow(hwnd), QPoint(Toolbar.ButtonSize / 2 + jitter, Toolbar.ButtonSize / 2));
    }

    static void ClickButton(int button)
    {
        QTest::mouseClick(platform::WidgetOfWindow(Toolbar.ToolbarButtons[button]), Qt::LeftButton);
    }

    // Runs Find for a text no tag holds.
    void FindNothing()
    {
        seam_->dialogHandlers.push_back([](HWND dialog) {
            WinSetWindowText(WinWindowFromID(dialog, DID_FIND_TEXT), "nowhere");
            WinSendMsg(WinWindowFromID(dialog, DID_FIND_BUTTON), BM_CLICK, MPFROMLONG(TRUE), 0);
        });
        Command(cmd::Find);
        Pump();
    }

    // The fly-over window's rectangle in frame coordinates.
    static SWP InFrame(HWND window)
    {
        SWP position{};
        EXPECT_TRUE(WinQueryWindowPos(window, &position));
        POINTL corner{position.x, position.y};
        WinMapWindowPoints(HWND_DESKTOP, ShellState.FrameWindow, &corner, 1);
        position.x = corner.x;
        position.y = corner.y;
        return position;
    }

    static bool Alive(HWND window) { return window != NULLHANDLE && WinIsWindow(0, window); }
};

// The life of one fly-over, tick by tick.
struct TimingCase {
    const char* name;
    LONG delay;
    bool foundNone;
    // The Undo Sort button is clicked after this tick; 0 for never.
    int clickAfterTick;
    // The first tick after which the window is visible; 0 for never.
    int shownAt;
    // The tick after which the window no longer exists.
    int goneAt;
};

void PrintTo(const TimingCase& c, std::ostream* os)
{
    *os << c.name;
}

class FlyOverTimingTest : public FlyOverTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(FlyOverTimingTest, ShowsAndGoesOnTheTick)
{
    const TimingCase& c = GetParam();
    Settings.Delay_Help = c.delay;
    if (c.foundNone) {
        // The message stays wherever the pointer is.
        PointerAt(BandRight() + 100, 10);
        FindNothing();
    } else {
        Hover(kUndoSortButton);
    }
    const HWND window = FlyOver.FlyOverWindow;
    ASSERT_TRUE(Alive(window));
    EXPECT_FALSE(WinIsWindowVisible(window)) << "shown before the first tick";
    EXPECT_EQ(ProgramTest::Text(window), c.foundNone ? "Found none" : "Undo Sort");

    int shownAt = 0;
    int goneAt = 0;
    int visibleTicks = 0;
    for (int tick = 1; tick <= 60 && goneAt == 0; ++tick) {
        Tick(kTickTimer);
        if (!Alive(window)) {
            goneAt = tick;
            break;
        }
        if (WinIsWindowVisible(window)) {
            ++visibleTicks;
            if (shownAt == 0)
                shownAt = tick;
        }
        if (tick == c.clickAfterTick)
            ClickButton(kUndoSortButton);
    }
    EXPECT_EQ(shownAt, c.shownAt);
    EXPECT_EQ(goneAt, c.goneAt);
    EXPECT_EQ(visibleTicks, c.shownAt == 0 ? 0 : c.goneAt - c.shownAt);
    EXPECT_EQ(FlyOver.FlyOverWindow, NULLHANDLE);
    EXPECT_EQ(FlyOver.FoundNoneShown, 0u);
    // Expired, not idle: the same button starts nothing until the pointer
    // has left the band.
    EXPECT_EQ(FlyOver.FlyOverArmed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlyOverTimingTest,
    ::testing::Values(TimingCase{"NoDelay", 0, false, 0, 1, 26}, TimingCase{"Delay", 1, false, 0, 12, 37},
                      TimingCase{"CommandWhileShown", 0, false, 5, 1, 15},
                      TimingCase{"CommandBeforeShownWithDelay", 1, false, 3, 0, 13},
                      TimingCase{"FoundNone", 0, true, 0, 1, 26}, TimingCase{"FoundNoneWithDelay", 1, true, 0, 12, 37}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FlyOverTest, PointerOutsideTheBandRemovesTheHelpAtTheNextTick)
{
    struct Case {
        const char* where;
        bool large;
        LONG dx, dy;  // from the band's right end and top
        bool kept;
    };
    const Case cases[] = {
        {"right end, top", false, 0, 0, true},     {"right end, bottom", false, 0, -35, true},
        {"one right of it", false, 1, -10, false}, {"one above the top", false, -100, 1, false},
        {"one below", false, -100, -36, false},    {"large: right end", true, 0, -10, true},
        {"large: one right", true, 1, -10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        if (c.large)
            UseLargeIcons();
        Hover(kUndoSortButton);
        const HWND window = FlyOver.FlyOverWindow;
        ASSERT_TRUE(Alive(window));
        Tick(kTickTimer);
        ASSERT_TRUE(WinIsWindowVisible(window));
        PointerAt(BandRight() + c.dx, BandTop() + c.dy);
        Tick(kTickTimer);
        EXPECT_EQ(Alive(window), c.kept);
        EXPECT_EQ(FlyOver.FlyOverArmed, c.kept ? 1 : 0);
        // Leave the band so that the next case starts idle.
        PointerAt(BandRight() + 50, 10);
        Tick(kTickTimer);
        ASSERT_EQ(FlyOver.FlyOverArmed, 0);
    }
    // The left end of the band holds as well.
    Hover(0);
    PointerAt(0, BandTop() - 20);
    Tick(kTickTimer);
    EXPECT_TRUE(Alive(FlyOver.FlyOverWindow));
    PointerAt(-1, BandTop() - 20);
    Tick(kTickTimer);
    EXPECT_FALSE(Alive(FlyOver.FlyOverWindow));
}

TEST_F(FlyOverTest, ExpiredHelpComesBackOnlyAfterThePointerLeftTheBand)
{
    Hover(3);
    for (int tick = 0; tick < 26; ++tick)
        Tick(kTickTimer);
    ASSERT_EQ(FlyOver.FlyOverWindow, NULLHANDLE);
    // Resting on it, and moving over it again, brings nothing back.
    Hover(3);
    for (int tick = 0; tick < 30; ++tick)
        Tick(kTickTimer);
    EXPECT_EQ(FlyOver.FlyOverWindow, NULLHANDLE);

    // Leaving the band ends it; coming back shows the help anew.
    PointerAt(BandRight() / 2, BandTop() + 5);
    Tick(kTickTimer);
    EXPECT_EQ(FlyOver.FlyOverArmed, 0);
    Hover(3);
    ASSERT_TRUE(Alive(FlyOver.FlyOverWindow));
    EXPECT_EQ(FlyOver.FlyOverCountdown, 26);
    Tick(kTickTimer);
    EXPECT_TRUE(WinIsWindowVisible(FlyOver.FlyOverWindow));
    EXPECT_EQ(Text(FlyOver.FlyOverWindow), "Find Next");
}

TEST_F(FlyOverTest, SweepingToTheNextButtonStartsItsHelpAtOnce)
{
    Hover(0);
    const HWND open = FlyOver.FlyOverWindow;
    for (int tick = 0; tick < 8; ++tick)
        Tick(kTickTimer);
    ASSERT_TRUE(WinIsWindowVisible(open));
    Hover(1);
    EXPECT_FALSE(Alive(open));
    ASSERT_TRUE(Alive(FlyOver.FlyOverWindow));
    EXPECT_EQ(Text(FlyOver.FlyOverWindow), "Save");
    EXPECT_EQ(FlyOver.FlyOverCountdown, 26);
    EXPECT_EQ(FlyOver.FlyOverButton, 1);
    // The help never takes the focus from the list.
    Tick(kTickTimer);
    EXPECT_TRUE(WinIsWindowVisible(FlyOver.FlyOverWindow));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), TagStore.TitleList);
}

TEST_F(FlyOverTest, EachButtonsHelpSitsBelowItWithItsName)
{
    struct Button {
        const char* text;
        LONG widthFactor;
        LONG smallAnchor, largeAnchor;
    };
    const Button buttons[kToolbarButtonCount] = {
        {"Open", 6, 10, 10},           {"Save", 6, 35, 45},           {"Find", 5, 65, 85},
        {"Find Next", 11, 90, 120},    {"Promote", 9, 120, 160},      {"Demote", 8, 145, 195},
        {"Add", 5, 170, 235},          {"Delete", 8, 200, 270},       {"Move to Top", 14, 230, 310},
        {"Move to End", 14, 255, 345}, {"Sort Acending", 16, 285, 385}, {"Sort Descending", 19, 310, 420},
        {"Undo Sort", 11, 335, 455},   {"Quit", 5, 365, 495},
    };
    for (bool large : {false, true}) {
        if (large)
            UseLargeIcons();
        for (int i = 0; i < kToolbarButtonCount; ++i) {
            SCOPED_TRACE(::testing::Message() << (large ? "large " : "small ") << buttons[i].text);
            Hover(i);
            ASSERT_TRUE(Alive(FlyOver.FlyOverWindow));
            EXPECT_EQ(Text(FlyOver.FlyOverWindow), buttons[i].text);
            const SWP help = InFrame(FlyOver.FlyOverWindow);
            EXPECT_EQ(help.x, large ? buttons[i].largeAnchor + 30 : buttons[i].smallAnchor + 20);
            // Below the toolbar by one line of the status font.
            EXPECT_EQ(help.y, BandTop() - 35 - LineHeight(ChildWindows.MessageLine));
            EXPECT_EQ(help.cx, buttons[i].widthFactor * FlyOver.FlyOverCharWidth);
            EXPECT_EQ(help.cy, FlyOver.FlyOverLineHeight);
        }
    }
    EXPECT_GT(FlyOver.FlyOverCharWidth, 0);
    EXPECT_GT(FlyOver.FlyOverLineHeight, 0);
}

TEST_F(FlyOverTest, FoundNoneShowsInTheMiddleEvenWithoutFlyOverHelp)
{
    Settings.FlyOverHelp = 0;
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "large icons" : "small icons");
        if (large)
            UseLargeIcons();
        Hover(4);
        EXPECT_EQ(FlyOver.FlyOverWindow, NULLHANDLE) << "no help over the buttons";
        EXPECT_EQ(FlyOver.FlyOverArmed, 0);

        FindNothing();
        ASSERT_TRUE(Alive(FlyOver.FlyOverWindow));
        EXPECT_EQ(Text(FlyOver.FlyOverWindow), "Found none");
        const SWP message = InFrame(FlyOver.FlyOverWindow);
        EXPECT_EQ(message.x, large ? 150 : 140);
        EXPECT_EQ(message.y, WindowHeight(ShellState.FrameWindow) / 2);
        EXPECT_EQ(message.cx, 13 * FlyOver.FlyOverCharWidth);
        for (int tick = 0; tick < 26; ++tick)
            Tick(kTickTimer);
        EXPECT_EQ(FlyOver.FlyOverWindow, NULLHANDLE);
        PointerAt(BandRight() + 50, 10);
        Tick(kTickTimer);
    }
}

TEST_F(FlyOverTest, WhileFoundNoneShowsTheButtonsStartNothing)
{
    FindNothing();
    const HWND message = FlyOver.FlyOverWindow;
    ASSERT_TRUE(Alive(message));
    Hover(2);
    EXPECT_EQ(FlyOver.FlyOverWindow, message);
    EXPECT_EQ(Text(message), "Found none");
    Tick(kTickTimer);
    EXPECT_TRUE(WinIsWindowVisible(message));
}

}  // namespace
