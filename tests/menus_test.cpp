// Every command from each of its sources: the action bar, the list pop-up
// menu, the toolbar and the accelerator keys, each seen by what the command
// does. Also the item states of Undo Sort and Find Next in both menus, and
// what the pop-up and the keys must not do.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <map>

#include "app/timer_duties.h"
#include "document/tag_store.h"
#include "editing/keyboard.h"
#include "platform/pm_help.h"
#include "platform/pm_resources.h"
#include "platform/test_access.h"
#include "resources/find.h"
#include "resources/menus.h"
#include "settings/settings.h"
#include "tests/support/list_rows.h"
#include "tests/support/program_fixture.h"
#include "tests/support/pump.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/fly_over.h"
#include "ui/layout.h"
#include "ui/shell_state.h"
#include "ui/split_bar.h"
#include "ui/toolbar.h"

namespace {

using Order = std::vector<std::string>;

// Sorted either way, moved either way and undone, these tags each end in an
// order of their own; "Delta" is the selected tag.
const std::vector<std::pair<std::string, std::string>> kTags = {
    {"Gamma", "http://g/"}, {"Alpha", "http://a/"}, {"Delta", "http://d/"}, {"Beta", "http://b/"}, {"Epsilon", "http://e/"}};
const Order kStartOrder = {"Gamma", "Alpha", "Delta", "Beta", "Epsilon"};
constexpr SHORT kSelected = 2;

enum class Source { ActionBar, ListPopup, ToolbarButton, Key };

const char* SourceName(Source source)
{
    switch (source) {
    case Source::ActionBar: return "ActionBar";
    case Source::ListPopup: return "ListPopup";
    case Source::ToolbarButton: return "ToolbarButton";
    case Source::Key: return "Key";
    }
    return "";
}

// All actions of a menu and of its submenus.
void CollectActions(const QWidget* menu, std::vector<QAction*>& found)
{
    for (QAction* action : menu->actions()) {
        found.push_back(action);
        if (action->menu() != nullptr)
            CollectActions(action->menu(), found);
    }
}

QAction* FindAction(const QWidget* menu, USHORT id)
{
    std::vector<QAction*> actions;
    CollectActions(menu, actions);
    for (QAction* action : actions) {
        if (!action->isSeparator() && action->data().toUInt() == id)
            return action;
    }
    return nullptr;
}

QMenuBar* ActionBar()
{
    return qobject_cast<QMenuBar*>(platform::WidgetOfWindow(ShellState.MenuBarWindow));
}

QLineEdit* TitleEntry()
{
    return qobject_cast<QLineEdit*>(platform::WidgetOfWindow(ChildWindows.TitleEntry));
}

// Fills in the Find dialog with a text, searched in titles, and presses Find.
void AnswerFindWith(DialogSeam& seam, const std::string& text)
{
    seam.dialogHandlers.push_back([text](HWND dialog) {
        WinSetWindowText(WinWindowFromID(dialog, DID_FIND_TEXT), text.c_str());
        WinSendMsg(WinWindowFromID(dialog, DID_FIND_IN_TITLE), BM_SETCHECK, MPFROMSHORT(1), 0);
        WinSendMsg(WinWindowFromID(dialog, DID_FIND_BUTTON), BM_CLICK, MPFROMLONG(TRUE), 0);
    });
}

class MenusTest : public ProgramTest {
public:
    using ProgramTest::Command;
    using ProgramTest::Pump;
    using ProgramTest::Titles;

    DialogSeam& Seam() { return *seam_; }
    UrlSeam& UrlsHandedOn() { return *urls_; }
    SHORT Selected() const { return TitleSelection(); }

protected:
    void StartWithTags()
    {
        StartOn(kTags);
        // The tick is driven by the tests, never by the clock.
        WinStopTimer(0, ShellState.ClientWindow, kTickTimer);
        WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(kSelected), MPFROMLONG(TRUE));
        WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
        seam_->asked.clear();
    }

    // A right click into the title list, on the selected tag (below the
    // tags when none is selected); the pop-up menu it opened.
    QMenu* OpenListPopup() const { return RightClick(TagStore.TitleList, TitleSelection()); }

    // A right click into a list on a row, or below the last row for
    // LIT_NONE; the pop-up menu it opened.
    static QMenu* RightClick(HWND list, SHORT row)
    {
        QAbstractItemView* view = ViewOf(list);
        if (view == nullptr)
            return nullptr;
        const QPoint at = row == LIT_NONE ? QPoint(5, view->viewport()->height() - 5) : RowCenter(list, row);
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Clicks the item with this id, opening its submenu first when it is in
    // one.
    static void ClickItem(QMenu* menu, USHORT id)
    {
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr && FindAction(action->menu(), id) != nullptr) {
                // The submenu opens a moment after the click.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                for (int wait = 0; wait < 100 && !action->menu()->isVisible(); ++wait)
                    QTest::qWait(10);
                ASSERT_TRUE(action->menu()->isVisible());
                ClickItem(action->menu(), id);
                return;
            }
            if (!action->isSeparator() && action->data().toUInt() == id) {
                ASSERT_TRUE(action->isEnabled());
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        FAIL() << "no item " << id;
    }

    static void CloseMenus()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // The number of WM_COMMAND messages with this id that the pump delivered.
    int PumpCountingCommands(USHORT id)
    {
        int count = 0;
        for (const QMSG& message : PumpMessages().dispatched) {
            if (message.msg == WM_COMMAND && USHORT1FROMMP(message.mp1) == id)
                ++count;
        }
        return count;
    }

    static bool ItemDisabled(USHORT id)
    {
        return WinSendMsg(ShellState.MenuBarWindow, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE),
                          MPFROMSHORT(MIA_DISABLED)) != 0;
    }
};

