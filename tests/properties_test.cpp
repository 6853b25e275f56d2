// The Properties dialog with the stored preferences, the toolbar's switch
// of icon size after it, the About box and the help window.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

#include "document/tag_store.h"
#include "platform/pm_help.h"
#include "platform/test_access.h"
#include "resources/about.h"
#include "resources/settings.h"
#include "settings/settings.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"
#include "ui/toolbar.h"

namespace {

// The nine check boxes and the preference each one shows.
struct Flag {
    // Control id inside the dialog; Box() turns it into a window handle.
    USHORT box;
    const char* key;
    // Pointer to the LONG member, read as Settings.*field, so that one table serves the boxes, the
    // profile and the live record.
    LONG SettingsRecord::*field;
};

// The index in this table ties the tests together: kMixed, Stored() and the values the boxes
// showed all use the same order. Create_Backup, for example, is entry 3 and starts as kMixed[3],
// which is 0. Loops run to the size of this table, so a flag added or moved here must be added or
// moved in kMixed as well, or they read the wrong element or past its end.
const Flag kFlags[] = {
    {DID_LARGE_ICONS, "Large_Icons", &SettingsRecord::Large_Icons},
    {DID_CONFIRM_QUIT, "Confirm_Quit", &SettingsRecord::Confirm_Quit},
    {DID_CONFIRM_SAVE, "Confirm_Save", &SettingsRecord::Confirm_Save},
    {DID_CREATE_BACKUP, "Create_Backup", &SettingsRecord::Create_Backup},
    {DID_FLYOVER_HELP, "FlyOverHelp", &SettingsRecord::FlyOverHelp},
    {DID_CONFIRM_DELETE, "Confirm_Delete", &SettingsRecord::Confirm_Delete},
    {DID_CONFIRM_DISCARD, "Confirm_Discard", &SettingsRecord::Confirm_Discard},
    {DID_DELAY_HELP, "Delay_Help", &SettingsRecord::Delay_Help},
    {DID_EDIT_POPUP, "Edit_Popup", &SettingsRecord::Edit_Popup},
};

// A mix of on and off that no default matches.
const LONG kMixed[] = {0, 0, 1, 0, 1, 0, 1, 1, 0};

// Reads the live Settings record, not the profile, in the order of kFlags. The result can
// therefore be compared directly with kMixed and with what RunProperties returns.
std::vector<LONG> Stored()
{
    std::vector<LONG> values;
    for (const Flag& flag : kFlags)
        values.push_back(Settings.*flag.field);
    return values;
}

// The push button with which RunProperties leaves the dialog.
enum class Leave { Ok, Cancel };

class PropertiesTest : public ProgramTest {
protected:
    // The tag file and the profile values are written before Start(), because the tests expect
    // Settings to hold kMixed as soon as the program runs. Written later, they would leave the
    // record at other values.
    void SetUp() override
    {
        ProgramTest::SetUp();
        WriteFile("explore.ini", QuicklistBytes({{"Alpha", "http://a/"}, {"Beta", "http://b/"}}));
        for (std::size_t i = 0; i < std::size(kFlags); ++i)
            WriteProfileLong(kFlags[i].key, kMixed[i]);
        Start();
        // Drops whatever was asked during the start, so that tests can count from zero and look at
        // asked[0].
        seam_->asked.clear();
    }

    static HWND Box(HWND dialog, USHORT id) { return WinWindowFromID(dialog, id); }

    static bool Checked(HWND dialog, USHORT id) { return WinSendMsg(Box(dialog, id), BM_QUERYCHECK, 0, 0) != 0; }

