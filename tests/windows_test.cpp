// Window handles and the chain of window procedures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/pm.h"
#include "platform/test_access.h"
#include "tests/support/pump.h"

namespace {

constexpr ULONG WM_FIRST_ONLY = 0x1000;   // handled by the outer subclass
constexpr ULONG WM_SECOND_ONLY = 0x1001;  // handled by the inner subclass
constexpr ULONG WM_UNHANDLED = 0x1002;    // handled by nobody but the class

// Who saw which message, in order.
std::vector<std::string> g_calls;
// Each subclass calls through the pointer that WinSubclassWindow returned when it was installed.
// Neither checks it for null, so the pointer has to be stored before the window gets a message
// that the subclass passes on.
PFNWP g_beforeOuter = nullptr;
PFNWP g_beforeInner = nullptr;

// Logs just the messages the tests send on purpose, so the traffic of creating or moving a window
// does not upset the comparisons of g_calls. Whatever it logs still goes on to WinDefWindowProc,
// which is how an unused key reaches the owner.
MRESULT ClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_FIRST_ONLY || msg == WM_SECOND_ONLY || msg == WM_UNHANDLED || msg == WM_CHAR)
        g_calls.push_back("class:" + std::to_string(msg));
    // The id is read while the handle still answers. On a dead handle the query gives 0, and the
    // entry would read "destroy:0".
    if (msg == WM_DESTROY)
        g_calls.push_back("destroy:" + std::to_string(WinQueryWindowUShort(hwnd, QWS_ID)));
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Logs every message it gets, unlike ClassProc, so a test that compares g_calls exactly must not
// cause other traffic while this is installed.
MRESULT InnerSubclass(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    g_calls.push_back("inner:" + std::to_string(msg));
    if (msg == WM_SECOND_ONLY)
        return 2;
    return g_beforeInner(hwnd, msg, mp1, mp2);
}

MRESULT OuterSubclass(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    g_calls.push_back("outer:" + std::to_string(msg));
    if (msg == WM_FIRST_ONLY)
        return 1;
    return g_beforeOuter(hwnd, msg, mp1, mp2);
}

MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CHAR) {
        // MPFROM2SHORT(0, VK_F1) packs the virtual key into the second short of mp2, and this
        // reads it back from there.
        g_calls.push_back("owner:char:" + std::to_string(USHORT2FROMMP(mp2)));
        // The TRUE travels back through the child's default procedure and becomes the result of
        // the original WinSendMsg.
        return TRUE;
    }
    if (msg == WM_DESTROY)
        g_calls.push_back("destroy:" + std::to_string(WinQueryWindowUShort(hwnd, QWS_ID)));
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WinRegisterClass(0, "WindowsTestOwner", OwnerProc, 0, 0);
        WinRegisterClass(0, "WindowsTestChild", ClassProc, 0, 0);
        owner = WinCreateWindow(HWND_DESKTOP, "WindowsTestOwner", "", 0, 0, 0, 100, 100, NULLHANDLE, HWND_TOP, 1,
                                nullptr, nullptr);
        // The owner window is passed twice, as parent and as owner. The parent link lets its
        // destruction reach the child, and the owner link carries unused keys up to OwnerProc.
        child = WinCreateWindow(owner, "WindowsTestChild", "child", 0, 0, 0, 50, 50, owner, HWND_TOP, 2, nullptr,
                                nullptr);
        // Comes last, so that nothing logged during creation is left when a test begins.
        g_calls.clear();
    }
    void TearDown() override
    {
        // This takes the child along if the test has not destroyed it already. The pump then lets
        // the deferred deletion of widgets finish before the next test starts.
        WinDestroyWindow(owner);
        PumpMessages();
    }

    HWND owner = NULLHANDLE;
    HWND child = NULLHANDLE;
};