// A command, what must hold before it, and what shows that it ran.
struct CommandCase {
    const char* name;
    USHORT id;
    std::vector<Source> sources;
    // The accelerator key, for the Key source.
    QKeyCombination key{};
    std::function<void(MenusTest&)> prepare;
    std::function<void(MenusTest&)> check;
};

void NothingToPrepare(MenusTest&) {}

std::function<void(MenusTest&)> OrderIs(Order expected)
{
    return [expected](MenusTest& test) { EXPECT_EQ(test.Titles(), expected); };
}

std::function<void(MenusTest&)> Asked(AskedQuestion::Kind kind, std::string text, ULONG style)
{
    return [=](MenusTest& test) {
        const std::vector<AskedQuestion>& asked = test.Seam().asked;
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, kind);
        EXPECT_EQ(asked[0].text, text);
        EXPECT_EQ(asked[0].style, style);
    };
}

std::function<void(MenusTest&)> DialogBox(ULONG dialogId)
{
    return [dialogId](MenusTest& test) {
        const std::vector<AskedQuestion>& asked = test.Seam().asked;
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, AskedQuestion::Kind::DialogBox);
        EXPECT_EQ(asked[0].style, dialogId);
    };
}

std::function<void(MenusTest&)> FileDialog(ULONG mode)
{
    return [mode](MenusTest& test) {
        const std::vector<AskedQuestion>& asked = test.Seam().asked;
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, AskedQuestion::Kind::FileDialog);
        EXPECT_NE(asked[0].style & mode, 0u);
    };
}

// The title entry has the focus, "el" of "Delta" selected.
void SelectInTitleEntry(MenusTest&)
{
    WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
    TitleEntry()->setSelection(1, 2);
    QApplication::clipboard()->setText(QStringLiteral("clip"));
}

constexpr auto kAllMenus = {Source::ActionBar, Source::ListPopup, Source::ToolbarButton};