    // Opens Properties from the menu; the user clicks the given boxes and
    // leaves the dialog. What the boxes showed at opening is returned.
    std::vector<LONG> RunProperties(std::vector<USHORT> clicks, Leave leave)
    {
        // Filled by the handler through a reference, which works because the dialog runs before
        // this function returns. The clicks and the way of leaving are copied into the handler
        // instead.
        std::vector<LONG> shown;
        seam_->dialogHandlers.push_back([&shown, clicks, leave](HWND dialog) {
            // All the boxes are read before the first click, so the result is the state at opening
            // and not the state the clicks produce.
            for (const Flag& flag : kFlags)
                shown.push_back(Checked(dialog, flag.box) ? 1 : 0);
            // A real mouse event on the widget, near its top left corner. Without a point, QTest
            // would click the middle of the widget.
            for (USHORT id : clicks)
                QTest::mouseClick(platform::WidgetOfWindow(Box(dialog, id)), Qt::LeftButton, {}, QPoint(5, 5));
            WinSendMsg(Box(dialog, leave == Leave::Ok ? DID_OK : DID_CANCEL), BM_CLICK, MPFROMLONG(TRUE), 0);
        });
        Command(cmd::Properties);
        Pump();
        // A handler still waiting means that no dialog took it. The returned list would then be
        // empty, and this message tells why the caller's comparison fails.
        EXPECT_TRUE(seam_->dialogHandlers.empty()) << "the dialog did not run";
        return shown;
    }

    // Close from the dialog's system menu: the dialog must not end.
    static bool StaysOpenOnClose(HWND dialog)
    {
        // A window that is no QDialog has no finished signal to watch, so it counts as a failure.
        auto* widget = qobject_cast<QDialog*>(platform::WidgetOfWindow(dialog));
        if (widget == nullptr)
            return false;
        bool ended = false;
        // The lambda refers to the local flag, so the connection has to be cut before this
        // function returns. Otherwise the real end of the dialog, later on, would write to a
        // variable that is gone.
        const QMetaObject::Connection watch = QObject::connect(widget, &QDialog::finished, [&ended] { ended = true; });
        WinSendMsg(dialog, WM_CLOSE, 0, 0);
        QObject::disconnect(watch);
        // Both conditions are needed: no end was signalled, and the window handle is still valid.
        return !ended && WinIsWindow(0, dialog);
    }

    // A copy of the handles, not a view of the toolbar's array. It can be compared with the array
    // after a rebuild has put new handles there.
    static std::vector<HWND> Buttons() { return {std::begin(Toolbar.ToolbarButtons), std::end(Toolbar.ToolbarButtons)}; }

    // Presentation Manager measures y upwards from the bottom edge, so the upper edge of a window
    // is its y plus its height. A smaller result means further down.
    static LONG Top(HWND hwnd)
    {
        const SWP position = WindowPos(hwnd);
        return position.y + position.cy;
    }
};

// Clicks every box once, so each flag must change to its opposite: 0, 0, 1 at the start of kMixed
// becomes 1, 1, 0. Since the boxes start out mixed, a dialog that stored one value for all of
// them, or mixed up two boxes with different values, would be noticed.
TEST_F(PropertiesTest, BoxesShowTheStoredFlagsAndOkStoresAllOfThem)
{
    const std::vector<LONG> mixed(std::begin(kMixed), std::end(kMixed));
    ASSERT_EQ(Stored(), mixed);
    std::vector<USHORT> everyBox;
    std::vector<LONG> flipped;
    for (std::size_t i = 0; i < std::size(kFlags); ++i) {
        everyBox.push_back(kFlags[i].box);
        flipped.push_back(1 - kMixed[i]);
    }
    // Values in the profile that OK must overwrite with the program's own.
    WriteProfileLong("WindowPos", 0x00070007);
    WriteProfileText("FontNameSize", "3.Nothing");

    // The return value is what the boxes showed before the clicks, hence the unflipped values
    // although OK stores the flipped ones.
    EXPECT_EQ(RunProperties(everyBox, Leave::Ok), mixed);
    // Must hold before asked[0] is read in the lines below.
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].style, DLG_PROPERTIES);
    EXPECT_EQ(seam_->asked[0].text, "Properties");
    EXPECT_EQ(Stored(), flipped);
    for (std::size_t i = 0; i < std::size(kFlags); ++i)
        EXPECT_EQ(ProfileLong(kFlags[i].key), flipped[i]) << kFlags[i].key;
    // Compared with the live record and not with fixed numbers: OK writes the whole record, so the
    // foreign values put into the profile above have to be gone.
    EXPECT_EQ(ProfileLong("WindowPos"), Settings.WindowPos);
    EXPECT_EQ(ProfileText("FontNameSize"), Settings.FontNameSize);

    // The next opening shows what OK stored.
    EXPECT_EQ(RunProperties({}, Leave::Cancel), flipped);
}

