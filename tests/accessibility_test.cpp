// What a screen reader finds in the window: the lists as lists of their
// tags, a name on every control, and the events that tell it where the
// keyboard is and what changed.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "app/timer_duties.h"
#include "document/tag_store.h"
#include "platform/test_access.h"
#include "resources/find.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"
#include "ui/toolbar.h"

namespace {

// Starts the program on four tags and looks at its windows through Qt's accessibility interfaces,
// as a screen reader would. A listener set by the fixture appends the events it is given to one
// shared list; the tests act through window messages, commands or key clicks and then pick out the
// events of one window and one type. The list keeps growing, so a test that must tell one step
// from the steps before it empties the list just before that step. Other checks ask the interfaces
// directly for names, roles, states and children, and one compares pixels.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString text;  // the item's name for a focus event, the value for a value change
};
// Global because Record is a plain function and has no object to carry state. The object pointers
// in it are only compared, not followed.
std::vector<Heard> g_heard;

// Copies what the tests need while the event is being delivered. The name of a focused item is
// read at that moment, so a later change of the rows cannot alter what was heard.
void Record(QAccessibleEvent* event)
{
    Heard heard{event->type(), event->object(), event->child(), {}};
    if (event->type() == QAccessible::Focus) {
        if (QAccessibleInterface* iface = event->accessibleInterface())
            heard.text = iface->text(QAccessible::Name);
    }
    // The event type decides the cast: a ValueChanged event is a QAccessibleValueChangeEvent.
    // Other types, apart from Focus, leave the text empty.
    if (event->type() == QAccessible::ValueChanged)
        heard.text = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    g_heard.push_back(heard);
}

QWidget* Widget(HWND hwnd)
{
    return platform::WidgetOfWindow(hwnd);
}

QAccessibleInterface* Accessible(HWND hwnd)
{
    return QAccessible::queryAccessibleInterface(Widget(hwnd));
}

// The events of one type from one object, with their children.
std::vector<Heard> HeardFrom(HWND hwnd, QAccessible::Event type)
{
    // Keeps the order of arrival, so back() of the result is the latest event of that type.
    std::vector<Heard> found;
    for (const Heard& heard : g_heard)
        if (heard.object == Widget(hwnd) && heard.type == type)
            found.push_back(heard);
    return found;
}

// The start tags are not in alphabetical order, so a row number stands for one known tag: 0 Zeta,
// 1 Alpha, 2 Mu, 3 Pi.
class AccessibilityTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        platform::ListenAsScreenReader(&Record);
        StartOn({{"Zeta", "http://zeta/"}, {"Alpha", "http://alpha/"}, {"Mu", "http://mu/"}, {"Pi", "http://pi/"}});
        // The listener is already on while the program starts; the events of the start are dropped
        // here so that they do not count in a test.
        g_heard.clear();
    }

    void TearDown() override
    {
        // The program ends first, with the listener still set, so events sent while it closes land
        // in g_heard too. That is why the list is emptied last.
        ProgramTest::TearDown();
        platform::ListenAsScreenReader(nullptr);
        g_heard.clear();
    }
};

TEST_F(AccessibilityTest, EachListIsANamedListOfItsTags)
{
    struct Case {
        HWND list;
        const char* name;
        std::vector<const char*> items;
    };
    const Case cases[] = {
        {TagStore.TitleList, "Titles", {"Zeta", "Alpha", "Mu", "Pi"}},
        {TagStore.UrlList, "URLs", {"http://zeta/", "http://alpha/", "http://mu/", "http://pi/"}},
    };
    // Only the title list is told to select row 2. The loop below expects row 2 selected in the
    // URL list as well, so it also checks that the two lists move together.
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* list = Accessible(c.list);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->role(), QAccessible::List);
        EXPECT_EQ(list->text(QAccessible::Name), QString::fromUtf8(c.name));
        // Stops the test on a wrong count, because the loop reads exactly four children and the
        // item texts by the same index.
        ASSERT_EQ(list->childCount(), 4);
        for (int i = 0; i < 4; ++i) {
            QAccessibleInterface* item = list->child(i);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->role(), QAccessible::ListItem);
            EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(c.items[static_cast<std::size_t>(i)]));
            EXPECT_EQ(item->parent(), list);
            EXPECT_EQ(list->indexOfChild(item), i);
            EXPECT_EQ(item->state().selected, i == 2);
            // Only the list with the keyboard has a focused item.
            EXPECT_EQ(item->state().focused, i == 2 && c.list == TagStore.TitleList);
        }
        // One past the last row gives null, not an item without a tag.
        EXPECT_EQ(list->child(4), nullptr);
    }
    // Compares pointers: the focused child must be the same interface that child(2) hands out, not
    // just one with an equal name.
    EXPECT_EQ(Accessible(TagStore.TitleList)->focusChild(), Accessible(TagStore.TitleList)->child(2));
    EXPECT_EQ(Accessible(TagStore.UrlList)->focusChild(), nullptr);
}