TEST_F(WindowsTest, UnhandledMessagesTravelDownTheSubclassChain)
{
    g_beforeInner = WinSubclassWindow(child, InnerSubclass);
    EXPECT_EQ(g_beforeInner, &ClassProc);
    // The procedure installed last is called first, so the chain now runs outer, inner, class.
    g_beforeOuter = WinSubclassWindow(child, OuterSubclass);
    EXPECT_EQ(g_beforeOuter, &InnerSubclass);

    const std::string first = std::to_string(WM_FIRST_ONLY);
    const std::string second = std::to_string(WM_SECOND_ONLY);
    const std::string unhandled = std::to_string(WM_UNHANDLED);
    const std::string character = std::to_string(WM_CHAR);
    EXPECT_EQ(WinSendMsg(child, WM_FIRST_ONLY, 0, 0), 1);
    EXPECT_EQ(WinSendMsg(child, WM_SECOND_ONLY, 0, 0), 2);
    EXPECT_EQ(WinSendMsg(child, WM_UNHANDLED, 0, 0), 0);
    // A key the window does not use goes on to its owner.
    EXPECT_EQ(WinSendMsg(child, WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY), MPFROM2SHORT(0, VK_F1)), TRUE);
    // The four sends leave one, two, three and four entries, as each message gets one step further
    // than the one before.
    const std::vector<std::string> expected{
        "outer:" + first,
        "outer:" + second, "inner:" + second,
        "outer:" + unhandled, "inner:" + unhandled, "class:" + unhandled,
        "outer:" + character, "inner:" + character, "class:" + character, "owner:char:" + std::to_string(VK_F1),
    };
    EXPECT_EQ(g_calls, expected);

    // Putting the previous procedure back undoes the subclass.
    EXPECT_EQ(WinSubclassWindow(child, g_beforeOuter), &OuterSubclass);
    g_calls.clear();
    // With the outer subclass gone nobody takes WM_FIRST_ONLY, so it runs through the inner one to
    // the class.
    WinSendMsg(child, WM_FIRST_ONLY, 0, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"inner:" + first, "class:" + first}));
    // The next call proves that null was not installed, because it still gets InnerSubclass back.
    // It also restores ClassProc, so the subclasses are out of the way before TearDown.
    EXPECT_EQ(WinSubclassWindow(child, nullptr), nullptr);
    EXPECT_EQ(WinSubclassWindow(child, g_beforeInner), &InnerSubclass) << "a null procedure changes nothing";
}

TEST_F(WindowsTest, DestroyingAWindowDestroysItsChildrenAndTheHandlesGoDead)
{
    const HWND grandchild = WinCreateWindow(child, "WindowsTestChild", "", 0, 0, 0, 10, 10, child, HWND_TOP, 3,
                                            nullptr, nullptr);
    ASSERT_NE(grandchild, NULLHANDLE);
    g_calls.clear();
    EXPECT_EQ(WinDestroyWindow(child), TRUE);
    // A parent hears WM_DESTROY before its child, hence 2 before 3.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"destroy:2", "destroy:3"}));
    for (HWND dead : {child, grandchild})
        EXPECT_EQ(WinIsWindow(0, dead), FALSE);
    EXPECT_EQ(WinWindowFromID(owner, 2), NULLHANDLE);
    EXPECT_EQ(WinDestroyWindow(child), FALSE) << "destroyed once only";

    // Handles are never reused: a new window never answers to a dead handle.
    const HWND again = WinCreateWindow(owner, "WindowsTestChild", "", 0, 0, 0, 10, 10, owner, HWND_TOP, 2, nullptr,
                                       nullptr);
    EXPECT_NE(again, child);
    EXPECT_NE(again, grandchild);
    // Ids can be used again though handles cannot: id 2 found nothing after the destruction and
    // now finds the new window.
    EXPECT_EQ(WinWindowFromID(owner, 2), again);
}

TEST_F(WindowsTest, TheWidgetOfADestroyedWindowIsDeletedByTheMessageLoop)
{
    const HWND entry = WinCreateWindow(owner, WC_ENTRYFIELD, "", WS_VISIBLE, 0, 0, 40, 20, owner, HWND_TOP, 4,
                                       nullptr, nullptr);
    // A QPointer turns null by itself when its object is deleted, so it can be checked afterwards
    // without touching freed memory.
    QPointer<QWidget> widget = platform::WidgetOfWindow(entry);
    ASSERT_FALSE(widget.isNull());
    WinDestroyWindow(entry);
    PumpMessages();
    EXPECT_TRUE(widget.isNull());
}