TEST_F(PropertiesTest, CancelAndCloseChangeNothing)
{
    const std::vector<LONG> before = Stored();
    std::vector<USHORT> everyBox;
    for (const Flag& flag : kFlags)
        everyBox.push_back(flag.box);
    // Every box is changed first, so that an unwanted store would show in each flag.
    RunProperties(everyBox, Leave::Cancel);
    EXPECT_EQ(Stored(), before);

    // Close from the system menu does nothing: the dialog stays open and
    // keeps the boxes as the user set them.
    bool stayed = false;
    seam_->dialogHandlers.push_back([&](HWND dialog) {
        for (USHORT id : everyBox)
            WinSendMsg(Box(dialog, id), BM_CLICK, MPFROMLONG(TRUE), 0);
        // Large_Icons starts as 0 and is clicked once, so a checked box proves two things: the
        // click arrived, and the close request did not reset it.
        stayed = StaysOpenOnClose(dialog) && Checked(dialog, DID_LARGE_ICONS);
    });
    Command(cmd::Properties);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Stored(), before);
    for (std::size_t i = 0; i < std::size(kFlags); ++i)
        EXPECT_EQ(ProfileLong(kFlags[i].key), kMixed[i]) << kFlags[i].key;
    // The small size. The box for large icons was checked twice in this test but never stored, so
    // the toolbar must not have followed it.
    EXPECT_EQ(Toolbar.ButtonSize, 25);
}

// The control of a dialog that has the focus, as its id.
USHORT FocusedId(HWND dialog, const std::vector<USHORT>& ids)
{
    // focusWidget() gives the child that has, or would get, the focus within this window, so the
    // answer does not depend on the desktop having activated the dialog.
    const QWidget* focus = platform::WidgetOfWindow(dialog)->focusWidget();
    for (USHORT id : ids)
        if (platform::WidgetOfWindow(WinWindowFromID(dialog, id)) == focus)
            return id;
    // The focus is on none of the given controls. The callers compare with real ids, so an
    // unexpected control shows up as a mismatch.
    return 0;
}

// Enter presses OK and Escape Cancel wherever the focus is, but on a push
// button, which Enter presses itself; the key ends the dialog.
TEST_F(PropertiesTest, EnterPressesOkAndEscapePressesCancel)
{
    const struct {
        const char* name;
        Qt::Key key;
        USHORT focus;
        // Whether the key should act as OK. Enter on Cancel is the exception among the Enter
        // cases, as the focused push button takes the key.
        bool stored;
    } cases[] = {
        {"EnterOnACheckBox", Qt::Key_Return, DID_CONFIRM_SAVE, true},
        {"EnterOnOk", Qt::Key_Return, DID_OK, true},
        {"KeypadEnterOnACheckBox", Qt::Key_Enter, DID_EDIT_POPUP, true},
        {"EnterOnCancel", Qt::Key_Return, DID_CANCEL, false},
        {"EscapeOnACheckBox", Qt::Key_Escape, DID_CONFIRM_SAVE, false},
        {"EscapeOnOk", Qt::Key_Escape, DID_OK, false},
    };
    std::vector<LONG> flipped;
    for (const LONG value : kMixed)
        flipped.push_back(1 - value);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one running program, and each stored one leaves its flags flipped for
        // the next. The expectation is therefore built from the state just before the case and not
        // from kMixed.
        const std::vector<LONG> before = Stored();
        bool ended = false;
        seam_->dialogHandlers.push_back([&ended, &c](HWND dialog) {
            for (const Flag& flag : kFlags)
                WinSendMsg(Box(dialog, flag.box), BM_CLICK, MPFROMLONG(TRUE), 0);
            auto* widget = qobject_cast<QDialog*>(platform::WidgetOfWindow(dialog));
            // An ASSERT in here leaves only the handler, not the test. The check of the ended flag
            // after the command then reports the failure too.
            ASSERT_NE(widget, nullptr);
            const QMetaObject::Connection watch =
                QObject::connect(widget, &QDialog::finished, [&ended] { ended = true; });
            // Set after the boxes were clicked, so that the key meets exactly the control the case
            // names; the next line makes sure of it.
            platform::WidgetOfWindow(Box(dialog, c.focus))->setFocus(Qt::OtherFocusReason);
            ASSERT_EQ(FocusedId(dialog, {c.focus}), c.focus);
            QTest::keyClick(widget->focusWidget(), c.key);
            // The flag must be set while the key is being handled, as the connection ends here,
            // before the flag goes out of scope.
            QObject::disconnect(watch);
        });
        Command(cmd::Properties);
        Pump();
        EXPECT_TRUE(ended) << "the key did not end the dialog";
        std::vector<LONG> expected = before;
        if (c.stored)
            for (std::size_t i = 0; i < expected.size(); ++i)
                expected[i] = 1 - before[i];
        EXPECT_EQ(Stored(), expected);
    }
}

