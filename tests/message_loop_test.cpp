// Sending, posting, the message loop, modal loops and timers.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QThread>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/pm.h"
#include "tests/support/pump.h"

namespace {

// Messages of the test's own range; mp1 tells them apart.
constexpr ULONG WM_TEST = 0x1000;
constexpr ULONG WM_OPENMODAL = 0x1001;

struct Seen {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    int loopLevel;  // how many Qt event loops ran when it was dispatched
};
std::vector<Seen> g_seen;
// What a message does when it is dispatched, by its mp1.
std::map<MPARAM, std::function<void()>> g_actions;

MRESULT RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_TEST || msg == WM_OPENMODAL || msg == WM_TIMER || msg == WM_QUIT) {
        g_seen.push_back({hwnd, msg, mp1, QThread::currentThread()->loopLevel()});
        if (auto action = g_actions.find(mp1); msg != WM_TIMER && action != g_actions.end())
            action->second();
        return MRFROMLONG(static_cast<LONG>(mp1) * 10);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class MessageLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WinRegisterClass(0, "MessageLoopTestWindow", RecordingProc, 0, 0);
        first = WinCreateWindow(HWND_DESKTOP, "MessageLoopTestWindow", "", 0, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 1,
                                nullptr, nullptr);
        second = WinCreateWindow(HWND_DESKTOP, "MessageLoopTestWindow", "", 0, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 2,
                                 nullptr, nullptr);
        PumpMessages();
        g_seen.clear();
        g_actions.clear();
    }
    void TearDown() override
    {
        WinDestroyWindow(first);
        WinDestroyWindow(second);
        DrainAll();
        g_actions.clear();
    }

    // Takes every waiting message out, WM_QUIT included, dispatching the rest.
    static void DrainAll()
    {
        QMSG message;
        while (WinPeekMsg(0, &message, NULLHANDLE, 0, 0, PM_REMOVE) != FALSE) {
            if (message.msg != WM_QUIT)
                WinDispatchMsg(0, &message);
        }
    }

    static std::vector<MPARAM> TestMessagesSeen()
    {
        std::vector<MPARAM> order;
        for (const Seen& seen : g_seen) {
            if (seen.msg == WM_TEST || seen.msg == WM_OPENMODAL)
                order.push_back(seen.mp1);
        }
        return order;
    }

    HWND first = NULLHANDLE;
    HWND second = NULLHANDLE;
};

TEST_F(MessageLoopTest, SendCallsAtOncePostWaitsAndKeepsOrder)
{
    EXPECT_EQ(WinSendMsg(first, WM_TEST, 7, 0), 70);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].mp1, 7);

    g_seen.clear();
    for (MPARAM i = 1; i <= 6; ++i)
        EXPECT_EQ(WinPostMsg(i % 2 != 0 ? first : second, WM_TEST, i, 0), TRUE);
    EXPECT_TRUE(g_seen.empty()) << "a posted message waits for the loop";
    PumpMessages();
    EXPECT_EQ(TestMessagesSeen(), (std::vector<MPARAM>{1, 2, 3, 4, 5, 6}));
    for (const Seen& seen : g_seen)
        EXPECT_EQ(seen.hwnd, seen.mp1 % 2 != 0 ? first : second);
}

TEST_F(MessageLoopTest, GetMsgReturnsPostedMessagesInOrderAndFalseOnQuit)
{
    WinPostMsg(first, WM_TEST, 1, 0);
    WinPostMsg(second, WM_TEST, 2, 0);
    WinPostMsg(NULLHANDLE, WM_QUIT, 0, 0);
    WinPostMsg(first, WM_TEST, 3, 0);

    std::vector<MPARAM> returned;
    QMSG message;
    while (WinGetMsg(0, &message, NULLHANDLE, 0, 0) != FALSE) {
        returned.push_back(message.mp1);
        WinDispatchMsg(0, &message);
    }
    EXPECT_EQ(message.msg, WM_QUIT);
    EXPECT_EQ(returned, (std::vector<MPARAM>{1, 2}));
    EXPECT_EQ(TestMessagesSeen(), (std::vector<MPARAM>{1, 2}));

    // What was posted after the quit is still there.
    ASSERT_EQ(WinPeekMsg(0, &message, NULLHANDLE, 0, 0, PM_NOREMOVE), TRUE);
    EXPECT_EQ(message.mp1, 3);
    ASSERT_EQ(WinPeekMsg(0, &message, NULLHANDLE, 0, 0, PM_REMOVE), TRUE);
    EXPECT_EQ(message.mp1, 3);
    EXPECT_EQ(WinPeekMsg(0, &message, NULLHANDLE, 0, 0, PM_REMOVE), FALSE);
}

