// The entry field as the program relies on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/pm.h"
#include "platform/test_access.h"
#include "tests/support/pump.h"

namespace {

// Checks the entry field from both of its sides: through window messages and calls, as the program
// uses it, and through the QLineEdit behind it, where keys, clicks and the cursor can be driven
// and read. SetUp makes an owner window with a field in it and subclasses the field. OwnerProc
// then records the keys that the field hands on, and FieldSubclassProc the right clicks that reach
// the field. Both write to globals, which SetUp empties, so each test starts without records of
// the one before. Posted messages and repaints take effect only once the queue is pumped.
struct KeySeen {
    // The KC_ bits from the first half of mp1, which tell a press from a release.
    USHORT flags;
    // The VK_ code from the second half of mp2.
    USHORT virtualKey;
};
std::vector<KeySeen> g_ownerKeys;
std::vector<MPARAM> g_fieldRightClicks;
// What WinSubclassWindow returned. FieldSubclassProc calls it for every message, so it has to be
// set before the field gets its next one; SetUp stores it before it pumps.
PFNWP g_fieldClassProc = nullptr;

MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CHAR) {
        // Answering TRUE tells the sender that the key was used, and the default procedure does
        // not see it.
        g_ownerKeys.push_back({USHORT1FROMMP(mp1), USHORT2FROMMP(mp2)});
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT FieldSubclassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // The click is only noted. It still goes on to the class procedure, so the field behaves as it
    // does without the subclass.
    if (msg == WM_BUTTON2CLICK)
        g_fieldRightClicks.push_back(mp1);
    return g_fieldClassProc(hwnd, msg, mp1, mp2);
}

// Types text key by key, also characters beyond ASCII.
void Type(QWidget* widget, const QString& text)
{
    // Qt's key codes for letters are those of the capitals, hence toUpper for the key, while the
    // string carries the character that is really inserted. For ü the key is that of Ü and the
    // text stays ü.
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(character.toUpper().unicode()),
                            QString(character), Qt::NoModifier);
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget. True would swallow the paint that is being
        // counted.
        return false;
    }
};

// Lets every repaint that is due happen.
void Settle()
{
    // Handling one event can post another, as an update request leads to a paint, so the queue is
    // run several times.
    for (int pass = 0; pass < 5; ++pass)
        PumpMessages();
}

class EntryFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WinRegisterClass(0, "EntryFieldTestOwner", OwnerProc, 0, 0);
        owner = WinCreateWindow(HWND_DESKTOP, "EntryFieldTestOwner", "", WS_VISIBLE, 0, 0, 300, 100, NULLHANDLE,
                                HWND_TOP, 1, nullptr, nullptr);
        // The owner window is passed twice, as parent and as owner. The second role is the one
        // that brings it the keys the field does not use.
        field = WinCreateWindow(owner, WC_ENTRYFIELD, "", WS_VISIBLE | ES_MARGIN | ES_AUTOSCROLL, 10, 10, 200, 24,
                                owner, HWND_TOP, 3, nullptr, nullptr);
        g_fieldClassProc = WinSubclassWindow(field, FieldSubclassProc);
        PumpMessages();
        // Emptied after the pump, so that nothing from creating the windows is counted as a test's
        // own.
        g_ownerKeys.clear();
        g_fieldRightClicks.clear();
    }
    void TearDown() override
    {
        // The field is a child of the owner and is destroyed with it.
        WinDestroyWindow(owner);
        PumpMessages();
    }

    QLineEdit* edit() { return qobject_cast<QLineEdit*>(platform::WidgetOfWindow(field)); }
    std::string text()
    {
        // One byte more than the text, for the closing null. The X filling makes bytes that were
        // never written show up in a comparison, and the result is cut to the length the call
        // reports, without the null.
        std::string buffer(static_cast<std::size_t>(WinQueryWindowTextLength(field)) + 1, 'X');
        const LONG length = WinQueryWindowText(field, static_cast<LONG>(buffer.size()), buffer.data());
        return buffer.substr(0, static_cast<std::size_t>(length));
    }

    HWND owner = NULLHANDLE;
    HWND field = NULLHANDLE;
};

TEST_F(EntryFieldTest, ATextPutInComesBackByteForByte)
{
    // The bytes are valid UTF-8 in some texts and not in others, such as 82 alone or a cut
    // sequence. A field that kept only the decoded text could not give all of them back.
    const std::string texts[] = {
        "", "plain", "caf\x82", "\xFF\xFE\x80", "caf\xC3\xA9", "tab\there", std::string(200, 'u'),
        "\xC3",  // a cut UTF-8 character
    };
    for (const std::string& put : texts) {
        ASSERT_EQ(WinSetWindowText(field, put.c_str()), TRUE);
        EXPECT_EQ(text(), put);
    }
    WinSetWindowText(field, "caf\x82");
    EXPECT_EQ(edit()->text(), QString::fromUtf8("caf\xC3\xA9")) << "shown as code page 850";
}