// Tab goes through the check boxes top to bottom, then OK and Cancel;
// Backtab goes back the same way.
TEST_F(PropertiesTest, TabFollowsTheCheckBoxesTopToBottom)
{
    // The ring as seen from the control that has the focus at opening, which is OK. That is why
    // the two buttons come before the check boxes here.
    const std::vector<USHORT> order = {DID_OK,           DID_CANCEL,          DID_LARGE_ICONS,  DID_FLYOVER_HELP,
                                       DID_DELAY_HELP,   DID_EDIT_POPUP,      DID_CONFIRM_QUIT, DID_CONFIRM_DISCARD,
                                       DID_CONFIRM_SAVE, DID_CONFIRM_DELETE, DID_CREATE_BACKUP};
    std::vector<USHORT> forward;
    std::vector<USHORT> backward;
    seam_->dialogHandlers.push_back([&](HWND dialog) {
        QWidget* widget = platform::WidgetOfWindow(dialog);
        forward.push_back(FocusedId(dialog, order));
        // Eleven steps for eleven controls, so the walk ends where it began. With the entry taken
        // before the loop, forward holds twelve ids, the first and the last being OK.
        for (std::size_t i = 0; i < order.size(); ++i) {
            QTest::keyClick(widget->focusWidget(), Qt::Key_Tab);
            forward.push_back(FocusedId(dialog, order));
        }
        for (std::size_t i = 0; i < order.size(); ++i) {
            QTest::keyClick(widget->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward.push_back(FocusedId(dialog, order));
        }
        WinDismissDlg(dialog, DID_CANCEL);
    });
    Command(cmd::Properties);
    std::vector<USHORT> expectedForward = order;
    expectedForward.push_back(order.front());
    EXPECT_EQ(forward, expectedForward);
    // The first Backtab from OK wraps to the last control, DID_CREATE_BACKUP, and the eleventh is
    // back on OK. This is the order read from its end, without an additional entry.
    const std::vector<USHORT> expectedBackward(order.rbegin(), order.rend());
    EXPECT_EQ(backward, expectedBackward);
}

TEST_F(PropertiesTest, LargeIconsSwitchTheToolbarWhenTheDialogCloses)
{
    // Gives the frame a fixed place and size, so that positions taken before and after a rebuild
    // can be compared.
    PlaceFrame(100, 100, 640, 420);
    const std::vector<HWND> small = Buttons();
    const LONG buttonTop = Top(small[0]);
    const LONG entryTop = Top(ChildWindows.TitleEntry);
    const LONG listTop = Top(TagStore.TitleList);
    const LONG statusY = WindowPos(ChildWindows.MessageLine).y;

    // Neither OK nor Cancel without a change rebuilds anything.
    RunProperties({}, Leave::Ok);
    RunProperties({}, Leave::Cancel);
    // Equal handles show that the buttons are the same windows, not new ones that merely look
    // alike.
    EXPECT_EQ(Buttons(), small);

    // One click turns the flag from 0 to 1, so this OK brings a change and the toolbar is rebuilt.
    RunProperties({DID_LARGE_ICONS}, Leave::Ok);
    EXPECT_EQ(Settings.Large_Icons, 1);
    EXPECT_EQ(ProfileLong("Large_Icons"), 1);
    EXPECT_EQ(Toolbar.ButtonSize, 35);
    EXPECT_EQ(Toolbar.IconSetBase, 20);
    const std::vector<HWND> large = Buttons();
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        SCOPED_TRACE(i);
        // The old handle must differ from the new one and also be invalid, so a rebuild may not
        // leave hidden small buttons behind.
        EXPECT_NE(large[i], small[i]);
        EXPECT_FALSE(WinIsWindow(0, small[i]));
        EXPECT_EQ(WindowPos(large[i]).cx, 35);
        EXPECT_EQ(Top(large[i]), buttonTop);
        // Large buttons carry the texts #401 onwards and small ones #301 onwards, in the order of
        // the buttons.
        EXPECT_EQ(Text(large[i]), "#" + std::to_string(401 + i));
    }
    // The buttons grow from 25 to 35 and keep their upper edge, so what lies beneath moves down by
    // 10. With y counted upwards, that is a smaller value. The message line at the bottom stays
    // where it was.
    EXPECT_EQ(Top(ChildWindows.TitleEntry), entryTop - 10);
    EXPECT_EQ(Top(ChildWindows.UrlEntry), entryTop - 10);
    EXPECT_EQ(Top(TagStore.TitleList), listTop - 10);
    EXPECT_EQ(Top(TagStore.UrlList), listTop - 10);
    EXPECT_EQ(WindowPos(ChildWindows.MessageLine).y, statusY);

    RunProperties({}, Leave::Cancel);
    EXPECT_EQ(Buttons(), large);

    RunProperties({DID_LARGE_ICONS}, Leave::Ok);
    EXPECT_EQ(Settings.Large_Icons, 0);
    EXPECT_EQ(Toolbar.ButtonSize, 25);
    EXPECT_EQ(Toolbar.IconSetBase, 0);
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(WindowPos(Toolbar.ToolbarButtons[i]).cx, 25);
        EXPECT_EQ(Top(Toolbar.ToolbarButtons[i]), buttonTop);
        EXPECT_EQ(Text(Toolbar.ToolbarButtons[i]), "#" + std::to_string(301 + i));
    }
    // The same values as at the start, not 10 off: switching there and back must not add up to a
    // shift.
    EXPECT_EQ(Top(ChildWindows.TitleEntry), entryTop);
    EXPECT_EQ(Top(TagStore.TitleList), listTop);
}