// Every call on a dead handle does nothing and answers like the null handle.
TEST_F(WindowsTest, CallsOnADeadHandleDoNothing)
{
    const HWND dead = child;
    WinDestroyWindow(dead);
    // Drops the "destroy:2" entry just logged, as the test ends by expecting an empty list.
    g_calls.clear();
    for (HWND hwnd : {dead, NULLHANDLE}) {
        SCOPED_TRACE(hwnd);
        EXPECT_EQ(WinSendMsg(hwnd, WM_UNHANDLED, 0, 0), 0);
        EXPECT_EQ(WinPostMsg(hwnd, WM_UNHANDLED, 0, 0), FALSE);
        EXPECT_EQ(WinIsWindow(0, hwnd), FALSE);
        EXPECT_EQ(WinDestroyWindow(hwnd), FALSE);
        EXPECT_EQ(WinSetWindowText(hwnd, "x"), FALSE);
        // The buffer starts with text in it, so an empty string afterwards shows that the call
        // wrote a terminator even though it failed.
        char buffer[8] = "junk";
        EXPECT_EQ(WinQueryWindowText(hwnd, sizeof buffer, buffer), 0);
        EXPECT_EQ(buffer[0], '\0');
        EXPECT_EQ(WinQueryWindowTextLength(hwnd), 0);
        EXPECT_EQ(WinQueryWindow(hwnd, QW_PARENT), NULLHANDLE);
        EXPECT_EQ(WinQueryWindow(hwnd, QW_OWNER), NULLHANDLE);
        EXPECT_EQ(WinQueryWindowUShort(hwnd, QWS_ID), 0);
        EXPECT_EQ(WinWindowFromID(hwnd, 1), NULLHANDLE);
        EXPECT_EQ(WinShowWindow(hwnd, TRUE), FALSE);
        EXPECT_EQ(WinIsWindowVisible(hwnd), FALSE);
        EXPECT_EQ(WinEnableWindowUpdate(hwnd, FALSE), FALSE);
        EXPECT_EQ(WinEnableWindow(hwnd, FALSE), FALSE);
        EXPECT_EQ(WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 5, 5, SWP_SIZE | SWP_MOVE | SWP_SHOW), FALSE);
        SWP swp;
        EXPECT_EQ(WinQueryWindowPos(hwnd, &swp), FALSE);
        EXPECT_EQ(WinInvalidateRect(hwnd, nullptr, TRUE), FALSE);
        EXPECT_EQ(WinSetFocus(HWND_DESKTOP, hwnd), FALSE);
        EXPECT_EQ(WinStartTimer(0, hwnd, 1, 10), 0u);
        EXPECT_EQ(WinStopTimer(0, hwnd, 1), FALSE);
        // OuterSubclass logs whatever it gets, so an installation that took effect could show up
        // in g_calls.
        EXPECT_EQ(WinSubclassWindow(hwnd, OuterSubclass), nullptr);
        // The owner is alive here, so it is the dead or null parent that makes the creation fail.
        EXPECT_EQ(WinCreateWindow(hwnd, "WindowsTestChild", "", 0, 0, 0, 1, 1, owner, HWND_TOP, 9, nullptr, nullptr),
                  NULLHANDLE);
        QMSG message{hwnd, WM_UNHANDLED, 0, 0, 0, {}};
        EXPECT_EQ(WinDispatchMsg(0, &message), 0);
        // On a live child this call would hand the key to OwnerProc, which logs it.
        EXPECT_EQ(WinDefWindowProc(hwnd, WM_CHAR, 0, 0), 0);
    }
    // A message posted by mistake would be delivered and logged here, before the list is checked.
    PumpMessages();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(WindowsTest, ATextComesBackByteForByte)
{
    // Lengths count bytes, not characters: "caf\xC3\xA9" is 5 long. The byte \xFF cannot occur in
    // UTF-8, so a detour through that encoding would spoil the third text.
    const std::string texts[] = {"", "plain", "caf\x82 \xFF", "caf\xC3\xA9", std::string(5000, 'x')};
    for (const std::string& text : texts) {
        EXPECT_EQ(WinSetWindowText(child, text.c_str()), TRUE);
        EXPECT_EQ(WinQueryWindowTextLength(child), static_cast<LONG>(text.size()));
        // One byte more than the text leaves room for the terminator. If none were written, the
        // filler X would stay at the end and the comparison would fail.
        std::string buffer(text.size() + 1, 'X');
        EXPECT_EQ(WinQueryWindowText(child, static_cast<LONG>(buffer.size()), buffer.data()),
                  static_cast<LONG>(text.size()));
        EXPECT_EQ(std::string(buffer.c_str()), text);
    }
}

}  // namespace