// An item a screen reader holds keeps naming its tag while tags above it
// come and go, and the list's count follows.
TEST_F(AccessibilityTest, ItemsFollowTheirTagsWhenRowsComeAndGo)
{
    QAccessibleInterface* list = Accessible(TagStore.TitleList);
    // This one interface is kept through the delete and the insert. Mu starts in row 2, moves to 1
    // when Zeta goes and returns to 2 when New comes in at the front.
    QAccessibleInterface* mu = list->child(2);
    ASSERT_NE(mu, nullptr);
    WinSendMsg(TagStore.TitleList, LM_DELETEITEM, MPFROMSHORT(0), 0);
    EXPECT_EQ(list->childCount(), 3);
    EXPECT_EQ(list->indexOfChild(mu), 1);
    EXPECT_EQ(mu->text(QAccessible::Name), QString("Mu"));
    EXPECT_EQ(list->child(1), mu);
    WinSendMsg(TagStore.TitleList, LM_INSERTITEM, MPFROMSHORT(0), MPFROMP("New"));
    EXPECT_EQ(list->indexOfChild(mu), 2);
    EXPECT_EQ(mu->text(QAccessible::Name), QString("Mu"));
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QString("New"));
    // The whole list replaced: no item is left pointing at a stale row.
    WinSendMsg(TagStore.TitleList, LM_DELETEALL, 0, 0);
    // From here mu is not read any more, since its row went with the others; only the list itself
    // is asked.
    EXPECT_EQ(list->childCount(), 0);
    EXPECT_EQ(list->child(0), nullptr);
}

TEST_F(AccessibilityTest, DownInAListTellsTheNewFocusedItemAndTheSelection)
{
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    // Giving the list the keyboard may itself send a focus event, so the list of events is emptied
    // between that and the key.
    g_heard.clear();
    QTest::keyClick(Widget(TagStore.TitleList), Qt::Key_Down);
    Pump();
    ASSERT_EQ(TitleSelection(), 1);

    const std::vector<Heard> focus = HeardFrom(TagStore.TitleList, QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    // More than one focus event is allowed, but the last one must name the row the selection ended
    // on.
    EXPECT_EQ(focus.back().child, 1);
    EXPECT_EQ(focus.back().text, QString("Alpha"));
    const std::vector<Heard> added = HeardFrom(TagStore.TitleList, QAccessible::SelectionAdd);
    const std::vector<Heard> removed = HeardFrom(TagStore.TitleList, QAccessible::SelectionRemove);
    // Going from row 0 to row 1 must be told as exactly one row added (1) and one removed (0); a
    // repeated event would fail here.
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].child, 1);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].child, 0);
    // The other list follows the selection but has not the keyboard.
    EXPECT_EQ(HeardFrom(TagStore.UrlList, QAccessible::SelectionAdd).size(), 1u);
    EXPECT_TRUE(HeardFrom(TagStore.UrlList, QAccessible::Focus).empty());

    // The keyboard coming back to the list lands on its current item.
    WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
    // Drops what was heard while the keyboard went to the title entry, leaving only the return to
    // the list.
    g_heard.clear();
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    Pump();
    const std::vector<Heard> back = HeardFrom(TagStore.TitleList, QAccessible::Focus);
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.back().child, 1);
    EXPECT_EQ(back.back().text, QString("Alpha"));
}

