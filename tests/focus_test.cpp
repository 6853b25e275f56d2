// WinSetFocus and the focus notifications of entry fields and lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <vector>

#include "platform/pm.h"
#include "platform/test_access.h"
#include "tests/support/pump.h"

namespace {

// One focus notification as the owner received it. The defaulted equality lets a test compare a
// whole vector at once, which checks the order and also that nothing extra arrived.
struct FocusNote {
    USHORT id;
    USHORT code;
    bool operator==(const FocusNote&) const = default;
};
// Global because OwnerProc is a plain function without access to the fixture. It outlives each
// test, so SetUp empties it and the tests clear it between steps.
std::vector<FocusNote> g_notes;

std::ostream& operator<<(std::ostream& out, const FocusNote& note)
{
    return out << "{id " << note.id << ", code " << note.code << "}";
}

constexpr USHORT kField = 10;
constexpr USHORT kList = 20;

MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CONTROL) {
        const USHORT id = USHORT1FROMMP(mp1);
        const USHORT code = USHORT2FROMMP(mp1);
        // Entry fields and list boxes have separate sets of codes, so the id decides which pair to
        // compare with. Any id other than kField is read as a list box. Other notifications are
        // swallowed without a note.
        const bool aboutFocus = id == kField ? code == EN_SETFOCUS || code == EN_KILLFOCUS
                                             : code == LN_SETFOCUS || code == LN_KILLFOCUS;
        if (aboutFocus)
            g_notes.push_back({id, code});
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Runs with the owner's top-level window active (Qt delivers focus events)
// and with another window active (Qt delivers none).
class FocusTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        WinRegisterClass(0, "FocusTestOwner", OwnerProc, 0, 0);
        owner = WinCreateWindow(HWND_DESKTOP, "FocusTestOwner", "", WS_VISIBLE, 0, 0, 300, 300, NULLHANDLE, HWND_TOP,
                                1, nullptr, nullptr);
        field = WinCreateWindow(owner, WC_ENTRYFIELD, "", WS_VISIBLE, 10, 250, 200, 24, owner, HWND_TOP, kField,
                                nullptr, nullptr);
        list = WinCreateWindow(owner, WC_LISTBOX, "", WS_VISIBLE, 10, 10, 200, 200, owner, HWND_TOP, kList, nullptr,
                               nullptr);
        // Starts at x 400, to the right of the 300 wide owner, so the two top-level windows do not
        // overlap.
        other.setGeometry(400, 0, 100, 100);
        other.show();
        QWidget* active = GetParam() ? platform::WidgetOfWindow(owner) : &other;
        active->activateWindow();
        QApplication::setActiveWindow(active);
        // Activation is handled through the event queue, so it has to be pumped before the state
        // is asserted. Clearing the notes comes last, which drops whatever creating and activating
        // the windows produced.
        PumpMessages();
        ASSERT_EQ(platform::WidgetOfWindow(owner)->isActiveWindow(), GetParam());
        g_notes.clear();
    }
    void TearDown() override
    {
        // Destroying the owner takes its child controls along, so this also suits the test that
        // has already destroyed the list.
        WinDestroyWindow(owner);
        PumpMessages();
    }

    HWND owner = NULLHANDLE;
    HWND field = NULLHANDLE;
    HWND list = NULLHANDLE;
    QWidget other;
};

TEST_P(FocusTest, TheLosingControlHearsFirstThenTheGainingOne)
{
    ASSERT_EQ(WinSetFocus(HWND_DESKTOP, field), TRUE);
    // Neither control had the focus before, so there is no losing side and a single note is
    // expected.
    EXPECT_EQ(g_notes, (std::vector<FocusNote>{{kField, EN_SETFOCUS}}));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), field);

    g_notes.clear();
    ASSERT_EQ(WinSetFocus(HWND_DESKTOP, list), TRUE);
    // The whole exchange must be noted by the time WinSetFocus returns, as nothing is pumped in
    // between: 10 loses, then 20 gains.
    EXPECT_EQ(g_notes, (std::vector<FocusNote>{{kField, EN_KILLFOCUS}, {kList, LN_SETFOCUS}}));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), list);

    g_notes.clear();
    ASSERT_EQ(WinSetFocus(HWND_DESKTOP, field), TRUE);
    EXPECT_EQ(g_notes, (std::vector<FocusNote>{{kList, LN_KILLFOCUS}, {kField, EN_SETFOCUS}}));

    // Focusing the focused control again tells nobody anything.
    g_notes.clear();
    WinSetFocus(HWND_DESKTOP, field);
    EXPECT_TRUE(g_notes.empty());

    // Nothing arrives late from Qt's queue either.
    PumpMessages();
    EXPECT_TRUE(g_notes.empty());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), field);
}

TEST_P(FocusTest, DestroyingTheFocusedControlLeavesNoFocus)
{
    WinSetFocus(HWND_DESKTOP, list);
    WinDestroyWindow(list);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), NULLHANDLE);
    // Drops anything noted up to the destruction. The next change of focus must then bring just
    // the field's gain, with no loss reported for the list that is gone.
    g_notes.clear();
    WinSetFocus(HWND_DESKTOP, field);
    EXPECT_EQ(g_notes, (std::vector<FocusNote>{{kField, EN_SETFOCUS}}));
}

INSTANTIATE_TEST_SUITE_P(Windows, FocusTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("Active") : std::string("Inactive");
                         });

}  // namespace
