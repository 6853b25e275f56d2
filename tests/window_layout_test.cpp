// The layout of the main window and the split bar between the two lists.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCursor>
#include <QTest>
#include <algorithm>
#include <array>
#include <vector>

#include "app/timer_duties.h"
#include "document/tag_store.h"
#include "platform/test_access.h"
#include "settings/settings.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/layout.h"
#include "ui/shell_state.h"
#include "ui/split_bar.h"
#include "ui/toolbar.h"

namespace {

// The figures the layout works from, measured here on their own.
struct Figures {
    LONG width, height, caption, entryHeight, statusHeight;
    LONG ListBottom() const { return statusHeight + 9; }
    LONG EntryBottom() const { return height - caption - 43 - entryHeight; }
    LONG ListHeight() const { return EntryBottom() - 5 - ListBottom(); }
};

// The toolbar buttons' x for buttons of size s: 5-pixel gaps part the
// groups Open, Save | Find, Find Next | Promote, Demote | Add, Delete |
// Top, Bottom | the three sorts | Quit.
std::array<LONG, kToolbarButtonCount> ButtonXs(LONG s)
{
    return {0,          s,          2 * s + 5,  3 * s + 5,   4 * s + 10,  5 * s + 10,  6 * s + 15,
            7 * s + 15, 8 * s + 20, 9 * s + 20, 10 * s + 25, 11 * s + 25, 12 * s + 25, 13 * s + 30};
}

class WindowLayoutTest : public ProgramTest {
protected:
    // The layout figures of the window as it stands.
    static Figures Measure()
    {
        RECTL frame{};
        WinQueryWindowRect(ShellState.FrameWindow, &frame);
        const LONG caption = WindowHeight(WinWindowFromID(ShellState.FrameWindow, FID_MENU)) +
                             WindowHeight(WinWindowFromID(ShellState.FrameWindow, FID_TITLEBAR)) +
                             Toolbar.IconSetBase / 2;
        return {frame.xRight, frame.yTop, caption, LineHeight(ShellState.ClientWindow),
                LineHeight(ChildWindows.MessageLine)};
    }
    // Buttons of size s in their groups, their tops 35 pixels below the
    // caption whatever their size.
    static void ExpectToolbarButtons(const Figures& f, LONG s)
    {
        const std::array<LONG, kToolbarButtonCount> xs = ButtonXs(s);
        for (int i = 0; i < kToolbarButtonCount; ++i) {
            SCOPED_TRACE(i);
            const SWP button = WindowPos(Toolbar.ToolbarButtons[i]);
            EXPECT_EQ(button.x, xs[i]);
            EXPECT_EQ(button.y, f.height - f.caption - 35);
            EXPECT_EQ(button.cx, s);
            EXPECT_EQ(button.cy, s);
        }
    }
    void SetUp() override
    {
        ProgramTest::SetUp();
        StartOn({{"Alpha", "http://a/"}, {"Beta", "http://b/"}});
    }
    // Sets the split bar as taken at the given width and lays out anew.
    static void SetSplit(SHORT offset, SHORT referenceWidth)
    {
        Split.SplitOffset = offset;
        Split.SplitReferenceWidth = referenceWidth;
        WinSendMsg(ShellState.FrameWindow, WM_SIZE, 0, 0);
    }
    static void Resize(LONG cx, LONG cy)
    {
        const SWP frame = WindowPos(ShellState.FrameWindow);
        PlaceFrame(frame.x, frame.y, cx, cy);
    }
};

TEST_F(WindowLayoutTest, ChildWindowsFollowTheFrameSize)
{
    struct Case {
        LONG cx, cy;
        SHORT offset;
    };
    for (const Case& c : {Case{600, 400, 0}, Case{741, 463, 37}, Case{500, 300, -40}}) {
        SCOPED_TRACE(::testing::Message() << c.cx << "x" << c.cy << " offset " << c.offset);
        Split.SplitOffset = c.offset;
        Split.SplitReferenceWidth = static_cast<SHORT>(c.cx);
        Resize(c.cx, c.cy);
        const Figures f = Measure();
        ASSERT_EQ(f.width, c.cx);
        ASSERT_EQ(f.height, c.cy);
        ASSERT_GT(f.ListHeight(), 0);
        const LONG half = f.width / 2;

        const SWP title = WindowPos(TagStore.TitleList);
        EXPECT_EQ(title.x, 0);
        EXPECT_EQ(title.y, f.ListBottom());
        EXPECT_EQ(title.cx, half - 2 + c.offset);
        EXPECT_EQ(title.cy, f.ListHeight());
        const SWP url = WindowPos(TagStore.UrlList);
        EXPECT_EQ(url.x, half + c.offset + 2);
        EXPECT_EQ(url.y, f.ListBottom());
        EXPECT_EQ(url.cx, half - 12 - c.offset);
        EXPECT_EQ(url.cy, f.ListHeight());
        EXPECT_EQ(WindowPos(ChildWindows.TitleEntry).y, f.EntryBottom());
        EXPECT_EQ(WindowPos(ChildWindows.UrlEntry).y, f.EntryBottom());
        EXPECT_EQ(WindowPos(ChildWindows.TitleEntry).cy, f.entryHeight);

        ExpectToolbarButtons(f, 25);
    }
}

TEST_F(WindowLayoutTest, LargeIconsWidenAndLowerTheToolbar)
{
    Resize(640, 420);
    Settings.Large_Icons = 1;
    SwitchToolbarIconSize();
    ASSERT_EQ(Toolbar.ButtonSize, 35);
    const Figures f = Measure();
    EXPECT_EQ(f.caption, WindowHeight(WinWindowFromID(ShellState.FrameWindow, FID_MENU)) +
                             WindowHeight(WinWindowFromID(ShellState.FrameWindow, FID_TITLEBAR)) + 10);
    ExpectToolbarButtons(f, 35);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cy, f.ListHeight());
}

