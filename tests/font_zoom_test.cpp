// Ctrl+plus, Ctrl+minus and Ctrl+0 at the main window change the font of the
// lists, the entry fields and the status line, which otherwise follow the
// desktop's font. Sizes are compared in whole points: the font metrics
// report the size the glyphs were rendered at, which the screen's pixel grid
// puts a fraction of a point off the size asked for (10 points show as 9.8).
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QWidget>

#include "document/tag_store.h"
#include "platform/test_access.h"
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
    // Every window of the document and the status line at `points`.
    static void ExpectSizes(const Sizes&, SHORT points)
    {
        const Sizes now = Measure();
        EXPECT_EQ(now.titleList, points);
        EXPECT_EQ(now.urlList, points);
        EXPECT_EQ(now.titleEntry, points);
        EXPECT_EQ(now.urlEntry, points);
        EXPECT_EQ(now.counter, points);
        EXPECT_EQ(now.changeState, points);
        EXPECT_EQ(now.messageLine, points);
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

// The status line shows the desktop's font as the lists do, at start and
// when the desktop's font changes while the program runs, and the layout
// gives its fields the height that font needs, with the lists above them.
class DesktopFontTest : public ProgramTest {
protected:
    void TearDown() override
    {
        ProgramTest::TearDown();
        QApplication::setFont(saved_);
    }
    static void SetDesktopPoints(int points)
    {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    static SHORT Points(HWND hwnd) { return static_cast<SHORT>((FontTenths(hwnd) + 5) / 10); }
    static void ExpectStatusLineAt(SHORT points)
    {
        for (HWND field : {ChildWindows.TagCounterField, ChildWindows.ChangeStateField, ChildWindows.MessageLine}) {
            EXPECT_EQ(Points(field), points);
            const QWidget* widget = platform::WidgetOfWindow(field);
            ASSERT_NE(widget, nullptr);
            // The line of text fits inside the field's frame.
            const int frame = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
            EXPECT_GE(WindowPos(field).cy - 2 * frame, widget->fontMetrics().height());
            EXPECT_EQ(widget->height(), WindowPos(field).cy);
        }
        const SWP message = WindowPos(ChildWindows.MessageLine);
        EXPECT_GE(WindowPos(TagStore.TitleList).y, message.y + message.cy);
        EXPECT_GE(WindowPos(TagStore.UrlList).y, message.y + message.cy);
    }

    QFont saved_ = QApplication::font();
};

TEST_F(DesktopFontTest, TheStatusLineFollowsTheDesktopFontAndTheZoom)
{
    SetDesktopPoints(16);
    StartOn({{"Alpha", "http://a/"}});
    ASSERT_EQ(Points(ChildWindows.TitleEntry), 16);
    ExpectStatusLineAt(16);

    SetDesktopPoints(22);
    Pump();
    EXPECT_EQ(Points(TagStore.TitleList), 22);
    ExpectStatusLineAt(22);

    WinSendMsg(ShellState.ClientWindow, WM_CHAR, static_cast<MPARAM>(KC_CTRL | KC_CHAR | (1u << 16)),
               MPFROM2SHORT('-', 0));
    ExpectStatusLineAt(21);
}

}  // namespace