TEST_F(MessageLoopTest, WindowCloseQuitsTheLoopWithoutDispatchingQuit)
{
    WinPostMsg(first, WM_CLOSE, 0, 0);  // the default procedure posts WM_QUIT
    QMSG message;
    int dispatched = 0;
    while (WinGetMsg(0, &message, NULLHANDLE, 0, 0) != FALSE) {
        WinDispatchMsg(0, &message);
        ++dispatched;
    }
    EXPECT_EQ(dispatched, 1);
    for (const Seen& seen : g_seen)
        EXPECT_NE(seen.msg, WM_QUIT);
}

TEST_F(MessageLoopTest, APostedMessageToADestroyedWindowIsDropped)
{
    WinPostMsg(first, WM_TEST, 1, 0);
    WinPostMsg(second, WM_TEST, 2, 0);
    WinDestroyWindow(first);
    PumpMessages();
    EXPECT_EQ(TestMessagesSeen(), (std::vector<MPARAM>{2}));
    EXPECT_EQ(WinPostMsg(first, WM_TEST, 3, 0), FALSE);
}

// A modal loop (here a plain QEventLoop, as a message box runs one)
// dispatches what is posted while it runs, and posted messages keep their
// order even when the loop starts while older ones are still waiting.
TEST_F(MessageLoopTest, AModalLoopDispatchesPostedMessagesInOrder)
{
    QEventLoop modal;
    g_actions[1] = [&] {
        WinPostMsg(second, WM_TEST, 3, 0);
        modal.exec();
    };
    g_actions[3] = [&] { modal.quit(); };
    WinPostMsg(first, WM_OPENMODAL, 1, 0);
    WinPostMsg(first, WM_TEST, 2, 0);

    QMSG message;
    ASSERT_EQ(WinGetMsg(0, &message, NULLHANDLE, 0, 0), TRUE);
    ASSERT_EQ(message.mp1, 1);
    const int outerLevel = QThread::currentThread()->loopLevel();
    WinDispatchMsg(0, &message);  // runs the modal loop until 3 arrives
    PumpMessages();

    EXPECT_EQ(TestMessagesSeen(), (std::vector<MPARAM>{1, 2, 3}));
    for (const Seen& seen : g_seen) {
        if (seen.mp1 == 3) {
            EXPECT_GT(seen.loopLevel, outerLevel) << "3 was dispatched by the modal loop";
        }
    }
}

TEST_F(MessageLoopTest, QuitPostedDuringAModalLoopWaitsForGetMsg)
{
    QEventLoop modal;
    g_actions[1] = [&] {
        WinPostMsg(NULLHANDLE, WM_QUIT, 0, 0);
        WinPostMsg(first, WM_TEST, 2, 0);
        modal.exec();
    };
    g_actions[2] = [&] { modal.quit(); };
    WinPostMsg(first, WM_OPENMODAL, 1, 0);

    QMSG message;
    ASSERT_EQ(WinGetMsg(0, &message, NULLHANDLE, 0, 0), TRUE);
    WinDispatchMsg(0, &message);
    EXPECT_EQ(TestMessagesSeen(), (std::vector<MPARAM>{1, 2}));
    EXPECT_EQ(WinGetMsg(0, &message, NULLHANDLE, 0, 0), FALSE);
    EXPECT_EQ(message.msg, WM_QUIT);
}