std::vector<CommandCase> Cases()
{
    using S = Source;
    using K = AskedQuestion::Kind;
    return {
        {"Promote", cmd::Promote, {S::ActionBar, S::ToolbarButton, S::Key}, Qt::ALT | Qt::Key_Up, NothingToPrepare,
         OrderIs({"Gamma", "Delta", "Alpha", "Beta", "Epsilon"})},
        {"Demote", cmd::Demote, {S::ActionBar, S::ToolbarButton, S::Key}, Qt::ALT | Qt::Key_Down,
         NothingToPrepare, OrderIs({"Gamma", "Alpha", "Beta", "Delta", "Epsilon"})},
        {"OpenInBrowser", cmd::OpenInBrowser, {S::ActionBar, S::ListPopup, S::Key}, Qt::CTRL | Qt::Key_Return,
         NothingToPrepare,
         [](MenusTest& test) {
             EXPECT_EQ(test.UrlsHandedOn().opened, std::vector<std::string>{"http://d/"});
             EXPECT_TRUE(test.Seam().asked.empty());
         }},
        {"Save", cmd::Save, {S::ActionBar, S::ListPopup, S::ToolbarButton, S::Key}, Qt::CTRL | Qt::Key_S,
         NothingToPrepare, Asked(K::MessageBox, "   Do you really want to save ?", 0x4014)},
        {"Quit", cmd::Quit, kAllMenus, {}, NothingToPrepare,
         Asked(K::MessageBox, "   Do really want to Quit ?", 0x4014)},
        {"DeleteTag", cmd::DeleteTag, kAllMenus, {}, NothingToPrepare,
         Asked(K::MessageBox, "   Delete selected Tag ?", 0x4014)},
        {"AddTag", cmd::AddTag, kAllMenus, {}, NothingToPrepare,
         [](MenusTest&) { EXPECT_EQ(TagStore.TagCount, 6); }},
        {"SaveAs", cmd::SaveAs, {S::ActionBar, S::ListPopup}, {}, NothingToPrepare, FileDialog(FDS_SAVEAS_DIALOG)},
        {"Import", cmd::Import, {S::ActionBar}, {}, NothingToPrepare, FileDialog(FDS_OPEN_DIALOG)},
        {"Export", cmd::Export, {S::ActionBar}, {}, NothingToPrepare, FileDialog(FDS_SAVEAS_DIALOG)},
        {"SortAscending", cmd::SortAscending, kAllMenus, {}, NothingToPrepare,
         OrderIs({"Alpha", "Beta", "Delta", "Epsilon", "Gamma"})},
        {"SortDescending", cmd::SortDescending, kAllMenus, {}, NothingToPrepare,
         OrderIs({"Gamma", "Epsilon", "Delta", "Beta", "Alpha"})},
        {"MoveToTop", cmd::MoveToTop, {S::ActionBar, S::ListPopup, S::ToolbarButton, S::Key}, Qt::CTRL | Qt::Key_T,
         NothingToPrepare, OrderIs({"Delta", "Gamma", "Alpha", "Beta", "Epsilon"})},
        {"MoveToBottom", cmd::MoveToBottom, {S::ActionBar, S::ListPopup, S::ToolbarButton, S::Key},
         Qt::CTRL | Qt::Key_B, NothingToPrepare, OrderIs({"Gamma", "Alpha", "Beta", "Epsilon", "Delta"})},
        {"UndoSort", cmd::UndoSort, {S::ActionBar, S::ListPopup, S::ToolbarButton, S::Key},
         Qt::ALT | Qt::Key_Backspace, [](MenusTest& test) { test.Command(cmd::SortDescending); },
         OrderIs(kStartOrder)},
        {"Undo", cmd::Undo, {S::ActionBar, S::ListPopup, S::Key}, Qt::CTRL | Qt::Key_Z,
         [](MenusTest& test) { test.Command(cmd::Promote); }, OrderIs(kStartOrder)},
        {"Redo", cmd::Redo, {S::ActionBar, S::ListPopup, S::Key}, Qt::CTRL | Qt::Key_Y,
         [](MenusTest& test) {
             test.Command(cmd::Promote);
             test.Command(cmd::Undo);
         },
         OrderIs({"Gamma", "Delta", "Alpha", "Beta", "Epsilon"})},
        {"ProductInformation", cmd::ProductInformation, {S::ActionBar}, {}, NothingToPrepare, DialogBox(20)},
        {"Find", cmd::Find, {S::ActionBar, S::ListPopup, S::ToolbarButton, S::Key}, Qt::CTRL | Qt::Key_F,
         NothingToPrepare, DialogBox(200)},
        // A Find for "Beta" enables Find Next; from the first tag, it finds
        // Beta again.
        {"FindNext", cmd::FindNext, {S::ActionBar, S::ListPopup, S::ToolbarButton, S::Key}, Qt::CTRL | Qt::Key_N,
         [](MenusTest& test) {
             AnswerFindWith(test.Seam(), "Beta");
             test.Command(cmd::Find);
             ASSERT_EQ(test.Selected(), 3);
             WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
             test.Seam().asked.clear();
         },
         [](MenusTest& test) {
             EXPECT_EQ(test.Selected(), 3);
             EXPECT_TRUE(test.Seam().asked.empty());
         }},
        {"Open", cmd::Open, {S::ActionBar, S::ListPopup, S::ToolbarButton, S::Key}, Qt::CTRL | Qt::Key_O,
         NothingToPrepare, FileDialog(FDS_OPEN_DIALOG)},
        // With a change to lose, Reload asks first.
        {"Reload", cmd::Reload, {S::ActionBar, S::Key}, Qt::Key_F5,
         [](MenusTest& test) { test.Command(cmd::Promote); },
         Asked(K::MessageBox, "   Discard Changes? ", MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE | MB_DEFBUTTON2)},
        {"Cut", cmd::Cut, {S::ActionBar, S::Key}, Qt::SHIFT | Qt::Key_Delete, SelectInTitleEntry,
         [](MenusTest&) {
             EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("el"));
             EXPECT_EQ(TitleEntry()->text(), QStringLiteral("Dta"));
         }},
        {"Copy", cmd::Copy, {S::ActionBar, S::Key}, Qt::CTRL | Qt::Key_Insert, SelectInTitleEntry,
         [](MenusTest&) {
             EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("el"));
             EXPECT_EQ(TitleEntry()->text(), QStringLiteral("Delta"));
         }},
        {"Paste", cmd::Paste, {S::ActionBar, S::Key}, Qt::SHIFT | Qt::Key_Insert, SelectInTitleEntry,
         [](MenusTest&) {
             EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("clip"));
             EXPECT_EQ(TitleEntry()->text(), QStringLiteral("Dclipta"));
         }},
        {"Properties", cmd::Properties, {S::ActionBar, S::ListPopup}, {}, NothingToPrepare, DialogBox(500)},
        {"SavePosition", cmd::SavePosition, {S::ActionBar}, {},
         [](MenusTest&) {
             WinSetWindowPos(ShellState.FrameWindow, HWND_TOP, 150, 120, 600, 400, SWP_MOVE | SWP_SIZE);
         },
         [](MenusTest&) {
             EXPECT_EQ(Settings.WindowPos, MakeLong(150, 120));
             EXPECT_EQ(Settings.WindowSize, MakeLong(600, 400));
         }},
        {"RestorePosition", cmd::RestorePosition, {S::ActionBar}, {},
         [](MenusTest&) {
             WinSetWindowPos(ShellState.FrameWindow, HWND_TOP, 150, 120, 600, 400, SWP_MOVE | SWP_SIZE);
         },
         [](MenusTest&) {
             SWP frame{};
             WinQueryWindowPos(ShellState.FrameWindow, &frame);
             EXPECT_EQ(frame.x, 100);
             EXPECT_EQ(frame.y, 100);
             EXPECT_EQ(frame.cx, 612);
             EXPECT_EQ(frame.cy, 294);
         }},
        {"HelpIndex", cmd::HelpIndex, {S::ActionBar}, {}, NothingToPrepare,
         [](MenusTest&) {
             const HWND help = HelpWindowOf(ShellState.HelpInstance);
             ASSERT_NE(help, NULLHANDLE);
             EXPECT_TRUE(WinIsWindowVisible(help));
         }},
    };
}