TEST_F(WindowLayoutTest, TheFrameIsNeverNarrowerThan320)
{
    PlaceFrame(120, 90, 250, 380);
    const SWP frame = WindowPos(ShellState.FrameWindow);
    EXPECT_EQ(frame.x, 120);
    EXPECT_EQ(frame.y, 90);
    EXPECT_EQ(frame.cx, 320);
    EXPECT_EQ(frame.cy, 380);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cx, 160 - 2 + Split.SplitOffset);
    EXPECT_EQ(WindowPos(TagStore.UrlList).x, 160 + Split.SplitOffset + 2);
}

TEST_F(WindowLayoutTest, ButtonsTheClientIsTooNarrowForAreHiddenUntilTheyFit)
{
    const auto visibleButtons = [] {
        RECTL client;
        WinQueryWindowRect(ShellState.ClientWindow, &client);
        std::vector<bool> visible;
        for (HWND button : Toolbar.ToolbarButtons) {
            const SWP position = WindowPos(button);
            EXPECT_EQ(WinIsWindowVisible(button) != FALSE, position.x + position.cx <= client.xRight);
            visible.push_back(WinIsWindowVisible(button) != FALSE);
        }
        return visible;
    };
    PlaceFrame(100, 100, 320, 380);
    const std::vector<bool> narrow = visibleButtons();
    EXPECT_TRUE(narrow.front()) << "Open always fits";
    EXPECT_FALSE(narrow.back()) << "Quit lies past 320 pixels";
    PlaceFrame(100, 100, 700, 380);
    const std::vector<bool> wide = visibleButtons();
    EXPECT_EQ(std::count(wide.begin(), wide.end(), true), kToolbarButtonCount);
}