// Takes WM_TIMER messages out of the queue without dispatching them, giving
// the timer time to fire in between; returns how many were waiting.
int WaitingTimerMessages(int rounds)
{
    QMSG message;
    for (int i = 0; i < rounds; ++i) {
        QThread::msleep(2);
        WinPeekMsg(0, &message, NULLHANDLE, 0, 0, PM_NOREMOVE);
    }
    std::vector<QMSG> taken;
    while (WinPeekMsg(0, &message, NULLHANDLE, 0, 0, PM_REMOVE) != FALSE)
        taken.push_back(message);
    int timers = 0;
    for (const QMSG& m : taken) {
        if (m.msg == WM_TIMER)
            ++timers;
    }
    return timers;
}

TEST_F(MessageLoopTest, ATimerHasAtMostOneMessageWaiting)
{
    ASSERT_EQ(WinStartTimer(0, first, 7, 1), 7u);
    EXPECT_EQ(WaitingTimerMessages(10), 1);

    // Until its message is dispatched the timer posts no other.
    EXPECT_EQ(WaitingTimerMessages(5), 0);
    QMSG timer{first, WM_TIMER, MPFROMSHORT(7), 0, 0, {}};
    WinDispatchMsg(0, &timer);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(SHORT1FROMMP(g_seen[0].mp1), 7);

    // Dispatched, it posts again; stopped, it posts no more.
    int waiting = 0;
    for (int round = 0; round < 100 && waiting == 0; ++round)
        waiting = WaitingTimerMessages(1);
    EXPECT_EQ(waiting, 1);
    WinDispatchMsg(0, &timer);
    EXPECT_EQ(WinStopTimer(0, first, 7), TRUE);
    EXPECT_EQ(WaitingTimerMessages(5), 0);
    EXPECT_EQ(WinStopTimer(0, first, 8), FALSE) << "no such timer";
}

TEST_F(MessageLoopTest, TimersOfTheirOwnKeepTheirOwnMessage)
{
    WinStartTimer(0, first, 1, 1);
    WinStartTimer(0, second, 1, 1);
    WinStartTimer(0, first, 2, 1);
    QMSG message;
    for (int i = 0; i < 10; ++i) {
        QThread::msleep(2);
        WinPeekMsg(0, &message, NULLHANDLE, 0, 0, PM_NOREMOVE);
    }
    std::vector<std::pair<HWND, SHORT>> timers;
    while (WinPeekMsg(0, &message, NULLHANDLE, 0, 0, PM_REMOVE) != FALSE) {
        if (message.msg == WM_TIMER)
            timers.emplace_back(message.hwnd, SHORT1FROMMP(message.mp1));
    }
    std::sort(timers.begin(), timers.end());
    const std::vector<std::pair<HWND, SHORT>> expected{{first, 1}, {first, 2}, {second, 1}};
    EXPECT_EQ(timers, expected);
    WinStopTimer(0, first, 1);
    WinStopTimer(0, second, 1);
    WinStopTimer(0, first, 2);
}

// The program's end takes the windows still there with it, children with
// their parents, while the application object is there for them.
TEST_F(MessageLoopTest, TerminatingDestroysTheWindowsLeft)
{
    const HWND child = WinCreateWindow(first, WC_LISTBOX, "", WS_VISIBLE, 0, 0, 5, 5, first, HWND_TOP, 3, nullptr,
                                       nullptr);
    WinSendMsg(child, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("item"));
    WinPostMsg(first, WM_TEST, MPFROMLONG(1), 0);
    ASSERT_TRUE(WinIsWindow(0, child));
    WinTerminate(0);
    EXPECT_FALSE(WinIsWindow(0, first));
    EXPECT_FALSE(WinIsWindow(0, second));
    EXPECT_FALSE(WinIsWindow(0, child));
    PumpMessages();
    EXPECT_TRUE(std::none_of(g_seen.begin(), g_seen.end(), [](const Seen& seen) { return seen.msg == WM_TEST; }))
        << "a message posted before the end is not dispatched after it";
}

}  // namespace