struct Route {
    CommandCase command;
    Source source;
};

void PrintTo(const Route& route, std::ostream* os)
{
    *os << route.command.name << " from " << SourceName(route.source);
}

std::vector<Route> Routes()
{
    std::vector<Route> routes;
    for (const CommandCase& command : Cases()) {
        for (Source source : command.sources)
            routes.push_back({command, source});
    }
    return routes;
}

bool IsToolbarCommand(USHORT id)
{
    for (USHORT command : kToolbarCommands) {
        if (command == id)
            return true;
    }
    return false;
}

class CommandRouteTest : public MenusTest, public ::testing::WithParamInterface<Route> {
protected:
    // Issues the command from the source, as the user would.
    void Issue(const CommandCase& command, Source source)
    {
        switch (source) {
        case Source::ActionBar: {
            QAction* action = FindAction(ActionBar(), command.id);
            ASSERT_NE(action, nullptr);
            ASSERT_TRUE(action->isEnabled());
            action->trigger();
            break;
        }
        case Source::ListPopup: {
            QMenu* menu = OpenListPopup();
            ASSERT_NE(menu, nullptr) << "the right click opened no pop-up menu";
            ClickItem(menu, command.id);
            break;
        }
        case Source::ToolbarButton: {
            int button = 0;
            while (button < kToolbarButtonCount && kToolbarCommands[button] != command.id)
                ++button;
            ASSERT_LT(button, kToolbarButtonCount);
            QTest::mouseClick(platform::WidgetOfWindow(Toolbar.ToolbarButtons[button]), Qt::LeftButton);
            break;
        }
        case Source::Key: {
            QWidget* focused = platform::WidgetOfWindow(WinQueryFocus(HWND_DESKTOP));
            ASSERT_NE(focused, nullptr);
            QTest::keyClick(focused, command.key.key(), command.key.keyboardModifiers());
            break;
        }
        }
        Pump();
    }
};

TEST_P(CommandRouteTest, ReachesItsHandler)
{
    const Route& route = GetParam();
    StartWithTags();
    route.command.prepare(*this);
    Pump();
    seam_->asked.clear();
    FlyOver.FlyOverCountdown = 0;
    Issue(route.command, route.source);
    route.command.check(*this);
    EXPECT_EQ(FlyOver.FlyOverCountdown, IsToolbarCommand(route.command.id) ? 10 : 0);
}

INSTANTIATE_TEST_SUITE_P(EverySource, CommandRouteTest, ::testing::ValuesIn(Routes()),
                         [](const ::testing::TestParamInfo<Route>& route) {
                             return std::string(route.param.command.name) + "From" + SourceName(route.param.source);
                         });

// Each key issues its command once, also while an entry field has the focus
// and while the menu bar has the keyboard after a lone Alt (where a menu
// item's shortcut could make the key ambiguous).
TEST_F(MenusTest, KeysActWhileAnEntryFieldOrTheMenuBarHasTheFocus)
{
    StartWithTags();
    const struct {
        QKeyCombination key;
        USHORT command;
    } keys[] = {
        {Qt::CTRL | Qt::Key_O, cmd::Open},     {Qt::CTRL | Qt::Key_S, cmd::Save},
        {Qt::CTRL | Qt::Key_F, cmd::Find},     {Qt::CTRL | Qt::Key_N, cmd::FindNext},
        {Qt::CTRL | Qt::Key_T, cmd::MoveToTop}, {Qt::CTRL | Qt::Key_B, cmd::MoveToBottom},
        {Qt::SHIFT | Qt::Key_Delete, cmd::Cut}, {Qt::CTRL | Qt::Key_Insert, cmd::Copy},
        {Qt::SHIFT | Qt::Key_Insert, cmd::Paste}, {Qt::ALT | Qt::Key_Backspace, cmd::UndoSort},
        {Qt::ALT | Qt::Key_Up, cmd::Promote},   {Qt::ALT | Qt::Key_Down, cmd::Demote},
        {Qt::CTRL | Qt::Key_Return, cmd::OpenInBrowser},
    };
    for (const bool menuBar : {false, true}) {
        for (const auto& k : keys) {
            SCOPED_TRACE(testing::Message() << k.command << (menuBar ? " with the menu bar" : " in the entry field"));
            WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
            QWidget* target = TitleEntry();
            if (menuBar) {
                QTest::keyClick(target, Qt::Key_Alt, Qt::AltModifier);
                target = QApplication::focusWidget();
                ASSERT_EQ(target, ActionBar());
                ASSERT_NE(ActionBar()->activeAction(), nullptr);
            }
            QTest::keyClick(target, k.key.key(), k.key.keyboardModifiers());
            EXPECT_EQ(PumpCountingCommands(k.command), 1);
            CloseMenus();
        }
    }
}

