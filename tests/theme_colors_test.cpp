// The window follows the desktop's light or dark theme: every text reads on
// its background, the window's own areas take the theme's window colour, and
// a theme changed while the program runs recolours it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QWidget>
#include <string>

#include "document/tag_store.h"
#include "platform/palette_colors.h"
#include "platform/test_access.h"
#include "tests/support/program_fixture.h"
#include "tests/support/theme_palettes.h"
#include "ui/child_windows.h"
#include "ui/fly_over.h"
#include "ui/shell_state.h"

namespace {

using platform::ContrastRatio;
using platform::kReadableContrast;

// One input for ReadableAccent with what must hold of its result. keptAsItIs says whether the
// accent comes back unchanged, stillBlue whether the result has more blue than red.
struct AccentCase {
    const char* name;
    QRgb accent;
    QRgb text;
    QRgb background;
    bool keptAsItIs;
    bool stillBlue;
};

// GoogleTest finds this overload through the type's namespace and shows the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const AccentCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadableAccentTest : public ::testing::TestWithParam<AccentCase> {};

TEST_P(ReadableAccentTest, ReadsOnItsBackgroundAndStaysAsCloseAsItCan)
{
    const AccentCase& c = GetParam();
    const QRgb accent = platform::ReadableAccent(c.accent, c.text, c.background);
    EXPECT_GE(ContrastRatio(accent, c.background), kReadableContrast);
    // Compared both ways: an accent expected to stay must not be touched, and one expected to
    // change must not come back as it was. The whole QRgb is compared, alpha included, and qRgb
    // makes that 255.
    EXPECT_EQ(accent == c.accent, c.keptAsItIs);
    // Navy (0, 0, 128) has 128 over 0 and must stay blue; the grey (53, 53, 53) has equal parts,
    // so its replacement must not gain a blue tint.
    EXPECT_EQ(qBlue(accent) > qRed(accent), c.stillBlue);
}

// The second and third accents are the Highlight colours of DarkPalette and LightPalette. In the
// last case accent and background are both (53, 53, 53), so there is no contrast at all to begin
// with and the accent has to change.
INSTANTIATE_TEST_SUITE_P(
    Colours, ReadableAccentTest,
    ::testing::Values(AccentCase{"NavyOnLightGrey", qRgb(0, 0, 128), qRgb(0, 0, 0), qRgb(204, 204, 204), true, true},
                      AccentCase{"DarkBlueOnDarkGrey", qRgb(18, 96, 138), qRgb(255, 255, 255), qRgb(61, 61, 61), false, true},
                      AccentCase{"PaleBlueOnWhite", qRgb(48, 140, 198), qRgb(0, 0, 0), qRgb(255, 255, 255), false, true},
                      AccentCase{"AccentTheColourOfTheBackground", qRgb(53, 53, 53), qRgb(255, 255, 255),
                                 qRgb(53, 53, 53), false, false}));

enum class Theme { Light, Dark };

QPalette PaletteOf(Theme theme)
{
    return theme == Theme::Dark ? DarkPalette() : LightPalette();
}

// When atStart and shown are equal, the theme is set once before the program starts and not
// changed again.
struct ThemeCase {
    const char* name;
    Theme atStart;
    Theme shown;  // the theme after a change while the program runs
};

void PrintTo(const ThemeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThemeTest : public ProgramTest, public ::testing::WithParamInterface<ThemeCase> {
protected:
    void SetUp() override
    {
        // The palette belongs to the one QApplication shared by the whole test run, so it is saved
        // before the test sets a theme.
        saved_ = QApplication::palette();
        ProgramTest::SetUp();
    }
    void TearDown() override
    {
        // The fixture is torn down first, so the palette is put back only afterwards; without
        // restoring it, later tests would run in this test's theme.
        ProgramTest::TearDown();
        QApplication::setPalette(saved_);
    }

    // Reads the colours from the widget's own palette, not the application's, so a widget that
    // missed a theme change fails here. A failure names both colours, such as "#ffffff on
    // #2a2a2a".
    static void ExpectReads(const char* what, QWidget* widget, QPalette::ColorRole text, QPalette::ColorRole background)
    {
        ASSERT_NE(widget, nullptr) << what;
        const QPalette& palette = widget->palette();
        EXPECT_GE(ContrastRatio(palette.color(text).rgb(), palette.color(background).rgb()), kReadableContrast)
            << what << ": " << palette.color(text).name().toStdString() << " on "
            << palette.color(background).name().toStdString();
    }

    QPalette saved_;
};

TEST_P(ThemeTest, EveryTextReadsAndTheWindowTakesTheThemesColour)
{
    const ThemeCase& c = GetParam();
    // Set before StartOn, so that the windows are created under the starting theme.
    QApplication::setPalette(PaletteOf(c.atStart));
    StartOn({{"Alpha", "http://a/"}, {"Beta", "http://b/"}});
    // Only the two cases that change theme come in here; Pump then delivers pending events before
    // any colour is read.
    if (c.shown != c.atStart) {
        QApplication::setPalette(PaletteOf(c.shown));
        Pump();
    }
    // Expectations follow the theme shown last: DarkChosenWhileRunning starts light but must end
    // with the window colour (53, 53, 53).
    const QPalette theme = PaletteOf(c.shown);

    using platform::WidgetOfWindow;
    const struct {
        const char* name;
        HWND hwnd;
    } fields[] = {{"title list", TagStore.TitleList},
                  {"URL list", TagStore.UrlList},
                  {"title entry", ChildWindows.TitleEntry},
                  {"URL entry", ChildWindows.UrlEntry},
                  {"message line", ChildWindows.MessageLine},
                  {"tag counter", ChildWindows.TagCounterField},
                  {"change indicator", ChildWindows.ChangeStateField}};
    for (const auto& field : fields)
        ExpectReads(field.name, WidgetOfWindow(field.hwnd), QPalette::Text, QPalette::Base);
    // The lists and entry fields keep the theme's field colour.
    EXPECT_EQ(WidgetOfWindow(TagStore.TitleList)->palette().color(QPalette::Base), theme.color(QPalette::Base));
    EXPECT_EQ(WidgetOfWindow(ChildWindows.TitleEntry)->palette().color(QPalette::Base), theme.color(QPalette::Base));

    // The search goes through all descendants of the frame's widget and gives null when there is
    // no menu bar, which ExpectReads reports.
    auto* menuBar = WidgetOfWindow(ShellState.FrameWindow)->findChild<QMenuBar*>();
    ExpectReads("menu bar", menuBar, QPalette::WindowText, QPalette::Window);
    ExpectReads("menu bar", menuBar, QPalette::ButtonText, QPalette::Button);
    EXPECT_EQ(menuBar->palette().color(QPalette::Window), theme.color(QPalette::Window));

    // The client paints its free areas (here the corner left of the status
    // line) in the theme's window colour.
    QWidget* client = WidgetOfWindow(ShellState.ClientWindow);
    ASSERT_NE(client, nullptr);
    // Grabbing renders the widget into an image, so this checks what is really painted and not
    // just what the palette says. The pixel read is at x = 2 in the last row but one.
    const QImage image = client->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(2, image.height() - 2)), theme.color(QPalette::Window));

    // The fly-over help is black on yellow in any theme. (Looked at before
    // a tick of the timer can take it down: the pointer is not on the
    // toolbar.)
    ShowFlyOver(10, 0);
    ExpectReads("fly-over", WidgetOfWindow(FlyOver.FlyOverWindow), QPalette::Text, QPalette::Base);
}

// Both themes from the start, then a change in each direction while the program runs.
INSTANTIATE_TEST_SUITE_P(Themes, ThemeTest,
                         ::testing::Values(ThemeCase{"Light", Theme::Light, Theme::Light},
                                           ThemeCase{"Dark", Theme::Dark, Theme::Dark},
                                           ThemeCase{"DarkChosenWhileRunning", Theme::Light, Theme::Dark},
                                           ThemeCase{"LightChosenWhileRunning", Theme::Dark, Theme::Light}));

}  // namespace