TEST_F(WindowLayoutTest, TheSplitBarKeepsItsShareOfTheWidth)
{
    Resize(600, 400);
    SetSplit(100, 600);
    Resize(450, 400);
    EXPECT_EQ(Split.SplitOffset, 75);
    EXPECT_EQ(Split.SplitReferenceWidth, 450);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cx, 225 - 2 + 75);
    Resize(600, 400);
    EXPECT_EQ(Split.SplitOffset, 100);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cx, 300 - 2 + 100);

    // Truncation toward zero on both sides.
    SetSplit(-101, 600);
    Resize(450, 400);
    EXPECT_EQ(Split.SplitOffset, -75);
    EXPECT_EQ(WindowPos(TagStore.UrlList).x, 225 - 75 + 2);

    // A height change alone leaves the offset.
    Resize(450, 350);
    EXPECT_EQ(Split.SplitOffset, -75);
}

TEST_F(WindowLayoutTest, AnUnknownReferenceWidthIsTakenFromTheFrame)
{
    Resize(600, 400);
    SetSplit(30, 0);
    EXPECT_EQ(Split.SplitOffset, 30);
    EXPECT_EQ(Split.SplitReferenceWidth, 600);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cx, 300 - 2 + 30);
}

TEST_F(WindowLayoutTest, AFrameTooLowGivesTheListsNoHeight)
{
    Resize(600, 60);
    const Figures f = Measure();
    ASSERT_EQ(f.height, 60);
    ASSERT_LT(f.ListHeight(), 0);
    EXPECT_EQ(LayoutMetrics.ListHeight, 0);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cy, 0);
    EXPECT_EQ(WindowPos(TagStore.UrlList).cy, 0);
    // The lists come back whole with the height.
    Resize(600, 400);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cy, Measure().ListHeight());
}

TEST_F(WindowLayoutTest, AFrameOfNoWidthDividesByNothing)
{
    // No layout pass between: the pass for width 0 meets the reference 0.
    Split.SplitOffset = 30;
    Split.SplitReferenceWidth = 0;
    Resize(0, 300);
    const SWP frame = WindowPos(ShellState.FrameWindow);
    EXPECT_EQ(frame.cx, 320);
    EXPECT_EQ(Split.SplitReferenceWidth, 320);
    EXPECT_EQ(Split.SplitOffset, 30);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cx, 160 - 2 + 30);
}

// The split bar dragged with the mouse. The pointer is placed on the screen;
// its x less the frame's 4-pixel border, in frame coordinates, is where the
// gap's middle goes.
class SplitDragTest : public WindowLayoutTest {
protected:
    void SetUp() override
    {
        WindowLayoutTest::SetUp();
        PlaceFrame(100, 100, 600, 400);
        f_ = Measure();
        inside_ = (f_.ListBottom() + f_.EntryBottom()) / 2;
    }
    static void HitTest(LONG x, LONG y)
    {
        WinSendMsg(ShellState.ClientWindow, WM_HITTEST, MPFROM2SHORT(static_cast<SHORT>(x), static_cast<SHORT>(y)),
                   0);
    }
    static void Button(ULONG msg, LONG x, LONG y)
    {
        WinSendMsg(ShellState.ClientWindow, msg, MPFROM2SHORT(static_cast<SHORT>(x), static_cast<SHORT>(y)), 0);
    }
    // Puts the pointer where the gap's middle is to go.
    void PointAt(LONG gapMiddle) const
    {
        const SWP frame = WindowPos(ShellState.FrameWindow);
        WinSetPointerPos(HWND_DESKTOP, frame.x + gapMiddle + 4, frame.y + 4 + inside_);
    }
    LONG Middle() const { return f_.width / 2 + Split.SplitOffset; }

    Figures f_{};
    LONG inside_ = 0;
};