// Putting in the text the field shows already paints nothing. Where the
// cursor, a selection, typing or the steps to undo it differ from what a
// text put in leaves behind, the text is put in anew all the same.
TEST_F(EntryFieldTest, PuttingInTheTextShownAgainPaintsNothing)
{
    PaintCounter counter;
    edit()->installEventFilter(&counter);
    // The parent is watched too, since a repaint could also start there. The counter is local, and
    // Qt drops a destroyed object from the filters, so nothing has to be removed.
    edit()->parentWidget()->installEventFilter(&counter);
    struct Case {
        const char* name;
        void (*prepare)(QLineEdit&);
        // True where the field is still just as a text put in leaves it. Only then must there be
        // no paint; in the other cases only the state afterwards is checked.
        bool asPutIn;
    };
    const Case cases[] = {
        {"as put in", [](QLineEdit&) {}, true},
        {"cursor at the end", [](QLineEdit& edit) { edit.end(false); }, false},
        {"all selected", [](QLineEdit& edit) { edit.selectAll(); }, false},
        {"typed over", [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_X); }, false},
        {"typed and taken back",
         [](QLineEdit& edit) {
             QTest::keyClick(&edit, Qt::Key_X);
             QTest::keyClick(&edit, Qt::Key_Backspace);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A different text goes in first, so the next call really puts "same" in and each case
        // starts from the same state, whatever the one before left.
        WinSetWindowText(field, "before");
        WinSetWindowText(field, "same");
        c.prepare(*edit());
        // Paints caused by the preparation have to be over before the count is set to zero.
        Settle();
        counter.paints = 0;
        EXPECT_EQ(WinSetWindowText(field, "same"), TRUE);
        Settle();
        EXPECT_EQ(text(), "same");
        EXPECT_EQ(edit()->text(), QStringLiteral("same"));
        EXPECT_EQ(edit()->cursorPosition(), 0);
        EXPECT_FALSE(edit()->hasSelectedText());
        EXPECT_FALSE(edit()->isUndoAvailable());
        if (c.asPutIn) {
            EXPECT_EQ(counter.paints, 0);
        }
    }
    // Another text is painted.
    counter.paints = 0;
    WinSetWindowText(field, "other");
    Settle();
    EXPECT_GT(counter.paints, 0);
}

TEST_F(EntryFieldTest, TypedTextComesBackAsUtf8)
{
    WinSetWindowText(field, "caf\x82");  // code page 850, shown as "café"
    edit()->end(false);
    Type(edit(), QString::fromUtf8("s \xC3\xBC"));  // "s ü"
    // Once edited, the whole text is given out as UTF-8, the old part too: the é that came in as
    // the one byte 82 is now C3 A9.
    EXPECT_EQ(text(), "caf\xC3\xA9s \xC3\xBC");

    WinSetWindowText(field, "new");
    EXPECT_EQ(text(), "new");
}

TEST_F(EntryFieldTest, TheTextLimitStopsTyping)
{
    EXPECT_EQ(WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(5), 0), TRUE);
    QTest::keyClicks(edit(), "abcdefgh");
    EXPECT_EQ(text(), "abcde");

    // Emptied first, as the five characters from above would otherwise stand in front of the 300.
    // The new limit replaces the old one and leaves room for them.
    WinSetWindowText(field, "");
    WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(1000), 0);
    QTest::keyClicks(edit(), QString(300, QLatin1Char('b')));
    EXPECT_EQ(text(), std::string(300, 'b'));
}

TEST_F(EntryFieldTest, CutCopyAndPasteUseTheSystemClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    WinSetWindowText(field, "hello world");
    WinSendMsg(field, EM_SETSEL, MPFROM2SHORT(0, 5), 0);
    EXPECT_EQ(WinSendMsg(field, EM_COPY, 0, 0), TRUE);
    EXPECT_EQ(clipboard->text(), QStringLiteral("hello"));
    EXPECT_EQ(text(), "hello world");

    // The end of the range is not part of it: 5 to 11 are the six characters of " world", blank
    // included.
    WinSendMsg(field, EM_SETSEL, MPFROM2SHORT(5, 11), 0);
    EXPECT_EQ(WinSendMsg(field, EM_CUT, 0, 0), TRUE);
    EXPECT_EQ(clipboard->text(), QStringLiteral(" world"));
    EXPECT_EQ(text(), "hello");

    clipboard->setText(QString::fromUtf8(", caf\xC3\xA9"));
    edit()->end(false);
    EXPECT_EQ(WinSendMsg(field, EM_PASTE, 0, 0), TRUE);
    EXPECT_EQ(text(), "hello, caf\xC3\xA9");
}