// A lone Alt gives the keyboard to the menu bar, on its first title, and F10
// opens the first menu; Esc gives the keyboard back to the list.
TEST_F(MenusTest, ALoneAltAndF10GiveTheKeyboardToTheMenuBar)
{
    StartWithTags();
    QWidget* list = ViewOf(TagStore.TitleList);
    QAction* file = ActionBar()->actions().value(0);
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(ActionBar()->hasFocus());
    EXPECT_EQ(ActionBar()->activeAction(), file);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(list->hasFocus());

    QTest::keyClick(list, Qt::Key_F10);
    EXPECT_EQ(ActionBar()->activeAction(), file);
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup, file->menu());
    if (popup != nullptr)
        QTest::keyClick(popup, Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(list->hasFocus());
}

// Shift+F10 and the Menu key open the pop-up menu of the control that has
// the keyboard: a list's at its selected tag, an entry field's at its cursor.
TEST_F(MenusTest, ShiftF10AndTheMenuKeyOpenThePopupAtTheSelection)
{
    StartWithTags();
    Settings.Edit_Popup = 1;
    const struct {
        HWND control;
        QKeyCombination key;
        USHORT item;  // an item of the menu that must open
    } cases[] = {{TagStore.TitleList, Qt::SHIFT | Qt::Key_F10, cmd::SortAscending},
                 {TagStore.UrlList, QKeyCombination(Qt::Key_Menu), cmd::SortAscending},
                 {ChildWindows.TitleEntry, Qt::SHIFT | Qt::Key_F10, cmd::Paste},
                 {ChildWindows.UrlEntry, QKeyCombination(Qt::Key_Menu), cmd::Paste}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        QWidget* frame = platform::WidgetOfWindow(ShellState.FrameWindow);
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        WinSetFocus(HWND_DESKTOP, c.control);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, c.key.key(), c.key.keyboardModifiers());
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(FindAction(popup, c.item), nullptr);
        // Where the keyboard is: the selected row, or the entry field.
        const QRect at = c.control == TagStore.TitleList || c.control == TagStore.UrlList
                             ? QRect(ViewOf(c.control)->viewport()->mapToGlobal(RowCenter(c.control, kSelected)),
                                     QSize(1, 1))
                             : QRect(focused->mapToGlobal(QPoint(0, 0)), focused->size());
        EXPECT_LE(std::abs(popup->geometry().top() - at.center().y()), at.height() / 2 + 12)
            << "menu at " << popup->geometry().top() << ", selection at " << at.center().y();
        CloseMenus();
        Pump();
    }
    EXPECT_EQ(Selected(), kSelected);
}

// Move Split Bar: Left and Right move the gap between the lists, Enter keeps
// it and Esc puts it back, and the keyboard goes back to the list without
// starting an edit. The gap stays between a sixth and five sixths of the
// width.
TEST_F(MenusTest, MoveSplitBarMovesTheGapByTheKeyboard)
{
    StartWithTags();
    QWidget* frame = platform::WidgetOfWindow(ShellState.FrameWindow);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    const auto titleListWidth = [] {
        RECTL rect;
        WinQueryWindowRect(TagStore.TitleList, &rect);
        return rect.xRight - rect.xLeft;
    };
    const auto press = [this](Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), key);
        Pump();
    };
    ASSERT_EQ(Split.SplitOffset, 0);
    const LONG startWidth = titleListWidth();

    Command(cmd::MoveSplitBar);
    press(Qt::Key_Right, 3);
    EXPECT_EQ(Split.SplitOffset, 24);
    EXPECT_EQ(titleListWidth(), startWidth + 24);
    press(Qt::Key_Return);
    EXPECT_EQ(Split.SplitOffset, 24);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), TagStore.TitleList);
    EXPECT_EQ(Keyboard.EditingActive, 0);

    Command(cmd::MoveSplitBar);
    press(Qt::Key_Left, 2);
    EXPECT_EQ(Split.SplitOffset, 8);
    press(Qt::Key_Escape);
    EXPECT_EQ(Split.SplitOffset, 24);
    EXPECT_EQ(titleListWidth(), startWidth + 24);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), TagStore.TitleList);

    Command(cmd::MoveSplitBar);
    press(Qt::Key_Left, 200);
    const LONG width = LayoutMetrics.FrameWidth;
    EXPECT_EQ(Split.SplitOffset, width / 6 - width / 2);
    press(Qt::Key_Return);
    EXPECT_EQ(Split.SplitOffset, width / 6 - width / 2);
}