TEST_F(SplitDragTest, TheZoneAroundTheGapArmsTheDrag)
{
    const LONG middle = Middle();
    struct Case {
        LONG x, y;
        USHORT armed;
    };
    for (const Case& c : {Case{middle, inside_, 1}, Case{middle - 2, inside_, 1}, Case{middle + 2, inside_, 1},
                          Case{middle - 3, inside_, 0}, Case{middle + 3, inside_, 0},
                          Case{middle, f_.ListBottom() + 1, 1}, Case{middle, f_.ListBottom(), 0},
                          Case{middle, f_.EntryBottom() - 1, 1}, Case{middle, f_.EntryBottom(), 0},
                          Case{10, inside_, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        Split.SplitDragArmed = 1 - c.armed;
        HitTest(c.x, c.y);
        EXPECT_EQ(Split.SplitDragArmed, c.armed);
    }
}

TEST_F(SplitDragTest, DraggingMovesTheGapAndTheReleaseKeepsIt)
{
    HitTest(Middle(), inside_);
    ASSERT_EQ(Split.SplitDragArmed, 1);
    Button(WM_BUTTON1DOWN, Middle(), inside_);
    const LONG target = f_.width / 2 + 50;
    PointAt(target);
    Tick(kTickTimer);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cx, target - 2);
    EXPECT_EQ(WindowPos(TagStore.UrlList).x, target + 2);
    EXPECT_EQ(WindowPos(TagStore.UrlList).cx, f_.width - 12 - target);
    Button(WM_BUTTON1UP, target, inside_);
    EXPECT_EQ(Split.SplitOffset, 50);
    EXPECT_EQ(Split.SplitDragArmed, 0);
    EXPECT_TRUE(WinIsWindowVisible(TagStore.TitleList));
    EXPECT_TRUE(WinIsWindowVisible(TagStore.UrlList));
    // The next layout keeps the gap where the drag left it.
    WinSendMsg(ShellState.FrameWindow, WM_SIZE, 0, 0);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cx, f_.width / 2 - 2 + 50);
}

// In a frame of odd width too, the columns stand during the drag where the
// layout after the release puts them: letting go moves nothing.
TEST_F(SplitDragTest, TheReleaseMovesNoColumn)
{
    PlaceFrame(100, 100, 601, 400);
    f_ = Measure();
    ASSERT_EQ(f_.width % 2, 1);
    HitTest(Middle(), inside_);
    Button(WM_BUTTON1DOWN, Middle(), inside_);
    const LONG target = f_.width / 2 + 37;
    PointAt(target);
    Tick(kTickTimer);
    const HWND columns[] = {TagStore.TitleList, ChildWindows.TitleEntry, TagStore.UrlList, ChildWindows.UrlEntry};
    std::vector<SWP> during;
    for (HWND column : columns)
        during.push_back(WindowPos(column));
    Button(WM_BUTTON1UP, target, inside_);
    WinSendMsg(ShellState.FrameWindow, WM_SIZE, 0, 0);
    for (size_t i = 0; i < during.size(); ++i) {
        SCOPED_TRACE(i);
        const SWP after = WindowPos(columns[i]);
        EXPECT_EQ(after.x, during[i].x);
        EXPECT_EQ(after.cx, during[i].cx);
    }
}

TEST_F(SplitDragTest, TheGapStopsAtASixthFromEitherSide)
{
    const LONG sixth = f_.width / 6;
    struct Case {
        LONG pointer;
        LONG stop;
    };
    for (const Case& c : {Case{f_.width - 10, 5 * sixth}, Case{5, sixth}}) {
        SCOPED_TRACE(c.pointer);
        HitTest(Middle(), inside_);
        Button(WM_BUTTON1DOWN, Middle(), inside_);
        PointAt(c.pointer);
        Tick(kTickTimer);
        EXPECT_EQ(WindowPos(TagStore.TitleList).cx, c.stop - 2);
        // The pointer is put back at the stop.
        POINTL pointer{};
        WinQueryPointerPos(HWND_DESKTOP, &pointer);
        EXPECT_EQ(pointer.x, WindowPos(ShellState.FrameWindow).x + c.stop + 4);
        Button(WM_BUTTON1UP, c.stop, inside_);
        EXPECT_EQ(Split.SplitOffset, c.stop - f_.width / 2);
    }
}

