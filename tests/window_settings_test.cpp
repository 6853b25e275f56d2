// The preferences and the window geometry kept in the profile: what a first
// start uses, what a stored profile gives, and the two Window menu commands.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <array>

#include "app/child_windows.h"
#include "app/shell_state.h"
#include "document/tag_store.h"
#include "settings/settings.h"
#include "tests/support/program_fixture.h"
#include "ui/command_ids.h"
#include "ui/split_bar.h"
#include "ui/toolbar.h"

namespace {

using WindowSettingsTest = ProgramTest;

LONG ScreenWidth()
{
    return WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
}

LONG ScreenHeight()
{
    return WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
}

// Where Qt shows a top-level window asked to this x: the offscreen screen
// keeps a window's frame margin on the screen, so x 0 shows a little right.
LONG ShownX(LONG x)
{
    QWidget probe;
    probe.setGeometry(x, 100, 50, 50);
    probe.show();
    QCoreApplication::processEvents();
    return probe.geometry().x();
}

void ExpectFrame(LONG x, LONG y, LONG cx, LONG cy)
{
    const SWP frame = WindowPos(ShellState.FrameWindow);
    EXPECT_EQ(frame.x, ShownX(x));
    EXPECT_EQ(frame.y, y);
    EXPECT_EQ(frame.cx, cx);
    EXPECT_EQ(frame.cy, cy);
}

// The split bar where the layout put it, read from the title list's width.
LONG ShownSplitOffset()
{
    RECTL frame;
    WinQueryWindowRect(ShellState.FrameWindow, &frame);
    return WindowPos(TagStore.TitleList).cx + 2 - frame.xRight / 2;
}

std::string FontNameSizeOf(HWND hwnd)
{
    const FONTMETRICS metrics = FontMetricsOf(hwnd);
    return std::to_string((metrics.sNominalPointSize + 5) / 10) + "." + metrics.szFamilyname;
}

// The nine preferences, each by its profile key, in the profile's order.
struct Preference {
    const char* key;
    LONG SettingsRecord::*field;
};
constexpr std::array<Preference, 9> kPreferences = {{
    {"Confirm_Quit", &SettingsRecord::Confirm_Quit},
    {"Confirm_Save", &SettingsRecord::Confirm_Save},
    {"Create_Backup", &SettingsRecord::Create_Backup},
    {"FlyOverHelp", &SettingsRecord::FlyOverHelp},
    {"Large_Icons", &SettingsRecord::Large_Icons},
    {"Confirm_Delete", &SettingsRecord::Confirm_Delete},
    {"Confirm_Discard", &SettingsRecord::Confirm_Discard},
    {"Delay_Help", &SettingsRecord::Delay_Help},
    {"Edit_Popup", &SettingsRecord::Edit_Popup},
}};

void ExpectPreferences(const std::array<LONG, kPreferences.size()>& expected)
{
    for (std::size_t i = 0; i < kPreferences.size(); ++i)
        EXPECT_EQ(Settings.*kPreferences[i].field, expected[i]) << kPreferences[i].key;
}

TEST_F(WindowSettingsTest, FirstStartWithoutAProfileUsesTheDefaults)
{
    WriteFile("explore.ini", QuicklistBytes({{"Alpha", "http://a/"}}));
    Start();
    ExpectPreferences({1, 1, 1, 1, 0, 1, 1, 0, 0});
    EXPECT_EQ(Toolbar.ButtonSize, 25);
    ExpectFrame(100, 100, (ScreenWidth() / 4) * 3 + 12, ScreenHeight() / 2 - 6);
    EXPECT_EQ(Split.SplitOffset, 0);
    EXPECT_EQ(ShownSplitOffset(), 0);
}

TEST_F(WindowSettingsTest, StoredPreferencesAndFontAreUsed)
{
    const std::array<LONG, kPreferences.size()> stored = {0, 0, 0, 0, 1, 0, 0, 1, 1};
    for (std::size_t i = 0; i < kPreferences.size(); ++i)
        WriteProfileLong(kPreferences[i].key, stored[i]);
    WriteProfileText("FontNameSize", "17.DejaVu Sans");
    WriteFile("explore.ini", QuicklistBytes({{"Alpha", "http://a/"}}));
    Start();
    ExpectPreferences(stored);
    EXPECT_EQ(Toolbar.ButtonSize, 35);
    EXPECT_EQ(WindowPos(Toolbar.ToolbarButtons[0]).cx, 35);
    // Whole points: the metrics report the size as rendered (17.3).
    EXPECT_EQ((FontTenths(TagStore.TitleList) + 5) / 10, 17);
    EXPECT_EQ((FontTenths(ChildWindows.UrlEntry) + 5) / 10, 17);
    // Without Confirm_Quit the program ends at once.
    Command(cmd::Quit);
    EXPECT_TRUE(Pump());
    EXPECT_TRUE(seam_->asked.empty());
}

// A stored geometry and what the frame and the split bar make of it. The
// sizes 0 stand for the screen-based default size.
struct GeometryCase {
    const char* name;
    LONG windowPos, windowSize, splitPos;
    LONG x, y, cx, cy, splitOffset;
};

void PrintTo(const GeometryCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoredGeometryTest : public ProgramTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(StoredGeometryTest, PlacesTheFrameAndTheSplitBar)
{
    const GeometryCase& c = GetParam();
    WriteProfileLong("WindowPos", c.windowPos);
    WriteProfileLong("WindowSize", c.windowSize);
    WriteProfileLong("SplitPos", c.splitPos);
    WriteFile("explore.ini", QuicklistBytes({{"Alpha", "http://a/"}}));
    Start();
    const LONG cx = c.cx != 0 ? c.cx : (ScreenWidth() / 4) * 3 + 12;
    const LONG cy = c.cy != 0 ? c.cy : ScreenHeight() / 2 - 6;
    ExpectFrame(c.x, c.y, cx, cy);
    EXPECT_EQ(Split.SplitOffset, c.splitOffset);
    EXPECT_EQ(ShownSplitOffset(), c.splitOffset);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredGeometryTest,
    ::testing::Values(
        GeometryCase{"AllStored", MakeLong(150, 80), MakeLong(500, 350), MakeLong(40, 500), 150, 80, 500, 350, 40},
        GeometryCase{"WidthZeroGivesTheScreenSize", MakeLong(150, 80), MakeLong(0, 350), 0, 150, 80, 0, 0, 0},
        GeometryCase{"HeightZeroGivesTheScreenSize", MakeLong(150, 80), MakeLong(500, 0), 0, 150, 80, 0, 0, 0},
        GeometryCase{"XZeroIsAPosition", MakeLong(0, 50), MakeLong(400, 300), 0, 0, 50, 400, 300, 0},
        GeometryCase{"YZeroIsAPosition", MakeLong(60, 0), MakeLong(400, 300), 0, 60, 0, 400, 300, 0},
        GeometryCase{"BothZeroIsTheDefaultPosition", 0, MakeLong(400, 300), 0, 100, 100, 400, 300, 0},
        GeometryCase{"SplitWithoutOffsetIsIgnored", MakeLong(100, 100), MakeLong(400, 300), MakeLong(0, 200), 100,
                     100, 400, 300, 0},
        GeometryCase{"NegativeSplitOffset", MakeLong(100, 100), MakeLong(400, 300), MakeLong(-30, 400), 100, 100, 400,
                     300, -30},
        GeometryCase{"SplitRescaledToTheFrame", MakeLong(100, 100), MakeLong(400, 300), MakeLong(100, 800), 100, 100,
                     400, 300, 50}),
    [](const ::testing::TestParamInfo<GeometryCase>& p) { return std::string(p.param.name); });

TEST_F(WindowSettingsTest, WriteSettingsStoresEveryKey)
{
    WriteFile("explore.ini", QuicklistBytes({{"Alpha", "http://a/"}}));
    Start();
    Settings.Confirm_Save = 0;
    Settings.Delay_Help = 1;
    Settings.WindowPos = MakeLong(-20, 7);
    Settings.SplitPos = MakeLong(-5, 640);
    Settings.WindowSize = MakeLong(700, 400);
    WriteSettings();
    const std::pair<const char*, LONG> expected[] = {
        {"Confirm_Quit", 1},          {"Confirm_Save", 0},      {"Create_Backup", 1},
        {"FlyOverHelp", 1},           {"Large_Icons", 0},       {"Confirm_Delete", 1},
        {"Confirm_Discard", 1},       {"Delay_Help", 1},        {"Edit_Popup", 0},
        {"WindowPos", MakeLong(-20, 7)}, {"SplitPos", MakeLong(-5, 640)}, {"WindowSize", MakeLong(700, 400)},
    };
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ProfileLong(key), value);
    }
    EXPECT_EQ(ProfileText("FontNameSize"), FontNameSizeOf(ChildWindows.TitleEntry));
    EXPECT_EQ(Settings.FontNameSize, FontNameSizeOf(ChildWindows.TitleEntry));
}

