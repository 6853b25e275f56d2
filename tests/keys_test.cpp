// Key events as WM_CHAR messages: a key's release reaches a window only when
// its press went to that window, so that a key acts once, where it was
// pressed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/pm.h"
#include "platform/test_access.h"
#include "tests/support/pump.h"

namespace {

struct KeySeen {
    HWND window;
    USHORT flags;
    USHORT virtualKey;
};
std::vector<KeySeen> g_keys;

MRESULT RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CHAR) {
        g_keys.push_back({hwnd, USHORT1FROMMP(mp1), USHORT2FROMMP(mp2)});
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

HWND TopLevel(const char* className)
{
    return WinCreateWindow(HWND_DESKTOP, className, "", WS_VISIBLE, 0, 0, 300, 200, NULLHANDLE, HWND_TOP, 1, nullptr,
                           nullptr);
}

HWND Control(HWND owner, const char* windowClass, ULONG id)
{
    return WinCreateWindow(owner, windowClass, "", WS_VISIBLE, 10, 10, 200, 100, owner, HWND_TOP, id, nullptr,
                           nullptr);
}

void Send(QWidget* widget, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
          quint32 scanCode = 0)
{
    QKeyEvent event(type, key, modifiers, scanCode, 0, 0);
    QApplication::sendEvent(widget, &event);
}

// Shows a real message box owned by owner and closes it with a press of key
// in it, as the user would; the release is left to the caller.
void AnswerMessageBoxWithPress(HWND owner, Qt::Key key)
{
    QTimer::singleShot(0, [key] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr) << "no message box is shown";
        QTest::keyPress(box->focusWidget() != nullptr ? box->focusWidget() : box, key);
        if (box->isVisible())
            static_cast<QMessageBox*>(box)->reject();
    });
    WinMessageBox(HWND_DESKTOP, owner, "   Question? ", "Program - Notification", 0, MB_YESNO | MB_ICONQUESTION);
}

class KeyMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WinRegisterClass(0, "KeyMessageTestOwner", RecordingProc, 0, 0);
        here = TopLevel("KeyMessageTestOwner");
        elsewhere = TopLevel("KeyMessageTestOwner");
        entry = Control(here, WC_ENTRYFIELD, 2);
        list = Control(here, WC_LISTBOX, 3);
        otherEntry = Control(elsewhere, WC_ENTRYFIELD, 2);
        PumpMessages();
        g_keys.clear();
    }
    void TearDown() override
    {
        WinDestroyWindow(here);
        WinDestroyWindow(elsewhere);
        PumpMessages();
    }

    // The keys the window here received: press or release of each.
    std::vector<std::pair<USHORT, bool>> KeysHere() const
    {
        std::vector<std::pair<USHORT, bool>> keys;
        for (const KeySeen& key : g_keys)
            if (key.window == here)
                keys.emplace_back(key.virtualKey, (key.flags & KC_KEYUP) != 0);
        return keys;
    }

    HWND here = NULLHANDLE;
    HWND elsewhere = NULLHANDLE;
    HWND entry = NULLHANDLE;
    HWND list = NULLHANDLE;
    HWND otherEntry = NULLHANDLE;
};

TEST_F(KeyMessageTest, AReleaseReachesAWindowOnlyAfterItsPressDid)
{
    using Keys = std::vector<std::pair<USHORT, bool>>;
    const struct {
        const char* name;
        std::function<void(QWidget* target, Qt::Key key)> keys;
        bool seen;  // both press and release reach the window, or neither
    } cases[] = {
        {"PressAndReleaseHere",
         [](QWidget* target, Qt::Key key) {
             QTest::keyPress(target, key);
             QTest::keyRelease(target, key);
         },
         true},
        {"ReleaseWithoutPress", [](QWidget* target, Qt::Key key) { QTest::keyRelease(target, key); },
         false},
        {"PressedInAnotherWindow",
         [this](QWidget* target, Qt::Key key) {
             QTest::keyPress(platform::WidgetOfWindow(otherEntry), key);
             QTest::keyRelease(target, key);
         },
         false},
        {"PressedInAMessageBox",
         [this](QWidget* target, Qt::Key key) {
             AnswerMessageBoxWithPress(here, key);
             QTest::keyRelease(target, key);
         },
         false},
        // The release of a key pressed here once is passed on once.
        {"ReleasedTwice",
         [](QWidget* target, Qt::Key key) {
             QTest::keyPress(target, key);
             QTest::keyRelease(target, key);
             QTest::keyRelease(target, key);
         },
         true},
    };
    const struct {
        const char* name;
        HWND control;
        Qt::Key key;
        USHORT virtualKey;
    } targets[] = {
        {"EntryReturn", entry, Qt::Key_Return, VK_NEWLINE},
        {"EntryEscape", entry, Qt::Key_Escape, VK_ESC},
        {"EntryTab", entry, Qt::Key_Tab, VK_TAB},
        {"ListReturn", list, Qt::Key_Return, VK_NEWLINE},
        {"ListDelete", list, Qt::Key_Delete, VK_DELETE},
        {"WindowEscape", here, Qt::Key_Escape, VK_ESC},
    };
    for (const auto& c : cases) {
        for (const auto& target : targets) {
            SCOPED_TRACE(testing::Message() << c.name << " " << target.name);
            QWidget* widget = platform::WidgetOfWindow(target.control);
            ASSERT_NE(widget, nullptr);
            g_keys.clear();
            c.keys(widget, target.key);
            PumpMessages();
            const Keys expected = c.seen ? Keys{{target.virtualKey, false}, {target.virtualKey, true}} : Keys{};
            EXPECT_EQ(KeysHere(), expected);
        }
    }
}

// A key is known by the keyboard's own code where there is one: Shift+Tab
// is pressed as Backtab and, with Shift let go first, released as Tab; the
// release names the key its press named.
TEST_F(KeyMessageTest, AKeyIsKnownByItsScanCode)
{
    QWidget* widget = platform::WidgetOfWindow(entry);
    constexpr quint32 kTabScanCode = 23;
    Send(widget, QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier, kTabScanCode);
    Send(widget, QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, kTabScanCode);
    EXPECT_EQ(KeysHere(), (std::vector<std::pair<USHORT, bool>>{{VK_BACKTAB, false}, {VK_BACKTAB, true}}));

    // Another key's release is not taken for it.
    g_keys.clear();
    Send(widget, QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, kTabScanCode);
    Send(widget, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, 36);
    Send(widget, QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, kTabScanCode);
    EXPECT_EQ(KeysHere(), (std::vector<std::pair<USHORT, bool>>{{VK_TAB, false}, {VK_TAB, true}}));
}

}  // namespace