// A text pasted in with line breaks comes in as one line, which a tag's
// line in the file can hold: a run of breaks in the text is one blank,
// breaks at its ends go. A lone CR stays.
TEST_F(EntryFieldTest, APastedTextWithLineBreaksComesInAsOneLine)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Whether a break is at an end is judged by the whole text in the field, not by the pasted
    // piece. After "two" the last break still has ">" behind it and becomes a blank; in an empty
    // field the same break is at the end and goes.
    const struct {
        const char* before;  // the cursor is in its middle
        const char* pasted;
        const char* field;
    } cases[] = {
        {"<>", "a\nb", "<a b>"},
        {"<>", "a\r\nb\r\n\r\nc", "<a b c>"},
        {"<>", "a\rb", "<a\rb>"},
        {"<>", "one\n\ntwo\n", "<one two >"},
        {"", "\nhttp://x/\r\n", "http://x/"},
        {"", "\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        WinSetWindowText(field, c.before);
        // In an empty field Qt holds the cursor at 0, so the same line serves those cases.
        edit()->setCursorPosition(1);
        clipboard->setText(QString::fromUtf8(c.pasted));
        EXPECT_EQ(WinSendMsg(field, EM_PASTE, 0, 0), TRUE);
        EXPECT_EQ(text(), c.field);
    }
    // The cursor stays behind what was pasted.
    WinSetWindowText(field, "<>");
    edit()->setCursorPosition(1);
    clipboard->setText(QStringLiteral("x\ny"));
    WinSendMsg(field, EM_PASTE, 0, 0);
    // The field holds "<x y>", and 4 is the place between y and the closing bracket.
    EXPECT_EQ(edit()->cursorPosition(), 4);
}

TEST_F(EntryFieldTest, KeysTheFieldDoesNotUseReachTheOwner)
{
    const std::pair<Qt::Key, USHORT> passedOn[] = {
        {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_BACKTAB},   {Qt::Key_Return, VK_NEWLINE},
        {Qt::Key_Enter, VK_NEWLINE}, {Qt::Key_Escape, VK_ESC},        {Qt::Key_Up, VK_UP},
        {Qt::Key_Down, VK_DOWN},     {Qt::Key_PageUp, VK_PAGEUP},     {Qt::Key_PageDown, VK_PAGEDOWN},
    };
    WinSetWindowText(field, "text");
    for (const auto& [key, virtualKey] : passedOn) {
        g_ownerKeys.clear();
        QTest::keyClick(edit(), key);
        // A click is a press and a release, so the owner gets two messages, in that order. ASSERT
        // ends the test here if they are not there, before the entries are read.
        ASSERT_EQ(g_ownerKeys.size(), 2u) << virtualKey;
        EXPECT_EQ(g_ownerKeys[0].virtualKey, virtualKey);
        EXPECT_NE(g_ownerKeys[0].flags & KC_VIRTUALKEY, 0);
        EXPECT_EQ(g_ownerKeys[0].flags & KC_KEYUP, 0);
        EXPECT_EQ(g_ownerKeys[1].virtualKey, virtualKey);
        EXPECT_NE(g_ownerKeys[1].flags & KC_KEYUP, 0);
    }
    EXPECT_EQ(text(), "text");

    // Keys that edit stay in the field.
    g_ownerKeys.clear();
    edit()->end(false);
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Backspace, Qt::Key_Home, Qt::Key_X})
        QTest::keyClick(edit(), key);
    EXPECT_TRUE(g_ownerKeys.empty());
    // From "text" with the cursor at the end, Left goes before the last t, Backspace takes the x
    // and leaves "tet", Home goes to the start, and X is typed there.
    EXPECT_EQ(text(), "xtet");
}

TEST_F(EntryFieldTest, AHomeKeyMessageMovesTheCursorToTheStart)
{
    for (bool posted : {false, true}) {
        WinSetWindowText(field, "some text");
        // A text put in leaves the cursor at 0, so without this move the check below would hold
        // even if the message did nothing.
        edit()->end(false);
        ASSERT_EQ(edit()->cursorPosition(), 9);
        const MPARAM mp1 = MPFROMSHORT(KC_VIRTUALKEY);
        const MPARAM mp2 = MPFROM2SHORT(0, VK_HOME);
        if (posted) {
            WinPostMsg(field, WM_CHAR, mp1, mp2);
            // A sent message is handled before WinSendMsg returns; a posted one waits in the queue
            // until it is pumped.
            PumpMessages();
        } else {
            WinSendMsg(field, WM_CHAR, mp1, mp2);
        }
        EXPECT_EQ(edit()->cursorPosition(), 0) << (posted ? "posted" : "sent");
        EXPECT_TRUE(g_ownerKeys.empty());
        EXPECT_EQ(text(), "some text");
    }
}

TEST_F(EntryFieldTest, RightClickGoesToTheFieldsProcedureWithoutAQtMenu)
{
    bool menuShown = false;
    // Should a menu open anyway, close it so that the test goes on.
    const auto closeMenus = [&menuShown] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
    };
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, closeMenus);
    // With an interval of 0 the timer fires whenever an event loop runs, also the menu's own loop,
    // which would otherwise hold the test inside the click or the request.
    closer.start(0);

    WinSetWindowText(field, "text");
    QTest::mouseClick(edit(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    // In Qt the request for a context menu is an event apart from the mouse click, so it is sent
    // by hand. It must neither open a menu nor count as a second right click.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), edit()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit(), &request);
    PumpMessages();
    closeMenus();

    EXPECT_EQ(g_fieldRightClicks.size(), 1u);
    EXPECT_FALSE(menuShown);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMenu*>(widget) != nullptr && widget->isVisible());
    EXPECT_EQ(text(), "text");
}

}  // namespace