TEST_F(WindowSettingsTest, RestoreDefaultPositionStoresAndShowsItAtOnce)
{
    WriteFile("explore.ini", QuicklistBytes({{"Alpha", "http://a/"}}));
    Start();
    PlaceFrame(30, 40, 500, 350);
    Split.SplitOffset = 40;
    WinSendMsg(ShellState.FrameWindow, WM_SIZE, 0, 0);
    ASSERT_EQ(ShownSplitOffset(), 40);

    Command(cmd::RestorePosition);
    ExpectFrame(100, 100, 612, 294);
    EXPECT_EQ(Split.SplitOffset, 0);
    EXPECT_EQ(ShownSplitOffset(), 0);
    EXPECT_EQ(WindowPos(TagStore.TitleList).cx, 612 / 2 - 2);
    EXPECT_EQ(ProfileLong("WindowPos"), MakeLong(100, 100));
    EXPECT_EQ(ProfileLong("WindowSize"), 0x01260264);
    EXPECT_EQ(ProfileLong("SplitPos"), 0);
    EXPECT_EQ(ProfileLong("Confirm_Quit"), 1);
    EXPECT_EQ(ProfileText("FontNameSize"), FontNameSizeOf(ChildWindows.TitleEntry));

    // The frame already at the default place: the split bar is centred all
    // the same.
    Split.SplitOffset = 25;
    WinSendMsg(ShellState.FrameWindow, WM_SIZE, 0, 0);
    ASSERT_EQ(ShownSplitOffset(), 25);
    Command(cmd::RestorePosition);
    EXPECT_EQ(ShownSplitOffset(), 0);
}

TEST_F(WindowSettingsTest, SavedPositionComesBackAfterARestart)
{
    WriteFile("explore.ini", QuicklistBytes({{"Alpha", "http://a/"}}));
    Start();
    PlaceFrame(150, 80, 500, 350);
    Split.SplitOffset = -40;
    WinSendMsg(ShellState.FrameWindow, WM_SIZE, 0, 0);
    ASSERT_EQ(ShownSplitOffset(), -40);

    Command(cmd::SavePosition);
    EXPECT_EQ(ProfileLong("WindowPos"), MakeLong(150, 80));
    EXPECT_EQ(ProfileLong("WindowSize"), MakeLong(500, 350));
    EXPECT_EQ(ProfileLong("SplitPos"), MakeLong(-40, 500));

    Restart();
    ExpectFrame(150, 80, 500, 350);
    EXPECT_EQ(Split.SplitOffset, -40);
    EXPECT_EQ(ShownSplitOffset(), -40);
}

}  // namespace