// An item's name is its text alone; the key after the tab is its shortcut,
// which the menu shows and a screen reader reads as the accelerator.
TEST_F(MenusTest, AKeyHintIsTheItemsAcceleratorNotPartOfItsName)
{
    StartWithTags();
    const struct {
        USHORT id;
        const char* name;
        const char* key;
    } items[] = {
        {cmd::Open, "Open", "Ctrl+O"},         {cmd::Cut, "Cut", "Shift+Del"},
        {cmd::AddTag, "Add Tag", "Ins"},       {cmd::MoveTagMenu, "Move Tag", "Ctrl+M"},
        {cmd::Promote, "→ Up", "Alt+Up"},      {cmd::UndoSort, "Undo Sort", "Alt+Backspace"},
        {cmd::SaveAs, "Save as", ""},          {cmd::Quit, "Quit", ""},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        QAction* action = FindAction(ActionBar(), item.id);
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->text().contains(QLatin1Char('\t')));
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(item.key));
        // The menu that holds the item, as a screen reader sees it.
        QWidget* menu = action->associatedObjects().isEmpty()
                            ? nullptr
                            : qobject_cast<QWidget*>(action->associatedObjects().constFirst());
        ASSERT_NE(menu, nullptr);
        QAccessibleInterface* accessibleMenu = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(accessibleMenu, nullptr);
        const int index = static_cast<int>(menu->actions().indexOf(action));
        QAccessibleInterface* accessibleItem = accessibleMenu->child(index);
        ASSERT_NE(accessibleItem, nullptr);
        EXPECT_EQ(accessibleItem->text(QAccessible::Name), QString::fromUtf8(item.name));
        if (item.key[0] != '\0') {
            EXPECT_EQ(QKeySequence(accessibleItem->text(QAccessible::Accelerator)), action->shortcut());
        }
    }
}

// The Ins and Del of the menu do what the list makes of them, once: the
// item's shortcut does not act.
TEST_F(MenusTest, InsertInAListAddsOneTag)
{
    StartWithTags();
    const std::size_t before = Titles().size();
    QTest::keyClick(ViewOf(TagStore.TitleList), Qt::Key_Insert);
    Pump();
    EXPECT_EQ(PumpCountingCommands(cmd::AddTag), 0);
    EXPECT_EQ(Titles().size(), before + 1);
}

// Every text item of every menu has one mnemonic, and no two items of one
// menu (each submenu a menu of its own) share it.
void ExpectMnemonicsUnique(const std::vector<MenuItemTemplate>& items, const std::string& menu)
{
    std::map<QChar, std::string> taken;
    for (const MenuItemTemplate& item : items) {
        if ((item.style & MIS_SEPARATOR) != 0)
            continue;
        const QString label = QString::fromUtf8(item.text.c_str()).section(QLatin1Char('\t'), 0, 0);
        const std::string where = menu + " > " + label.toStdString();
        const qsizetype tilde = label.indexOf(QLatin1Char('~'));
        EXPECT_GE(tilde, 0) << where << " has no mnemonic";
        EXPECT_EQ(label.count(QLatin1Char('~')), 1) << where;
        if (tilde >= 0 && tilde + 1 < label.size()) {
            const auto [other, added] = taken.emplace(label.at(tilde + 1).toLower(), where);
            EXPECT_TRUE(added) << where << " has the mnemonic of " << other->second;
        }
        if (!item.submenu.empty())
            ExpectMnemonicsUnique(item.submenu, where);
    }
}

TEST(MenuTemplatesTest, EveryItemHasAMnemonicOfItsOwnInItsMenu)
{
    RegisterMenus();
    for (const auto& [id, name] : {std::pair{kMainResources, "action bar"}, std::pair{kListPopupMenu, "list pop-up"},
                                   std::pair{kEditPopupMenu, "edit pop-up"}}) {
        const MenuTemplate* menu = FindMenuTemplate(id);
        ASSERT_NE(menu, nullptr) << name;
        ExpectMnemonicsUnique(menu->items, name);
    }
}

// Alt+Up and Alt+Down move the selected tag one place a press, from either
// list and from an entry field that shows the tag unchanged; the selection
// and the focus go along, and the list itself moves no selection.
TEST_F(MenusTest, AltUpAndAltDownMoveTheTagOnePlaceAPress)
{
    const struct {
        const char* name;
        HWND* focus;
    } places[] = {
        {"title list", &TagStore.TitleList},
        {"URL list", &TagStore.UrlList},
        {"title entry", &ChildWindows.TitleEntry},
        {"URL entry", &ChildWindows.UrlEntry},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        StartWithTags();
        const HWND focus = *place.focus;
        WinSetFocus(HWND_DESKTOP, focus);
        QWidget* widget = platform::WidgetOfWindow(focus);
        ASSERT_NE(widget, nullptr);

        QTest::keyClick(widget, Qt::Key_Up, Qt::AltModifier);
        EXPECT_EQ(PumpCountingCommands(cmd::Promote), 1);
        EXPECT_EQ(Titles(), (Order{"Gamma", "Delta", "Alpha", "Beta", "Epsilon"}));
        EXPECT_EQ(TitleSelection(), 1);
        EXPECT_EQ(UrlSelection(), 1);
        EXPECT_EQ(Text(ChildWindows.TitleEntry), "Delta");

        QTest::keyClick(widget, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(PumpCountingCommands(cmd::Demote), 1);
        QTest::keyClick(widget, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(PumpCountingCommands(cmd::Demote), 1);
        EXPECT_EQ(Titles(), (Order{"Gamma", "Alpha", "Beta", "Delta", "Epsilon"}));
        EXPECT_EQ(TitleSelection(), 3);
        EXPECT_EQ(UrlSelection(), 3);
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), focus);
        Stop();
        ResetProgramState();
    }
}

