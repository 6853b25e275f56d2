// The toolbar: 14 bitmap buttons in two sizes, each issuing its command,
// never taking the focus and never disabled, and rebuilt whole when the
// icon size changes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QSet>
#include <QTest>

#include "app/timer_duties.h"
#include "document/tag_store.h"
#include "platform/test_access.h"
#include "settings/settings.h"
#include "tests/support/program_fixture.h"
#include "ui/command_ids.h"
#include "ui/fly_over.h"
#include "ui/shell_state.h"
#include "ui/toolbar.h"

namespace {

constexpr USHORT kCommands[kToolbarButtonCount] = {
    cmd::Open,         cmd::Save,          cmd::Find,          cmd::FindNext,       cmd::Promote,
    cmd::Demote,       cmd::AddTag,        cmd::DeleteTag,     cmd::MoveToTop,      cmd::MoveToBottom,
    cmd::SortAscending, cmd::SortDescending, cmd::UndoSort,    cmd::Quit,
};

QAbstractButton* ButtonWidget(int i)
{
    return qobject_cast<QAbstractButton*>(platform::WidgetOfWindow(Toolbar.ToolbarButtons[i]));
}

// The picture a button shows.
QImage Picture(int i)
{
    QAbstractButton* button = ButtonWidget(i);
    if (button == nullptr)
        return {};
    return button->icon().pixmap(button->iconSize()).toImage();
}

int Colours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

class ToolbarTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        StartOn({{"Beta", "http://b/"}, {"Alpha", "http://a/"}});
        WinStopTimer(0, ShellState.ClientWindow, kTickTimer);
        seam_->asked.clear();
    }

    // Each button: a child of the client with its command's id and the
    // bitmap of the set, at the size of the set.
    void ExpectButtons(ULONG firstBitmap, LONG size, const QSize (&pictures)[kToolbarButtonCount])
    {
        for (int i = 0; i < kToolbarButtonCount; ++i) {
            SCOPED_TRACE(i);
            const HWND button = Toolbar.ToolbarButtons[i];
            ASSERT_TRUE(WinIsWindow(0, button));
            EXPECT_EQ(WinQueryWindow(button, QW_PARENT), ShellState.ClientWindow);
            EXPECT_EQ(WinQueryWindow(button, QW_OWNER), ShellState.ClientWindow);
            EXPECT_EQ(WinWindowFromID(ShellState.ClientWindow, kCommands[i]), button);
            EXPECT_EQ(Text(button), "#" + std::to_string(firstBitmap + i));
            EXPECT_EQ(WindowPos(button).cx, size);
            EXPECT_EQ(WindowPos(button).cy, size);
            const QImage picture = Picture(i);
            EXPECT_EQ(picture.size(), pictures[i]);
            EXPECT_LE(Colours(picture), 16) << "more colours than 16";
            EXPECT_GT(Colours(picture), 1) << "a blank picture";
        }
    }
};

TEST_F(ToolbarTest, SmallAndLargeSetsShowTheirBitmaps)
{
    const QSize small(16, 15);
    const QSize large(32, 30);
    ExpectButtons(301, 25,
                  {small, small, small, small, small, small, small, small, small, small, small, small, small,
                   QSize(17, 15)});
    Settings.Large_Icons = 1;
    SwitchToolbarIconSize();
    ExpectButtons(401, 35,
                  {large, large, large, large, large, large, large, large, large, QSize(26, 24), large, large, large,
                   QSize(32, 28)});
}

TEST_F(ToolbarTest, ButtonsNeverTakeTheFocusAndStayEnabled)
{
    WinSetFocus(HWND_DESKTOP, TagStore.UrlList);
    // Undo Sort and Find Next are disabled in the menu, not on the toolbar.
    for (int i : {3, 12}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ButtonWidget(i)->isEnabled());
        FlyOver.FlyOverCountdown = 0;
        QTest::mouseClick(ButtonWidget(i), Qt::LeftButton);
        EXPECT_EQ(FlyOver.FlyOverCountdown, 10);
        EXPECT_NE(WinQueryFocus(HWND_DESKTOP), Toolbar.ToolbarButtons[i]);
    }
    QTest::mouseClick(ButtonWidget(5), Qt::LeftButton);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha", "Beta"}));
}

// Disabled: a click on a button moves the focus to the frame, because Qt
// gives a click's focus to the nearest ancestor that takes focus by click,
// and the client widget does (platform/frame_window.cpp).
TEST_F(ToolbarTest, ClickingAButtonLeavesTheFocusWhereItWas)
{
    WinSetFocus(HWND_DESKTOP, TagStore.UrlList);
    QTest::mouseClick(ButtonWidget(5), Qt::LeftButton);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), TagStore.UrlList);
}

TEST_F(ToolbarTest, InsertInAListPressesAddTag)
{
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    FlyOver.FlyOverCountdown = 0;
    QTest::keyClick(platform::WidgetOfWindow(TagStore.TitleList), Qt::Key_Insert);
    Pump();
    EXPECT_EQ(TagStore.TagCount, 3);
    EXPECT_EQ(FlyOver.FlyOverCountdown, 10);
}

TEST_F(ToolbarTest, RebuildReplacesEveryButtonWithWorkingOnes)
{
    HWND before[kToolbarButtonCount];
    std::copy(std::begin(Toolbar.ToolbarButtons), std::end(Toolbar.ToolbarButtons), before);
    Settings.Large_Icons = 1;
    SwitchToolbarIconSize();
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        EXPECT_FALSE(WinIsWindow(0, before[i])) << i;
        EXPECT_NE(Toolbar.ToolbarButtons[i], before[i]) << i;
    }
    // The new buttons issue their commands and show their help.
    QTest::mouseClick(ButtonWidget(10), Qt::LeftButton);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha", "Beta"}));
    QTest::mouseMove(ButtonWidget(11), QPoint(10, 10));
    ASSERT_NE(FlyOver.FlyOverWindow, NULLHANDLE);
    EXPECT_EQ(Text(FlyOver.FlyOverWindow), "Sort Descending");

    // Agreeing setting and size: nothing is rebuilt.
    std::copy(std::begin(Toolbar.ToolbarButtons), std::end(Toolbar.ToolbarButtons), before);
    SwitchToolbarIconSize();
    for (int i = 0; i < kToolbarButtonCount; ++i)
        EXPECT_EQ(Toolbar.ToolbarButtons[i], before[i]) << i;
}

}  // namespace