// Where the pointer cannot be moved (under Wayland), the drag needs no
// move of it: the gap stops at five sixths and the pointer stays put.
TEST_F(SplitDragTest, TheGapStopsWithoutMovingThePointer)
{
    struct RealPlatformAfterwards {
        ~RealPlatformAfterwards() { platform::FakePlatformName(nullptr); }
    } realPlatformAfterwards;
    const LONG stop = 5 * (f_.width / 6);
    HitTest(Middle(), inside_);
    Button(WM_BUTTON1DOWN, Middle(), inside_);
    PointAt(f_.width - 10);
    const QPoint pointer = QCursor::pos();
    platform::FakePlatformName("wayland");
    Tick(kTickTimer);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cx, stop - 2);
    EXPECT_EQ(QCursor::pos(), pointer);
    Button(WM_BUTTON1UP, stop, inside_);
    EXPECT_EQ(Split.SplitOffset, stop - f_.width / 2);
}

// With real mouse events: a press on the gap starts a drag even when no move
// over the gap came before it, and a press on a list starts none even when
// the pointer crossed the gap on its way there.
TEST_F(SplitDragTest, OnlyAPressOnTheGapStartsADrag)
{
    const struct {
        const char* name;
        bool movedOverTheGap;
        bool pressedOnTheGap;
    } cases[] = {
        {"pressed on the gap with no move before", false, true},
        {"moved over the gap and pressed there", true, true},
        {"moved over the gap, then pressed on the title list", true, false},
    };
    QWidget* client = platform::WidgetOfWindow(ShellState.ClientWindow);
    auto* titleList = qobject_cast<QAbstractScrollArea*>(platform::WidgetOfWindow(TagStore.TitleList));
    ASSERT_NE(titleList, nullptr);
    const LONG width = WindowPos(TagStore.TitleList).cx;
    const LONG target = f_.width / 2 + 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint gap(Middle(), client->height() - 1 - inside_);
        ASSERT_EQ(Split.SplitDragArmed, 0);
        if (c.movedOverTheGap) {
            QTest::mouseMove(client, gap);
            ASSERT_EQ(Split.SplitDragArmed, 1) << "a move over the gap arms the drag";
        }
        QWidget* pressed = c.pressedOnTheGap ? client : titleList->viewport();
        const QPoint at = c.pressedOnTheGap ? gap : QPoint(10, 10);
        QTest::mousePress(pressed, Qt::LeftButton, Qt::NoModifier, at);
        PointAt(target);
        Tick(kTickTimer);
        QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(Split.SplitDragArmed, 0);
        EXPECT_TRUE(WinIsWindowVisible(TagStore.TitleList));
        EXPECT_TRUE(WinIsWindowVisible(TagStore.UrlList));
        EXPECT_EQ(Split.SplitOffset, c.pressedOnTheGap ? 50 : 0);
        EXPECT_EQ(WindowPos(TagStore.TitleList).cx, c.pressedOnTheGap ? target - 2 : width);
        SetSplit(0, static_cast<SHORT>(f_.width));
    }
}

TEST_F(SplitDragTest, APressAndReleaseWithoutATickLeavesTheOffset)
{
    SetSplit(20, static_cast<SHORT>(f_.width));
    HitTest(Middle(), inside_);
    ASSERT_EQ(Split.SplitDragArmed, 1);
    Button(WM_BUTTON1DOWN, Middle(), inside_);
    PointAt(f_.width / 2 - 100);
    Button(WM_BUTTON1UP, Middle(), inside_);
    EXPECT_EQ(Split.SplitOffset, 20);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cx, f_.width / 2 - 2 + 20);
}

TEST_F(SplitDragTest, TheTickMovesNothingWithoutAnArmedPress)
{
    const LONG before = WindowPos(TagStore.TitleList).cx;
    HitTest(10, inside_);
    Button(WM_BUTTON1DOWN, 10, inside_);
    PointAt(f_.width / 2 + 80);
    Tick(kTickTimer);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cx, before);
    Button(WM_BUTTON1UP, 10, inside_);
    EXPECT_EQ(Split.SplitOffset, 0);
}

}  // namespace
