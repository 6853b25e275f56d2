// The preferences and the window geometry kept in the profile: what a first
// start uses, what a stored profile gives, and the two Window menu commands.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <functional>

#include "document/tag_store.h"
#include "platform/test_access.h"
#include "app/settings_commands.h"
#include "settings/settings.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"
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

// The part of the desktop the frame may use.
RECTL AvailableArea()
{
    RECTL area{};
    EXPECT_TRUE(WinQueryAvailableArea(HWND_DESKTOP, &area));
    return area;
}

// The frame's window shows where Qt shows any window asked to this place
// (desktop coordinates): the offscreen screen, like a window manager, moves
// a window against the left or top edge in by its frame margin.
void ExpectShownFrame(LONG x, LONG y, LONG cx, LONG cy)
{
    QWidget probe;
    probe.setGeometry(x, ScreenHeight() - y - cy, cx, cy);
    probe.show();
    QCoreApplication::processEvents();
    const QWidget* frame = platform::WidgetOfWindow(ShellState.FrameWindow);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry(), probe.geometry());
}

// The decoration the window system puts around the frame (the offscreen
// screen's is 2 pixels wide).
RECTL FrameMargins()
{
    RECTL margins{};
    EXPECT_TRUE(WinQueryFrameMargins(ShellState.FrameWindow, &margins));
    return margins;
}