// While the user changes a tag's texts, Alt+Up and Alt+Down belong to the
// entry field: the typing stays in the field, not stored, and no tag moves.
TEST_F(MenusTest, AltUpAndAltDownMoveNothingWhileATagIsChanged)
{
    StartWithTags();
    WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
    TitleEntry()->end(false);
    QTest::keyClick(TitleEntry(), Qt::Key_X);
    Pump();
    ASSERT_EQ(Keyboard.EditedTag, kSelected);
    QTest::keyClick(TitleEntry(), Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(TitleEntry(), Qt::Key_Down, Qt::AltModifier);
    Pump();
    EXPECT_EQ(Titles(), kStartOrder);
    EXPECT_EQ(TitleSelection(), kSelected);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "Deltax");
    EXPECT_EQ(Keyboard.EditedTag, kSelected);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), ChildWindows.TitleEntry);

    // Stored with Enter, the tag moves by key again.
    QTest::keyClick(TitleEntry(), Qt::Key_Return);
    Pump();
    QTest::keyClick(platform::WidgetOfWindow(WinQueryFocus(HWND_DESKTOP)), Qt::Key_Up, Qt::AltModifier);
    Pump();
    EXPECT_EQ(Titles(), (Order{"Gamma", "Deltax", "Alpha", "Beta", "Epsilon"}));
}

// Ctrl+M opens Edit -> Move Tag, where the keyboard goes on: U moves the
// tag up, and the menus close.
TEST_F(MenusTest, CtrlMOpensTheMoveTagSubmenu)
{
    for (HWND* place : {&TagStore.TitleList, &ChildWindows.UrlEntry}) {
        StartWithTags();
        WinSetFocus(HWND_DESKTOP, *place);
        QAction* moveTag = FindAction(ActionBar(), cmd::MoveTagMenu);
        ASSERT_NE(moveTag, nullptr);
        ASSERT_NE(moveTag->menu(), nullptr);
        QTest::keyClick(platform::WidgetOfWindow(*place), Qt::Key_M, Qt::ControlModifier);
        Pump();
        EXPECT_TRUE(moveTag->menu()->isVisible());
        ASSERT_EQ(QApplication::activePopupWidget(), moveTag->menu());
        QTest::keyClick(moveTag->menu(), Qt::Key_U);
        EXPECT_EQ(PumpCountingCommands(cmd::Promote), 1);
        EXPECT_EQ(Titles(), (Order{"Gamma", "Delta", "Alpha", "Beta", "Epsilon"}));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        Stop();
        ResetProgramState();
    }
}

