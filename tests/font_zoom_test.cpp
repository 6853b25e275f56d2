// Ctrl+plus, Ctrl+minus and Ctrl+0 at the main window change the font of the
// lists and entry fields, and only theirs. Sizes are compared in whole points:
// the font metrics report the size the glyphs were rendered at, which the
// screen's pixel grid puts a fraction of a point off the size asked for
// (10 points show as 9.8).
#include <gtest/gtest.h>

#include "document/tag_store.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/shell_state.h"

namespace {

class FontZoomTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        StartOn({{"Alpha", "http://a/"}});
    }

    static void Zoom(char character, USHORT extraFlags = 0)
    {
        const USHORT flags = KC_CTRL | KC_CHAR | extraFlags;
        WinSendMsg(ShellState.ClientWindow, WM_CHAR, static_cast<MPARAM>(flags | (1u << 16)),
                   MPFROM2SHORT(static_cast<SHORT>(character), 0));
    }

    static SHORT Points(HWND hwnd) { return static_cast<SHORT>((FontTenths(hwnd) + 5) / 10); }

    struct Sizes {
        SHORT titleList, urlList, titleEntry, urlEntry, counter, changeState, messageLine;
    };
    static Sizes Measure()
    {
        return {Points(TagStore.TitleList),           Points(TagStore.UrlList),
                Points(ChildWindows.TitleEntry),      Points(ChildWindows.UrlEntry),
                Points(ChildWindows.TagCounterField), Points(ChildWindows.ChangeStateField),
                Points(ChildWindows.MessageLine)};
    }
    // The document's windows at `document` points, the status fields as in
    // `start`.
    static void ExpectSizes(const Sizes& start, SHORT document)
    {
        const Sizes now = Measure();
        EXPECT_EQ(now.titleList, document);
        EXPECT_EQ(now.urlList, document);
        EXPECT_EQ(now.titleEntry, document);
        EXPECT_EQ(now.urlEntry, document);
        EXPECT_EQ(now.counter, start.counter);
        EXPECT_EQ(now.changeState, start.changeState);
        EXPECT_EQ(now.messageLine, start.messageLine);
    }
};

TEST_F(FontZoomTest, PlusMinusAndZeroStepTheDocumentFont)
{
    const Sizes start = Measure();
    ASSERT_GT(start.titleEntry, 0);
    ASSERT_EQ(start.titleList, start.titleEntry);

    Zoom('+');
    ExpectSizes(start, static_cast<SHORT>(start.titleEntry + 1));
    Zoom('+');
    ExpectSizes(start, static_cast<SHORT>(start.titleEntry + 2));
    Zoom('-');
    ExpectSizes(start, static_cast<SHORT>(start.titleEntry + 1));
    Zoom('0');
    ExpectSizes(start, start.titleEntry);
    Zoom('-');
    ExpectSizes(start, static_cast<SHORT>(start.titleEntry - 1));
    Zoom('0');
    ExpectSizes(start, start.titleEntry);
}

TEST_F(FontZoomTest, TheSizeStaysBetween6And36Points)
{
    const Sizes start = Measure();
    for (int i = 0; i < 40; ++i)
        Zoom('+');
    ExpectSizes(start, 36);
    for (int i = 0; i < 40; ++i)
        Zoom('-');
    ExpectSizes(start, 6);
}

TEST_F(FontZoomTest, OnlyThePressWithCtrlZooms)
{
    const Sizes start = Measure();
    Zoom('+', KC_KEYUP);
    ExpectSizes(start, start.titleEntry);
    Zoom('+', KC_ALT);
    ExpectSizes(start, start.titleEntry);
    WinSendMsg(ShellState.ClientWindow, WM_CHAR, static_cast<MPARAM>(KC_CHAR | (1u << 16)), MPFROM2SHORT('+', 0));
    ExpectSizes(start, start.titleEntry);
}

TEST_F(FontZoomTest, TheNewLayoutFollowsTheFont)
{
    const LONG before = WindowPos(ChildWindows.TitleEntry).cy;
    Zoom('+');
    Zoom('+');
    Zoom('+');
    EXPECT_GT(WindowPos(ChildWindows.TitleEntry).cy, before);
}

}  // namespace