// The frame, as the program placed it, lies whole inside the available
// area with its decoration, and is no smaller than the smallest frame.
void ExpectFrameInsideTheArea()
{
    const SWP frame = WindowPos(ShellState.FrameWindow);
    const RECTL area = AvailableArea();
    const RECTL margins = FrameMargins();
    EXPECT_GE(frame.x - margins.xLeft, area.xLeft);
    EXPECT_GE(frame.y - margins.yBottom, area.yBottom);
    EXPECT_LE(frame.x + frame.cx + margins.xRight, area.xRight);
    EXPECT_LE(frame.y + frame.cy + margins.yTop, area.yTop);
    EXPECT_GE(frame.cx, kSmallestFrameWidth);
    EXPECT_GE(frame.cy, kSmallestFrameHeight);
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
    StartOn({{"Alpha", "http://a/"}});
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
    StartOn({{"Alpha", "http://a/"}});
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
    StartOn({{"Alpha", "http://a/"}});
    const LONG cx = c.cx != 0 ? c.cx : (ScreenWidth() / 4) * 3 + 12;
    const LONG cy = c.cy != 0 ? c.cy : ScreenHeight() / 2 - 6;
    // A frame at the bottom edge has its lower border above it.
    ExpectFrame(c.x, std::max(c.y, FrameMargins().yBottom), cx, cy);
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

// The fitting of a frame to the available area, on a 1024 x 768 desktop
// whose panel takes the bottom 40 pixels.
struct FitCase {
    const char* name;
    FrameGeometry wanted;
    RECTL area;
    FrameGeometry fitted;
};

constexpr RECTL kDesktop{0, 40, 1024, 768};

TEST(FitFrameToAreaTest, KeepsTheFrameWholeInsideTheArea)
{
    const FitCase cases[] = {
        {"Fits", {150, 80, 500, 350}, kDesktop, {150, 80, 500, 350}},
        {"ExactlyTheArea", {0, 40, 1024, 728}, kDesktop, {0, 40, 1024, 728}},
        {"HalvesOf32767", {100, 100, 32767, 32767}, kDesktop, {0, 40, 1024, 728}},
        {"UnsignedHalvesOfMinusOne", {100, 100, 65535, 65535}, kDesktop, {0, 40, 1024, 728}},
        {"TooSmall", {100, 100, 1, 1}, kDesktop, {100, 100, 320, 200}},
        {"Negative", {100, 100, -50, -6}, kDesktop, {100, 100, 320, 200}},
        {"PastTheRightAndTop", {900, 700, 500, 350}, kDesktop, {524, 418, 500, 350}},
        {"PastTheLeftAndUnderThePanel", {-100, 10, 500, 350}, kDesktop, {0, 40, 500, 350}},
        {"HugePosition", {32767, 32767, 500, 350}, kDesktop, {524, 418, 500, 350}},
        {"AreaSmallerThanTheSmallestFrame", {10, 10, 612, 294}, {0, 0, 300, 150}, {0, 0, 300, 150}},
        {"NoScreen", {100, 100, 12, -6}, {0, 0, 0, 0}, {100, 100, 320, 200}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameGeometry fitted = FitFrameToArea(c.wanted, c.area);
        EXPECT_EQ(fitted.x, c.fitted.x);
        EXPECT_EQ(fitted.y, c.fitted.y);
        EXPECT_EQ(fitted.cx, c.fitted.cx);
        EXPECT_EQ(fitted.cy, c.fitted.cy);
    }
}

// The window manager's decoration (here a 1-pixel border and a 24-pixel
// title bar) lies outside the frame and must fit on the screen as well: on
// an 800 x 600 screen, and on the 400 x 300 an 800 x 600 screen is at the
// scale factor 2.
TEST(FitFrameToAreaTest, KeepsTheDecorationOnTheScreen)
{
    constexpr RECTL kSmall{0, 0, 800, 600};
    constexpr RECTL kScaled{0, 0, 400, 300};
    constexpr RECTL kBorderAndTitle{1, 1, 1, 24};
    struct Case {
        const char* name;
        FrameGeometry wanted;
        RECTL area;
        RECTL margins;
        FrameGeometry fitted;
    };
    const Case cases[] = {
        {"Fits", {100, 100, 500, 300}, kSmall, kBorderAndTitle, {100, 100, 500, 300}},
        {"LargerSavedSize", {100, 100, 1024, 768}, kSmall, kBorderAndTitle, {1, 1, 798, 575}},
        {"TitleBarAboveTheTop", {50, 300, 500, 300}, kSmall, kBorderAndTitle, {50, 276, 500, 300}},
        {"BorderLeftOfTheScreen", {0, 0, 500, 300}, kSmall, kBorderAndTitle, {1, 1, 500, 300}},
        {"ScaledScreen", {100, 100, 612, 294}, kScaled, kBorderAndTitle, {1, 1, 398, 275}},
        {"ScaledScreenSmallFrame", {0, 200, 100, 100}, kScaled, kBorderAndTitle, {1, 76, 320, 200}},
        {"NoDecoration", {100, 100, 1024, 768}, kSmall, {0, 0, 0, 0}, {0, 0, 800, 600}},
        {"PanelAndTitle", {0, 500, 400, 300}, {0, 40, 800, 600}, kBorderAndTitle, {1, 276, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameGeometry fitted = FitFrameToArea(c.wanted, c.area, c.margins);
        EXPECT_EQ(fitted.x, c.fitted.x);
        EXPECT_EQ(fitted.y, c.fitted.y);
        EXPECT_EQ(fitted.cx, c.fitted.cx);
        EXPECT_EQ(fitted.cy, c.fitted.cy);
        // The frame and its decoration lie inside the area.
        EXPECT_GE(fitted.x - c.margins.xLeft, c.area.xLeft);
        EXPECT_GE(fitted.y - c.margins.yBottom, c.area.yBottom);
        EXPECT_LE(fitted.x + fitted.cx + c.margins.xRight, c.area.xRight);
        EXPECT_LE(fitted.y + fitted.cy + c.margins.yTop, c.area.yTop);
    }
}

TEST(IsSplitInsideFrameTest, TheGapMustFallInsideTheFrame)
{
    struct {
        SHORT offset, referenceWidth;
        LONG frameWidth;
        bool inside;
    } const cases[] = {
        {40, 500, 400, true},        {249, 500, 400, true},     {250, 500, 400, false},
        {-249, 500, 400, true},      {-250, 500, 400, false},   {100, -400, 400, false},
        {32767, 32767, 400, false},  {-32768, 32767, 400, false}, {199, 0, 400, true},
        {200, 0, 400, false},        {-199, 0, 400, true},      {5, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " at " << c.referenceWidth << " in " << c.frameWidth);
        EXPECT_EQ(IsSplitInsideFrame(c.offset, c.referenceWidth, c.frameWidth), c.inside);
    }
}

// A value of the wrong kind or length in the profile, as another program or
// a hand in an editor leaves it: the setting keeps its default, and the
// window opens as on a first start.
struct DamagedValueCase {
    const char* name;
    const char* key;
    bool asText;
    std::string written;
    LONG SettingsRecord::*field;
    LONG expected;
};

void PrintTo(const DamagedValueCase& c, std::ostream* os)
{
    *os << c.name;
}

void WriteProfileBytes(const char* key, const std::string& bytes)
{
    const HINI profile = PrfOpenProfile(0, "TIVORA.INI");
    ASSERT_NE(profile, 0);
    EXPECT_TRUE(PrfWriteProfileData(profile, "Profile", key, bytes.data(), static_cast<ULONG>(bytes.size())));
    PrfCloseProfile(profile);
}

std::string BytesOf(LONG value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<ULONG>(value) >> (8 * i)) & 0xFF);
    return bytes;
}

class DamagedValueTest : public ProgramTest, public ::testing::WithParamInterface<DamagedValueCase> {};

TEST_P(DamagedValueTest, CountsAsMissing)
{
    const DamagedValueCase& c = GetParam();
    if (c.asText)
        WriteProfileText(c.key, c.written);
    else
        WriteProfileBytes(c.key, c.written);
    StartOn({{"Alpha", "http://a/"}});
    EXPECT_EQ(Settings.*c.field, c.expected);
    ExpectFrame(100, 100, (ScreenWidth() / 4) * 3 + 12, ScreenHeight() / 2 - 6);
    ExpectFrameInsideTheArea();
    EXPECT_EQ(ShownSplitOffset(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedValueTest,
    ::testing::Values(
        DamagedValueCase{"WindowSizeAsText", "WindowSize", true, "1024", &SettingsRecord::WindowSize, 0},
        DamagedValueCase{"WindowSizeTooShort", "WindowSize", false, "\x64\x02", &SettingsRecord::WindowSize, 0},
        DamagedValueCase{"WindowSizeTooLong", "WindowSize", false, BytesOf(MakeLong(400, 300)) + "junk",
                         &SettingsRecord::WindowSize, 0},
        DamagedValueCase{"WindowPosAsText", "WindowPos", true, "1024", &SettingsRecord::WindowPos,
                         MakeLong(100, 100)},
        DamagedValueCase{"SplitPosAsText", "SplitPos", true, "9999", &SettingsRecord::SplitPos, 0},
        DamagedValueCase{"FlagAsText", "Confirm_Quit", true, "0000", &SettingsRecord::Confirm_Quit, 1},
        DamagedValueCase{"FlagTooLong", "Edit_Popup", false, BytesOf(1) + '\0', &SettingsRecord::Edit_Popup, 0},
        DamagedValueCase{"NumberAsText", "Delay_Help", true, "1000", &SettingsRecord::Delay_Help, 0}),
    [](const ::testing::TestParamInfo<DamagedValueCase>& p) { return std::string(p.param.name); });

// Stored geometry of the right kind that no screen can show: the frame
// opens whole inside the available area, the split bar inside the frame.
// kFill stands for the whole width or height of the area less the frame's
// decoration, kFar for a place against its right or top edge; the left and
// bottom edges lie inside the decoration too.
constexpr LONG kFill = -100001;
constexpr LONG kFar = -100002;

struct DamagedGeometryCase {
    const char* name;
    LONG windowPos, windowSize, splitPos;
    LONG x, y, cx, cy, splitOffset;
};

void PrintTo(const DamagedGeometryCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedGeometryTest : public ProgramTest, public ::testing::WithParamInterface<DamagedGeometryCase> {};

TEST_P(DamagedGeometryTest, OpensWholeOnTheScreen)
{
    const DamagedGeometryCase& c = GetParam();
    WriteProfileLong("WindowPos", c.windowPos);
    WriteProfileLong("WindowSize", c.windowSize);
    WriteProfileLong("SplitPos", c.splitPos);
    StartOn({{"Alpha", "http://a/"}});
    // The frame's room: the available area less the decoration around it.
    const RECTL area = AvailableArea();
    const RECTL margins = FrameMargins();
    const RECTL room{area.xLeft + margins.xLeft, area.yBottom + margins.yBottom, area.xRight - margins.xRight,
                     area.yTop - margins.yTop};
    const LONG cx = c.cx == kFill ? room.xRight - room.xLeft : c.cx;
    const LONG cy = c.cy == kFill ? room.yTop - room.yBottom : c.cy;
    const LONG x = c.x == kFar ? room.xRight - cx : std::max(c.x, room.xLeft);
    const LONG y = c.y == kFar ? room.yTop - cy : std::max(c.y, room.yBottom);
    const SWP frame = WindowPos(ShellState.FrameWindow);
    EXPECT_EQ(frame.x, x);
    EXPECT_EQ(frame.y, y);
    EXPECT_EQ(frame.cx, cx);
    EXPECT_EQ(frame.cy, cy);
    ExpectShownFrame(frame.x, frame.y, frame.cx, frame.cy);
    ExpectFrameInsideTheArea();
    EXPECT_EQ(Split.SplitOffset, c.splitOffset);
    EXPECT_EQ(ShownSplitOffset(), c.splitOffset);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedGeometryTest,
    ::testing::Values(
        DamagedGeometryCase{"SizeHalvesOf32767", MakeLong(100, 100), MakeLong(32767, 32767), 0, 0, 0, kFill, kFill,
                            0},
        DamagedGeometryCase{"NegativeSizeHalves", MakeLong(100, 100), MakeLong(-200, -100), 0, 0, 0, kFill, kFill,
                            0},
        DamagedGeometryCase{"TinySize", MakeLong(100, 100), MakeLong(1, 1), 0, 100, 100, 320, 200, 0},
        DamagedGeometryCase{"NegativePosition", MakeLong(-100, -50), MakeLong(500, 350), 0, 0, 0, 500, 350, 0},
        DamagedGeometryCase{"PastTheRightAndTopEdges", MakeLong(700, 500), MakeLong(500, 350), 0, kFar, kFar, 500,
                            350, 0},
        DamagedGeometryCase{"HugePosition", MakeLong(32767, 32767), MakeLong(500, 350), 0, 100, 100, 500, 350, 0},
        DamagedGeometryCase{"WhollyOffTheScreen", MakeLong(-2000, 50), MakeLong(500, 350), 0, 100, 100, 500, 350, 0},
        DamagedGeometryCase{"EverythingAtTheLimits", MakeLong(-32768, -32768), MakeLong(32767, 32767),
                            MakeLong(32767, 32767), 0, 0, kFill, kFill, 0},
        DamagedGeometryCase{"SplitPastTheRightEdge", MakeLong(100, 100), MakeLong(400, 300), MakeLong(300, 500), 100,
                            100, 400, 300, 0},
        DamagedGeometryCase{"SplitOnTheLeftEdge", MakeLong(100, 100), MakeLong(400, 300), MakeLong(-200, 400), 100,
                            100, 400, 300, 0},
        DamagedGeometryCase{"SplitNearTheLeftEdge", MakeLong(100, 100), MakeLong(400, 300), MakeLong(-190, 400), 100,
                            100, 400, 300, -190},
        DamagedGeometryCase{"SplitWithNegativeWidth", MakeLong(100, 100), MakeLong(400, 300), MakeLong(100, -400),
                            100, 100, 400, 300, 0},
        DamagedGeometryCase{"SplitWithoutWidthOutside", MakeLong(100, 100), MakeLong(400, 300), MakeLong(250, 0), 100,
                            100, 400, 300, 0},
        DamagedGeometryCase{"SplitWithoutWidthInside", MakeLong(100, 100), MakeLong(400, 300), MakeLong(50, 0), 100,
                            100, 400, 300, 50}),
    [](const ::testing::TestParamInfo<DamagedGeometryCase>& p) { return std::string(p.param.name); });

TEST_F(WindowSettingsTest, WriteSettingsStoresEveryKey)
{
    StartOn({{"Alpha", "http://a/"}});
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
    // The lists show the desktop's font: none is stored.
    EXPECT_EQ(ProfileText("FontNameSize"), "");
    EXPECT_EQ(Settings.FontNameSize, "");
}

// A font is stored only when the user chose it; the desktop's font is
// followed. What "Save current Position" stores for each way the lists got
// their font, and what the next start shows.
TEST_F(WindowSettingsTest, SavePositionStoresOnlyAChosenFont)
{
    const auto zoomIn = [] {
        WinSendMsg(ShellState.ClientWindow, WM_CHAR, static_cast<MPARAM>(KC_CTRL | KC_CHAR | (1u << 16)),
                   MPFROM2SHORT('+', 0));
    };
    const auto dropFont = [] {
        const char font[] = "15.DejaVu Serif";
        WinSetPresParam(ShellState.ClientWindow, PP_FONTNAMESIZE, sizeof font, font);
    };
    const auto zoomInAndBack = [&zoomIn] {
        zoomIn();
        WinSendMsg(ShellState.ClientWindow, WM_CHAR, static_cast<MPARAM>(KC_CTRL | KC_CHAR | (1u << 16)),
                   MPFROM2SHORT('0', 0));
    };
    struct Case {
        const char* name;
        const char* storedBefore;  // the profile's font at start, or null
        std::function<void()> act;
        bool stored;
    };
    const Case cases[] = {
        {"desktop font", nullptr, [] {}, false},
        {"zoomed", nullptr, zoomIn, true},
        {"zoomed and back with Ctrl+0", nullptr, zoomInAndBack, false},
        {"font dropped on the window", nullptr, dropFont, true},
        {"font from an older profile", "17.DejaVu Sans", [] {}, true},
        {"older profile's font, then Ctrl+0", "17.DejaVu Sans", zoomInAndBack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.storedBefore != nullptr)
            WriteProfileText("FontNameSize", c.storedBefore);
        if (started_)
            Restart();
        else
            StartOn({{"Alpha", "http://a/"}});
        if (c.storedBefore != nullptr) {
            ASSERT_EQ(FontNameSizeOf(ChildWindows.TitleEntry).substr(0, 3), "17.");
        }
        c.act();
        const std::string shown = FontNameSizeOf(ChildWindows.TitleEntry);
        Command(cmd::SavePosition);
        EXPECT_EQ(ProfileText("FontNameSize"), c.stored ? shown : "");

        // The next start shows the stored font, or the desktop's.
        Restart();
        EXPECT_EQ(FontNameSizeOf(ChildWindows.TitleEntry), shown);
        WriteProfileText("FontNameSize", "");
    }
}

TEST_F(WindowSettingsTest, RestoreDefaultPositionStoresAndShowsItAtOnce)
{
    StartOn({{"Alpha", "http://a/"}});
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
    EXPECT_EQ(ProfileText("FontNameSize"), "");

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
    StartOn({{"Alpha", "http://a/"}});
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

// Under Wayland the program never learns where its frame is: "Save current
// Position" stores the size and the split bar and keeps the place stored
// before, which a later start (under X11) still finds.
TEST_F(WindowSettingsTest, WhereWindowsCannotBePlacedOnlyTheSizeIsSaved)
{
    struct RealPlatformAfterwards {
        ~RealPlatformAfterwards() { platform::FakePlatformName(nullptr); }
    } realPlatformAfterwards;
    for (const char* name : {"wayland", "wayland-egl"}) {
        SCOPED_TRACE(name);
        WriteProfileLong("WindowPos", MakeLong(200, 150));
        if (started_)
            Restart();
        else
            StartOn({{"Alpha", "http://a/"}});
        platform::FakePlatformName(name);
        ASSERT_EQ(WinCanPlaceWindows(), FALSE);
        PlaceFrame(30, 40, 500, 350);
        Split.SplitOffset = -40;
        WinSendMsg(ShellState.FrameWindow, WM_SIZE, 0, 0);
        Command(cmd::SavePosition);
        EXPECT_EQ(ProfileLong("WindowPos"), MakeLong(200, 150));
        EXPECT_EQ(ProfileLong("WindowSize"), MakeLong(500, 350));
        EXPECT_EQ(ProfileLong("SplitPos"), MakeLong(-40, 500));

        platform::FakePlatformName(nullptr);
        Restart();
        ExpectFrame(200, 150, 500, 350);
        EXPECT_EQ(ShownSplitOffset(), -40);
    }
    // Where windows can be placed, the place is saved as ever.
    platform::FakePlatformName("xcb");
    PlaceFrame(30, 40, 500, 350);
    Command(cmd::SavePosition);
    EXPECT_EQ(ProfileLong("WindowPos"), MakeLong(30, 40));
}

}  // namespace