TEST_F(AccessibilityTest, EveryControlHasANameAndRole)
{
    struct Case {
        HWND hwnd;
        const char* name;
        QAccessible::Role role;
    };
    // A vector, not an array, because the toolbar buttons are appended to it below and go through
    // the same checks.
    std::vector<Case> cases = {
        {ChildWindows.TitleEntry, "Title", QAccessible::EditableText},
        {ChildWindows.UrlEntry, "URL", QAccessible::EditableText},
        {ChildWindows.MessageLine, "Message", QAccessible::EditableText},
        {ChildWindows.ChangeStateField, "Changes", QAccessible::EditableText},
        {ChildWindows.TagCounterField, "Tag", QAccessible::EditableText},
    };
    // The names stand in the order of Toolbar.ToolbarButtons and are compared letter by letter.
    // Too many names do not compile, but too few leave null pointers at the end, so a new button
    // needs its name added here.
    const char* const buttons[kToolbarButtonCount] = {
        "Open",        "Save",        "Find",          "Find Next",       "Promote",   "Demote", "Add",
        "Delete",      "Move to Top", "Move to End",   "Sort Acending",   "Sort Descending", "Undo Sort", "Quit",
    };
    for (int i = 0; i < kToolbarButtonCount; ++i)
        cases.push_back({Toolbar.ToolbarButtons[i], buttons[i], QAccessible::Button});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* iface = Accessible(c.hwnd);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(iface->role(), c.role);
    }
    QAccessibleInterface* frame = Accessible(ShellState.FrameWindow);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), QString("Tivora V 1.3"));
}

TEST_F(AccessibilityTest, TheFindFieldIsNamed)
{
    QString name;
    // The handler is queued before the command that opens the dialog, and copies the name out
    // before it dismisses the dialog. If it does not run or finds no field, the name stays empty
    // and the comparison fails.
    seam_->dialogHandlers.push_back([&name](HWND dialog) {
        if (QAccessibleInterface* field = Accessible(WinWindowFromID(dialog, DID_FIND_TEXT)))
            name = field->text(QAccessible::Name);
        WinDismissDlg(dialog, DID_FIND_CANCEL);
    });
    Command(cmd::Find);
    EXPECT_EQ(name, QString("Find what"));
}

// The change indicator and the counter announce each new text; the message
// line, whose hints come every ten seconds, does not.
TEST_F(AccessibilityTest, TheIndicatorAndTheCounterAnnounceTheirChanges)
{
    // Row 1 is Alpha; with the question answered Yes, three of the four tags remain, which is
    // where the "/3" in the counter comes from.
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    seam_->messageBoxAnswers = {MBID_YES};
    Command(cmd::DeleteTag);
    Pump();
    ASSERT_EQ(Titles().size(), 3u);
    const std::vector<Heard> changes = HeardFrom(ChildWindows.ChangeStateField, QAccessible::ValueChanged);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().text, QString("Changed"));
    // The text shown is found in the description, while the name, checked further down, stays
    // "Changes" whatever the field shows.
    EXPECT_EQ(Accessible(ChildWindows.ChangeStateField)->text(QAccessible::Description), QString("Changed"));
    const std::vector<Heard> counter = HeardFrom(ChildWindows.TagCounterField, QAccessible::ValueChanged);
    ASSERT_FALSE(counter.empty());
    EXPECT_EQ(counter.back().text, QString::fromStdString(Text(ChildWindows.TagCounterField)));
    EXPECT_NE(counter.back().text.indexOf("/3"), -1);
    EXPECT_EQ(Accessible(ChildWindows.ChangeStateField)->text(QAccessible::Name), QString("Changes"));

    // Without this the check below would also see events from the delete and not only from the
    // timer tick.
    g_heard.clear();
    Tick(kHintTimer);
    EXPECT_TRUE(HeardFrom(ChildWindows.MessageLine, QAccessible::ValueChanged).empty());
}

// The row with the keyboard wears the style's focus frame; the same row in
// a list without the keyboard does not.
TEST_F(AccessibilityTest, TheFocusedListFramesItsCurrentRow)
{
    auto* view = qobject_cast<QAbstractItemView*>(Widget(TagStore.TitleList));
    ASSERT_NE(view, nullptr);
    const QRect row = view->visualRect(view->model()->index(0, 0));
    // Grabs only the rectangle of row 0, anew at each call. Between the two calls only the
    // keyboard moves, so a difference in the pixels comes from the focus.
    const auto rowImage = [&] { return view->viewport()->grab(row).toImage(); };
    WinSetFocus(HWND_DESKTOP, TagStore.UrlList);
    const QImage without = rowImage();
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    const QImage with = rowImage();
    ASSERT_FALSE(with.isNull());
    // The frame runs along the row's edge: its left end differs.
    const int middle = with.height() / 2;
    EXPECT_NE(with.pixel(0, middle), without.pixel(0, middle));
    // The top edge, halfway across; together with the left edge this covers one upright and one
    // level side of the frame.
    EXPECT_NE(with.pixel(with.width() / 2, 0), without.pixel(with.width() / 2, 0));
}

}  // namespace