TEST_F(PropertiesTest, AboutShowsNameVersionAndIcon)
{
    std::vector<std::string> texts;
    bool icon = false;
    bool stayedOnClose = false;
    seam_->dialogHandlers.push_back([&](HWND dialog) {
        for (const QLabel* label : platform::WidgetOfWindow(dialog)->findChildren<QLabel*>())
            texts.push_back(label->text().toStdString());
        const auto* picture = qobject_cast<QLabel*>(platform::WidgetOfWindow(WinWindowFromID(dialog, DID_ABOUT_ICON)));
        icon = picture != nullptr && !picture->pixmap().isNull();
        // Tried before OK is pressed, as OK ends the dialog and leaves nothing to close.
        stayedOnClose = StaysOpenOnClose(dialog);
        WinSendMsg(WinWindowFromID(dialog, DID_OK), BM_CLICK, MPFROMLONG(TRUE), 0);
    });
    Command(cmd::ProductInformation);
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].kind, AskedQuestion::Kind::DialogBox);
    EXPECT_EQ(seam_->asked[0].style, DLG_ABOUT);
    EXPECT_EQ(seam_->asked[0].text, "About");
    EXPECT_EQ(seam_->asked[0].owner, ShellState.FrameWindow);
    // The whole label text has to match, including the blank at its end.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Tivora 1.3 "), texts.end());
    EXPECT_TRUE(icon);
    EXPECT_TRUE(stayedOnClose);
}