TEST_F(MenusTest, ShiftDeleteInAnEntryFieldCutsOnce)
{
    StartWithTags();
    SelectInTitleEntry(*this);
    QTest::keyClick(TitleEntry(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(PumpCountingCommands(cmd::Cut), 1);
    // A second cut would find nothing selected; a delete of its own would
    // take the "t" behind the cursor.
    EXPECT_EQ(TitleEntry()->text(), QStringLiteral("Dta"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("el"));
}

TEST_F(MenusTest, ShiftWithALetterInAnEntryFieldIsACapital)
{
    StartWithTags();
    WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
    TitleEntry()->end(false);
    QTest::keyClick(TitleEntry(), 'T', Qt::ShiftModifier);
    QTest::keyClick(TitleEntry(), 'B', Qt::ShiftModifier);
    const PumpResult pumped = PumpMessages();
    for (const QMSG& message : pumped.dispatched)
        EXPECT_NE(message.msg, static_cast<ULONG>(WM_COMMAND)) << USHORT1FROMMP(message.mp1);
    EXPECT_EQ(TitleEntry()->text(), QStringLiteral("DeltaTB"));
    EXPECT_EQ(Titles(), kStartOrder);
}

TEST_F(MenusTest, SeparatorsAndSubmenuEntriesSendNoCommand)
{
    StartWithTags();
    // A click on a separator of the pop-up, or on its File entry, which
    // opens the submenu.
    QMenu* popup = OpenListPopup();
    ASSERT_NE(popup, nullptr);
    std::vector<int> deadRows;
    for (int row = 0; row < popup->actions().size(); ++row) {
        const QAction* action = popup->actions().at(row);
        if (action->isSeparator() || action->menu() != nullptr)
            deadRows.push_back(row);
    }
    EXPECT_EQ(deadRows.size(), 8u);
    CloseMenus();
    for (int row : deadRows) {
        popup = OpenListPopup();
        ASSERT_NE(popup, nullptr);
        QAction* action = popup->actions().at(row);
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
        CloseMenus();
        for (const QMSG& message : PumpMessages().dispatched)
            EXPECT_NE(message.msg, static_cast<ULONG>(WM_COMMAND)) << "row " << row;
    }
    // In the action bar, the submenu entries (File, Move Tag, Sort, Links ...) and
    // the separators.
    std::vector<QAction*> actions;
    CollectActions(ActionBar(), actions);
    int dead = 0;
    for (QAction* action : actions) {
        if (action->menu() == nullptr && !action->isSeparator())
            continue;
        action->trigger();
        ++dead;
    }
    EXPECT_EQ(dead, 7 + 9);
    for (const QMSG& message : PumpMessages().dispatched)
        EXPECT_NE(message.msg, static_cast<ULONG>(WM_COMMAND)) << USHORT1FROMMP(message.mp1);
    EXPECT_EQ(Titles(), kStartOrder);
    EXPECT_TRUE(seam_->asked.empty());
}

TEST_F(MenusTest, PopupIsDestroyedAfterItCloses)
{
    StartWithTags();
    QPointer<QMenu> menu = OpenListPopup();
    ASSERT_FALSE(menu.isNull());
    EXPECT_NE(WinWindowFromID(HWND_DESKTOP, kListPopupMenu), NULLHANDLE);
    CloseMenus();
    Pump();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WinWindowFromID(HWND_DESKTOP, kListPopupMenu), NULLHANDLE);
    EXPECT_TRUE(menu.isNull());

    // A right click on the free client area opens the same menu, owned by the
    // title list: its commands reach the main window.
    WinSendMsg(ShellState.ClientWindow, WM_BUTTON2CLICK, MPFROM2SHORT(3, 3), 0);
    Pump();
    auto* again = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(again, nullptr);
    ClickItem(again, cmd::MoveToTop);
    Pump();
    EXPECT_EQ(Titles(), (Order{"Delta", "Gamma", "Alpha", "Beta", "Epsilon"}));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(WinWindowFromID(HWND_DESKTOP, kListPopupMenu), NULLHANDLE);
}

// A right click on a tag selects it in both lists before the pop-up opens,
// so that the pop-up's Delete removes the tag pointed at; a right click below
// the last tag keeps the selection.
TEST_F(MenusTest, ARightClickOnATagSelectsItForThePopup)
{
    const struct {
        const char* name;
        bool titleList;
        SHORT row;
        SHORT shown;
        Order left;
    } cases[] = {
        {"the title list's first tag", true, 0, 0, {"Alpha", "Delta", "Beta", "Epsilon"}},
        {"the URL list's last tag", false, 4, 4, {"Gamma", "Alpha", "Delta", "Beta"}},
        {"the selected tag", true, kSelected, kSelected, {"Gamma", "Alpha", "Beta", "Epsilon"}},
        {"below the URL list's last tag", false, LIT_NONE, kSelected, {"Gamma", "Alpha", "Beta", "Epsilon"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithTags();
        Settings.Confirm_Delete = 0;
        QMenu* popup = RightClick(c.titleList ? TagStore.TitleList : TagStore.UrlList, c.row);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TitleSelection(), c.shown);
        EXPECT_EQ(UrlSelection(), c.shown);
        EXPECT_EQ(TagStore.CurrentTag, c.shown);
        const auto& [title, url] = kTags[static_cast<std::size_t>(c.shown)];
        EXPECT_EQ(Text(ChildWindows.TitleEntry), title);
        EXPECT_EQ(Text(ChildWindows.UrlEntry), url);
        EXPECT_EQ(Text(ChildWindows.TagCounterField), "Tag " + std::to_string(c.shown + 1) + "/5");
        ClickItem(popup, cmd::DeleteTag);
        Pump();
        EXPECT_EQ(Titles(), c.left);
        EXPECT_TRUE(seam_->asked.empty());
        Stop();
        ResetProgramState();
    }
}

// The enabled state of an item in the action bar and in a freshly opened
// pop-up menu.
struct ItemStates {
    bool undoBar, undoPopup, findNextBar, findNextPopup;
    bool operator==(const ItemStates&) const = default;
};

void PrintTo(const ItemStates& s, std::ostream* os)
{
    *os << "undo " << s.undoBar << "/" << s.undoPopup << ", find next " << s.findNextBar << "/" << s.findNextPopup;
}

class ItemStateTest : public MenusTest {
protected:
    ItemStates States()
    {
        QMenu* popup = OpenListPopup();
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr)
            return {};
        const ItemStates states{FindAction(ActionBar(), cmd::UndoSort)->isEnabled(),
                                FindAction(popup, cmd::UndoSort)->isEnabled(),
                                FindAction(ActionBar(), cmd::FindNext)->isEnabled(),
                                FindAction(popup, cmd::FindNext)->isEnabled()};
        EXPECT_EQ(states.undoBar, !ItemDisabled(cmd::UndoSort));
        EXPECT_EQ(states.findNextBar, !ItemDisabled(cmd::FindNext));
        CloseMenus();
        Pump();
        return states;
    }
};

TEST_F(ItemStateTest, UndoSortAndFindNextFollowTheActionBarIntoEachPopup)
{
    StartWithTags();
    EXPECT_EQ(States(), (ItemStates{false, false, false, false}));
    Command(cmd::SortAscending);
    EXPECT_EQ(States(), (ItemStates{true, true, false, false}));
    Command(cmd::UndoSort);
    EXPECT_EQ(States(), (ItemStates{false, false, false, false}));

    // A Find that was cancelled searched nothing.
    Command(cmd::Find);
    EXPECT_EQ(States(), (ItemStates{false, false, false, false}));
    AnswerFindWith(*seam_, "Alpha");
    Command(cmd::Find);
    EXPECT_EQ(States(), (ItemStates{false, false, true, true}));
}

}  // namespace