TEST_F(PropertiesTest, HelpIndexAndF1OpenTheHelpWindow)
{
    ASSERT_NE(ShellState.HelpInstance, NULLHANDLE);
    // The help instance exists from the start, but its window does not before help is first asked
    // for.
    EXPECT_EQ(HelpWindowOf(ShellState.HelpInstance), NULLHANDLE);
    Command(cmd::HelpIndex);
    const HWND help = HelpWindowOf(ShellState.HelpInstance);
    ASSERT_NE(help, NULLHANDLE);
    EXPECT_EQ(Text(help), "TIVORA HELP");
    QWidget* window = platform::WidgetOfWindow(help);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("TIVORA HELP"));
    EXPECT_TRUE(window->isVisible());

    // Closed, it comes back with F1 pressed in the main window.
    window->close();
    ASSERT_FALSE(window->isVisible());
    // Closing the help window may leave no window active, so the main window and the list are made
    // ready for the key explicitly.
    platform::WidgetOfWindow(ShellState.FrameWindow)->activateWindow();
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    QTest::keyClick(platform::WidgetOfWindow(TagStore.TitleList), Qt::Key_F1);
    Pump();
    // The same handle as before: a closed help window is only hidden and is shown again, not built
    // a second time.
    EXPECT_EQ(HelpWindowOf(ShellState.HelpInstance), help);
    EXPECT_TRUE(window->isVisible());
}

// Esc and Ctrl+W, pressed in the contents or in the page, close the help
// window.
TEST_F(PropertiesTest, EscAndCtrlWCloseTheHelpWindow)
{
    const struct {
        QKeyCombination key;
        bool inPage;
    } cases[] = {{QKeyCombination(Qt::Key_Escape), false},
                 {QKeyCombination(Qt::Key_Escape), true},
                 {Qt::CTRL | Qt::Key_W, false},
                 {Qt::CTRL | Qt::Key_W, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString() + (c.inPage ? " in the page" : " in the contents"));
        // Each case ends with the window closed, so the command has to bring it back for the next
        // one.
        Command(cmd::HelpIndex);
        QWidget* window = platform::WidgetOfWindow(HelpWindowOf(ShellState.HelpInstance));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        window->activateWindow();
        // A child gets the keyboard focus only in an active window, and activation may take the
        // window system some time.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The two casts give both branches of the condition one type; the unrelated widget classes
        // have none in common that the compiler would choose.
        QWidget* target = c.inPage ? static_cast<QWidget*>(window->findChild<QTextBrowser*>())
                                   : static_cast<QWidget*>(window->findChild<QListWidget*>());
        ASSERT_NE(target, nullptr);
        target->setFocus();
        QTest::keyClick(target, c.key.key(), c.key.keyboardModifiers());
        Pump();
        EXPECT_FALSE(window->isVisible());
    }
}

// An entry field handles many keys itself, so F1 is tried there separately from the list.
TEST_F(PropertiesTest, F1InAnEntryFieldOpensTheHelpWindow)
{
    WinSetFocus(HWND_DESKTOP, ChildWindows.UrlEntry);
    QTest::keyClick(platform::WidgetOfWindow(ChildWindows.UrlEntry), Qt::Key_F1);
    Pump();
    const HWND help = HelpWindowOf(ShellState.HelpInstance);
    ASSERT_NE(help, NULLHANDLE);
    EXPECT_TRUE(WinIsWindowVisible(help));
}

TEST_F(PropertiesTest, HelpIndexWithoutHelpInstanceDoesNothing)
{
    const HWND instance = ShellState.HelpInstance;
    // Stands for a program whose help could not be set up. The command must then do nothing,
    // without a message box.
    ShellState.HelpInstance = NULLHANDLE;
    Command(cmd::HelpIndex);
    Pump();
    // Put back before the checks, so that the rest of the program finds its help instance again.
    ShellState.HelpInstance = instance;
    EXPECT_EQ(HelpWindowOf(instance), NULLHANDLE);
    EXPECT_TRUE(seam_->asked.empty());
}

}  // namespace
