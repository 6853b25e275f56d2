// The list box as the program relies on it.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCollator>
#include <QLocale>
#include <QAbstractItemView>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pm.h"
#include "platform/test_access.h"
#include "tests/support/list_rows.h"
#include "tests/support/pump.h"

namespace {

// One WM_CONTROL message taken apart. The selection is asked for while the message is being
// handled, which shows whether the list had already changed it before it notified.
struct Notification {
    HWND from;
    USHORT id;
    USHORT code;
    SHORT selection;
};
// Window procedures are plain functions and can't reach the fixture, so what they see goes into
// globals, which SetUp clears for each test.
std::vector<Notification> g_notifications;

// Every message the owner received that the tests look at, in order, with
// the list's selection at the moment it arrived.
struct OwnerMessage {
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    SHORT selection;
};
std::vector<OwnerMessage> g_owner;
// Key and button messages don't name the list in their parameters, so OwnerProc needs this handle
// to ask for the selection.
HWND g_list = NULLHANDLE;

// What the list's own window procedure (a subclass) received.
std::vector<OwnerMessage> g_listOwn;
// The procedure that the list had before the subclass; ListSubclassProc hands each message on to
// it.
PFNWP g_listClassProc = nullptr;

// Gives LIT_NONE when nothing is selected.
SHORT SelectionOf(HWND list)
{
    return SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, 0, 0));
}

// What the owner does on a selection report, besides recording it.
std::function<void()> g_onSelect;

// Notifications go into both records, keys and left button messages into g_owner only. Thus
// g_notifications tells what the list reported and g_owner in which order everything came.
MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CONTROL) {
        const auto from = HWNDFROMMP(mp2);
        // The low half of mp1 is the list's id and the high half the notification code; mp2 is the
        // list's handle.
        g_notifications.push_back({from, USHORT1FROMMP(mp1), USHORT2FROMMP(mp1), SelectionOf(from)});
        g_owner.push_back({msg, mp1, mp2, SelectionOf(from)});
        // The hook runs after the message is recorded, because it may change the list and so
        // change what a query would answer.
        if (USHORT2FROMMP(mp1) == LN_SELECT && g_onSelect)
            g_onSelect();
        return 0;
    }
    if (msg == WM_CHAR || msg == WM_BUTTON1DOWN || msg == WM_BUTTON1UP) {
        g_owner.push_back({msg, mp1, mp2, SelectionOf(g_list)});
        // TRUE marks the message as handled, so the default procedure never gets it.
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Only listens: the right click is noted and then passed on like any other message, so the list
// behaves as it would without the subclass.
MRESULT ListSubclassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_BUTTON2CLICK)
        g_listOwn.push_back({msg, mp1, mp2, SelectionOf(hwnd)});
    return g_listClassProc(hwnd, msg, mp1, mp2);
}

class ListBoxTest : public ::testing::Test {
protected:
    // The heights are needed again to turn Qt's points upside down in inOwner and inList, so
    // windows and constants must agree.
    static constexpr LONG kOwnerCy = 300;
    static constexpr LONG kListX = 10;
    static constexpr LONG kListY = 20;
    static constexpr LONG kListCy = 200;

    void SetUp() override
    {
        WinRegisterClass(0, "ListBoxTestOwner", OwnerProc, 0, 0);
        // The owner comes first because the list needs it as both parent and owner.
        owner = WinCreateWindow(HWND_DESKTOP, "ListBoxTestOwner", "", WS_VISIBLE, 0, 0, 400, kOwnerCy, NULLHANDLE,
                                HWND_TOP, 1, nullptr, nullptr);
        // The id 2 given here is the one that arrives in the notifications.
        list = WinCreateWindow(owner, WC_LISTBOX, "", WS_VISIBLE, kListX, kListY, 200, kListCy, owner, HWND_TOP, 2,
                               nullptr, nullptr);
        g_list = list;
        // From here on messages to the list pass through ListSubclassProc, which needs
        // g_listClassProc for all of them.
        g_listClassProc = WinSubclassWindow(list, ListSubclassProc);
        // Lets the messages of creation run out before the records are cleared, so that each test
        // starts from empty ones.
        PumpMessages();
        g_notifications.clear();
        g_owner.clear();
        g_listOwn.clear();
    }
    void TearDown() override
    {
        // The hook may hold a pointer to this fixture, so it goes before the windows send their
        // last messages.
        g_onSelect = nullptr;
        // The list is a child of the owner and is destroyed with it.
        WinDestroyWindow(owner);
        PumpMessages();
    }

    // Returns the index at which the item ended up, which need not be the one asked for.
    SHORT insert(SHORT where, const char* text)
    {
        return SHORT1FROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(where), MPFROMP(text)));
    }
    void fill(int n)
    {
        for (int i = 0; i < n; ++i)
            insert(LIT_END, ("item " + std::to_string(i)).c_str());
    }
    // The limit of 255 bytes includes the closing NUL, so longer texts come back cut to at most
    // 254 bytes.
    std::string item(SHORT index)
    {
        char buffer[256] = {};
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, 255), MPFROMP(buffer));
        return buffer;
    }
    std::vector<std::string> items()
    {
        std::vector<std::string> all;
        for (SHORT i = 0; i < count(); ++i)
            all.push_back(item(i));
        return all;
    }
    SHORT count() { return SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)); }
    SHORT selection() { return SelectionOf(list); }
    // The result tells whether the list accepted the index.
    BOOL select(SHORT index) { return static_cast<BOOL>(WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(index), TRUE)); }
    SHORT top() { return SHORT1FROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, 0, 0)); }

    QAbstractItemView* view() { return ViewOf(list); }
    // The row the view shows as selected, or -1.
    int shownSelection()
    {
        const QModelIndexList selected = view()->selectionModel()->selectedIndexes();
        // More than one selected row gives -2, which matches no row and no "nothing selected", so
        // a test that meets it fails.
        return selected.size() == 1 ? selected.first().row() : (selected.empty() ? -1 : -2);
    }
    QPoint rowCenter(int row) { return RowCenter(list, row); }
    // A point of the view's viewport in the coordinates of the owner and of
    // the list (bottom-left origin), worked out from Qt's own geometry.
    POINTL inOwner(QPoint viewportPoint)
    {
        const QPoint p = view()->viewport()->mapTo(view()->parentWidget(), viewportPoint);
        // Qt counts y down from the top and the owner counts it up from the bottom. The topmost
        // pixel, y = 0, becomes 300 - 1 - 0 = 299.
        return POINTL{p.x(), kOwnerCy - 1 - p.y()};
    }
    POINTL inList(QPoint viewportPoint)
    {
        const QPoint p = view()->viewport()->mapTo(view(), viewportPoint);
        // Mapping to the view and not to its parent keeps the frame around the viewport in the
        // sum; y = 0 of the view becomes 199.
        return POINTL{p.x(), kListCy - 1 - p.y()};
    }
    std::vector<USHORT> notificationCodes()
    {
        std::vector<USHORT> codes;
        for (const Notification& n : g_notifications)
            codes.push_back(n.code);
        return codes;
    }

    HWND owner = NULLHANDLE;
    HWND list = NULLHANDLE;
};

// No messages are pumped between the selection and the checks, so a notification that was posted
// instead of sent would be missed.
TEST_F(ListBoxTest, SelectingNotifiesBeforeReturningAndOnlyOnChange)
{
    insert(LIT_END, "a");
    insert(LIT_END, "b");
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    ASSERT_EQ(g_notifications.size(), 1u);
    EXPECT_EQ(g_notifications[0].code, LN_SELECT);
    EXPECT_EQ(g_notifications[0].id, 2);
    EXPECT_EQ(g_notifications[0].selection, 1);
    // Selecting the row that is already selected adds no second notification.
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    EXPECT_EQ(g_notifications.size(), 1u);
}

TEST_F(ListBoxTest, SortedInsertionIsCaseInsensitiveNumberAwareAndStable)
{
    // "Beta" comes in before "beta" and must stay before it, since the two compare as equal. "item
    // 2" comes before "item 10" because 2 is less than 10, though the character "1" sorts before
    // "2".
    for (const char* title : {"item 10", "Beta", "item 2", "alpha", "beta"})
        insert(LIT_SORTASCENDING, title);
    EXPECT_EQ(item(0), "alpha");
    EXPECT_EQ(item(1), "Beta");
    EXPECT_EQ(item(2), "beta");
    EXPECT_EQ(item(3), "item 2");
    EXPECT_EQ(item(4), "item 10");
}

TEST_F(ListBoxTest, TextComesBackByteForByteAndCutWithoutSplittingCharacters)
{
    const std::string latin = "caf\x82";  // not UTF-8: shown as code page 850
    insert(LIT_END, latin.c_str());
    EXPECT_EQ(item(0), latin);
    std::string longUtf8;
    // 200 characters of two bytes each are more than item() can fetch, so the next checks see a
    // cut text.
    for (int i = 0; i < 200; ++i)
        longUtf8 += "\xC3\xA9";  // 400 bytes of two-byte characters
    insert(LIT_END, longUtf8.c_str());
    // The 254 bytes that fit are an even number, exactly 127 whole characters.
    EXPECT_EQ(item(1).size(), 254u);
    // The one-byte "x" shifts the pairs: 1 + 2 * 126 = 253, and one byte more would be half a
    // character.
    insert(LIT_END, ("x" + longUtf8).c_str());
    EXPECT_EQ(item(2).size(), 253u) << "a cut never splits a UTF-8 character";
}

TEST_F(ListBoxTest, TheContentVersionMovesWithEveryChangeOfTheItemsOnly)
{
    const auto version = [this] { return static_cast<ULONG>(WinSendMsg(list, LM_QUERYCONTENTVERSION, 0, 0)); };
    ULONG seen = version();
    // Compares with the version seen last and then remembers the new one, so each check covers
    // just the steps since the check before.
    const auto changed = [&] {
        const ULONG now = version();
        const bool moved = now != seen;
        seen = now;
        return moved;
    };
    insert(LIT_END, "a");
    EXPECT_TRUE(changed()) << "insertion";
    insert(LIT_SORTASCENDING, "b");
    EXPECT_TRUE(changed()) << "sorted insertion";
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(1), 0);
    EXPECT_FALSE(changed()) << "selection and scrolling leave the items as they are";
    // Setting the same text counts as a change, so the version says that an item was written and
    // not that its text differs.
    WinSendMsg(list, LM_SETITEMTEXT, MPFROMSHORT(0), MPFROMP("a"));
    EXPECT_TRUE(changed()) << "a new text, even the same one";
    WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(0), 0);
    EXPECT_TRUE(changed()) << "deletion";
    WinSendMsg(list, LM_DELETEALL, 0, 0);
    EXPECT_TRUE(changed()) << "emptying";
}

TEST_F(ListBoxTest, SelectingOutOfRangeIsRefusedSilently)
{
    insert(LIT_END, "a");
    insert(LIT_END, "b");
    // With two items index 2 is the first one past the end, the nearest miss; the others lie
    // farther out on both sides.
    for (SHORT index : {SHORT(-1), SHORT(-7), SHORT(2), SHORT(300)}) {
        EXPECT_EQ(select(index), FALSE) << index;
        EXPECT_EQ(selection(), LIT_NONE) << index;
    }
    EXPECT_TRUE(g_notifications.empty());
}

TEST_F(ListBoxTest, InsertionIndexDecidesWhereTheItemGoes)
{
    struct Case {
        SHORT where;
        SHORT expectedIndex;
        std::vector<std::string> expectedItems;
    };
    // Three items are in the list each time, so an insertion that appends returns 3, whatever
    // index was given.
    const Case cases[] = {
        {0, 0, {"new", "a", "b", "c"}},
        {1, 1, {"a", "new", "b", "c"}},
        {3, 3, {"a", "b", "c", "new"}},  // index == count appends
        {LIT_END, 3, {"a", "b", "c", "new"}},
        {-4, 3, {"a", "b", "c", "new"}},   // other negative indexes append
        {4, 3, {"a", "b", "c", "new"}},    // past the end appends
        {999, 3, {"a", "b", "c", "new"}},
    };
    for (const Case& c : cases) {
        WinSendMsg(list, LM_DELETEALL, 0, 0);
        for (const char* text : {"a", "b", "c"})
            insert(LIT_END, text);
        // The returned index, the order of the items and the model's row count are checked
        // separately, since the list and its view could disagree.
        EXPECT_EQ(insert(c.where, "new"), c.expectedIndex) << c.where;
        EXPECT_EQ(items(), c.expectedItems) << c.where;
        EXPECT_EQ(view()->model()->rowCount(), 4) << c.where;
    }
}

TEST_F(ListBoxTest, SortedInsertionReturnsWhereTheItemStands)
{
    struct Case {
        SHORT mode;
        std::vector<const char*> inserted;
        std::vector<SHORT> returned;
        std::vector<std::string> expected;
    };
    // In the descending case "ITEM 2" goes behind its equal "item 2" at row 1 and returns 2.
    // "Zebra" then pushes everything down one, so the last "item 2" finds its two equals at rows 2
    // and 3 and returns 4.
    const Case cases[] = {
        // Locale-aware: a letter with a diacritic sorts with its base letter.
        {LIT_SORTASCENDING,
         {"zoo", "apple", "banana", "\xC3\x84rger"},
         {0, 0, 1, 1},
         {"apple", "\xC3\x84rger", "banana", "zoo"}},
        // Descending, and titles equal but for case keep their insertion
        // order there too.
        {LIT_SORTDESCENDING,
         {"item 2", "Item 10", "apple", "ITEM 2", "Zebra", "item 2"},
         {0, 0, 2, 2, 0, 4},
         {"Zebra", "Item 10", "item 2", "ITEM 2", "item 2", "apple"}},
        // Numbers inside titles compare by value.
        {LIT_SORTASCENDING,
         {"tag 100", "tag 9", "tag 10", "Tag 9"},
         {0, 0, 1, 1},
         {"tag 9", "Tag 9", "tag 10", "tag 100"}},
    };
    for (const Case& c : cases) {
        WinSendMsg(list, LM_DELETEALL, 0, 0);
        std::vector<SHORT> returned;
        for (const char* title : c.inserted)
            returned.push_back(insert(c.mode, title));
        EXPECT_EQ(returned, c.returned) << c.inserted.front();
        EXPECT_EQ(items(), c.expected) << c.inserted.front();
    }
}

// Thousands of titles with long shared beginnings, accents, case variants
// and numbers, inserted sorted both ways: the list holds them as a stable
// sort by the collator's own comparison orders them.
TEST_F(ListBoxTest, ALongSortedInsertionAgreesWithAStableSortByTheCollator)
{
    // Some of these differ only in case, which produces many equal titles and so puts the order
    // among equals to the test. The empty one leaves titles that are just a number, or nothing at
    // all.
    const std::vector<std::string> starts = {"Reading list chapter ", "reading LIST chapter ", "Reading list",
                                             "\xC3\x89" "clair ", "Eclair ", "eclair", "Zebra crossing ", "",
                                             "Stra\xC3\x9F" "e ", "Strasse "};
    // A fixed seed gives the same titles in each run, so a failure can be repeated.
    std::mt19937 random(11);
    std::vector<std::string> titles;
    for (int i = 0; i < 3000; ++i) {
        std::string title = starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(random)];
        // About three titles in four get a number; the others end as they are.
        if (std::uniform_int_distribution<int>(0, 3)(random) != 0)
            title += std::to_string(std::uniform_int_distribution<int>(0, 120)(random));
        titles.push_back(title);
    }
    QLocale locale;
    // The C locale has no language's rules for accents, so English rules take its place.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    // These two settings are what makes "LIST" equal to "list" and chapter 9 come before chapter
    // 10.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    const auto order = [&collator](const std::string& a, const std::string& b) {
        return collator.compare(QString::fromUtf8(a), QString::fromUtf8(b));
    };
    for (const SHORT mode : {LIT_SORTASCENDING, LIT_SORTDESCENDING}) {
        WinSendMsg(list, LM_DELETEALL, 0, 0);
        // With drawing off the 3000 insertions do not reach the view one by one.
        WinEnableWindowUpdate(list, FALSE);
        for (const std::string& title : titles)
            insert(mode, title.c_str());
        WinEnableWindowUpdate(list, TRUE);
        std::vector<std::string> expected = titles;
        std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
            // Descending swaps the comparison instead of reversing an ascending result: a reversal
            // would also turn round the titles that compare as equal.
            return mode == LIT_SORTASCENDING ? order(a, b) < 0 : order(a, b) > 0;
        });
        EXPECT_EQ(items(), expected) << (mode == LIT_SORTASCENDING ? "ascending" : "descending");
    }
}

TEST_F(ListBoxTest, ASortedInsertionSeesTheNewTextOfAChangedItem)
{
    for (const char* title : {"b", "d"})
        insert(LIT_SORTASCENDING, title);
    WinSendMsg(list, LM_SETITEMTEXT, MPFROMSHORT(1), MPFROMP("c"));
    // The new item belongs at 2, the end. A comparison with the former text "d" would have
    // returned 1.
    EXPECT_EQ(insert(LIT_SORTASCENDING, "cc"), 2) << "\"cc\" goes after \"c\", not before the old \"d\"";
    EXPECT_EQ(items(), (std::vector<std::string>{"b", "c", "cc"}));
}

// A move leaves the items and the selection as a deletion and an insertion
// would, and reaches the view as new data of the rows it passed: no row is
// inserted or removed, so the view lays out nothing again.
TEST_F(ListBoxTest, AMoveEndsAsDeleteAndInsertAndReachesTheViewAsChangedRows)
{
    // The rows of the item to move, of its target and of the selection, with LIT_NONE for no
    // selection.
    struct Case {
        SHORT from;
        SHORT to;
        SHORT selected;
    };
    // Moves go up, down, to the end and nowhere. Selecting the moved item, as in {2, 1, 2}, ends
    // without a selection, because a deletion drops it. In {2, 1, 1} the selected "b" is pushed
    // from 1 to 2 by the insertion.
    const Case cases[] = {
        {2, 1, 2}, {1, 2, 1}, {2, 1, 1}, {1, 2, 2}, {4, 0, 2}, {0, LIT_END, 3},
        {0, 4, 0}, {3, 3, 3}, {3, 3, 1}, {1, 3, LIT_NONE}, {4, LIT_END, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << ", selected " << c.selected);
        WinSendMsg(list, LM_DELETEALL, 0, 0);
        for (const char* text : {"a", "b", "c", "d", "e"})
            insert(LIT_END, text);
        if (c.selected != LIT_NONE)
            select(c.selected);
        // What a deletion and an insertion leave.
        const std::string moved = item(c.from);
        WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(c.from), 0);
        // The place where the item really ends up. For LIT_END that is 4, as four items are left
        // after the deletion.
        const SHORT place = insert(c.to, moved.c_str());
        const std::vector<std::string> expected = items();
        const SHORT expectedSelection = selection();
        const ULONG versionBefore = static_cast<ULONG>(WinSendMsg(list, LM_QUERYCONTENTVERSION, 0, 0));
        // Undoes the rehearsal, so that the real move starts from the same five items.
        WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(place), 0);
        insert(c.from, moved.c_str());
        // The selection may have been lost with the deleted item; if it only shifted and came
        // back, it is left alone.
        if (c.selected != LIT_NONE && selection() != c.selected)
            select(c.selected);
        PumpMessages();
        // The rehearsal itself selects and so notifies; none of that may count against the move.
        g_notifications.clear();

        QAbstractItemModel* model = view()->model();
        // The spies are attached after the rehearsal, so what they count comes from LM_MOVEITEM.
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moves(model, &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        EXPECT_EQ(SHORT1FROMMR(WinSendMsg(list, LM_MOVEITEM, MPFROMSHORT(c.from), MPFROMSHORT(c.to))), place);
        EXPECT_EQ(items(), expected);
        EXPECT_EQ(selection(), expectedSelection);
        // The view's own selection is checked too, since moving the texts under it does not move
        // it along.
        EXPECT_EQ(shownSelection(), expectedSelection);
        EXPECT_TRUE(g_notifications.empty()) << "a move selects nothing";
        EXPECT_NE(static_cast<ULONG>(WinSendMsg(list, LM_QUERYCONTENTVERSION, 0, 0)), versionBefore);
        // The counts are added up because each of them has to be zero.
        EXPECT_EQ(inserted.count() + removed.count() + moves.count() + reset.count(), 0);
        // Stops here if there was no signal, as the next checks read the first one.
        ASSERT_EQ(changed.count(), 1);
        // The changed rows run from the smaller to the larger of the two places: a move from 4 to
        // 0 covers 0 to 4, and one from 3 to 3 covers row 3 alone.
        EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), std::min(c.from, place));
        EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), std::max(c.from, place));
        for (int row = 0; row < model->rowCount(); ++row)
            EXPECT_EQ(model->data(model->index(row, 0)).toString().toStdString(), expected[static_cast<std::size_t>(row)]);
    }
    // Index 5 is just past the five items. The last case moved "e" to where it already was, so the
    // items are in their first order and must stay so.
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(list, LM_MOVEITEM, MPFROMSHORT(5), MPFROMSHORT(0))), LIT_NONE);
    EXPECT_EQ(items(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(ListBoxTest, SelectionFollowsItsItemAndDeletingItLeavesNone)
{
    for (const char* text : {"a", "b", "c", "d"})
        insert(LIT_END, text);
    select(2);  // "c"
    g_notifications.clear();

    // An insertion above the selected "c" pushes its index from 2 to 3; the one at the end below
    // leaves it.
    insert(0, "new");
    EXPECT_EQ(selection(), 3);
    insert(LIT_END, "last");
    EXPECT_EQ(selection(), 3);
    // Taking an item away above brings "c" back to 2. The index changes without a notification,
    // because it is still the same item.
    WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(0), 0);
    EXPECT_EQ(selection(), 2);
    EXPECT_EQ(item(selection()), "c");
    EXPECT_EQ(shownSelection(), 2);
    EXPECT_TRUE(g_notifications.empty()) << "the selected item did not change";

    // Deleting the selected item moves the selection to no neighbour.
    WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(2), 0);
    EXPECT_EQ(selection(), LIT_NONE);
    EXPECT_EQ(shownSelection(), -1);
    EXPECT_EQ(items(), (std::vector<std::string>{"a", "b", "d", "last"}));

    // Something has to be selected for the emptying to show that it drops the selection.
    select(1);
    WinSendMsg(list, LM_DELETEALL, 0, 0);
    EXPECT_EQ(selection(), LIT_NONE);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(top(), LIT_NONE);
}

TEST_F(ListBoxTest, QueryItemTextFillsAtMostTheBufferGiven)
{
    // maxBytes is the size of the whole buffer, so the text gets one byte less, the last being for
    // the NUL.
    struct Case {
        std::string text;
        SHORT maxBytes;
        std::string expected;
    };
    // Two euro signs of three bytes each into 6 bytes: 5 are free for text, the second sign would
    // need 6, so the cut falls back to 3.
    const Case cases[] = {
        {"hello", 6, "hello"},
        {"hello", 3, "he"},
        {"hello", 1, ""},
        {"h\xC3\xA9llo", 3, "h"},  // "hé" would need 3 bytes and the NUL
        {"h\xC3\xA9llo", 4, "h\xC3\xA9"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 6, "\xE2\x82\xAC"},  // two euro signs
        {"\x82\x83\x84", 3, "\x82\x83"},  // not UTF-8: cut at any byte
    };
    for (const Case& c : cases) {
        WinSendMsg(list, LM_DELETEALL, 0, 0);
        insert(LIT_END, c.text.c_str());
        // The X bytes mark what has not been written; the byte just behind the allowed size must
        // still be one afterwards.
        std::string buffer(16, 'X');
        const MRESULT copied =
            WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(0, c.maxBytes), MPFROMP(buffer.data()));
        EXPECT_EQ(std::string(buffer.c_str()), c.expected) << c.text << " / " << c.maxBytes;
        // The result is the number of bytes copied, without the NUL.
        EXPECT_EQ(copied, static_cast<MRESULT>(c.expected.size())) << c.text;
        EXPECT_EQ(buffer[static_cast<std::size_t>(c.maxBytes)], 'X') << "wrote past the buffer: " << c.text;
    }

    std::string buffer(8, 'X');
    // The buffer still gets its NUL when there is no such item, so a caller that ignores the
    // result reads an empty text and not what was there before.
    EXPECT_EQ(WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(5, 8), MPFROMP(buffer.data())), 0);
    EXPECT_EQ(buffer[0], '\0') << "an index past the end gives the empty text";
}

TEST_F(ListBoxTest, QueryItemBytesGivesTheWholeTextOfAnyLength)
{
    std::string japanese;
    for (int i = 0; i < 400; ++i)
        japanese += "\xE6\x97\xA5";  // 1,200 bytes of three-byte characters
    // The lengths go past the 254 bytes that LM_QUERYITEMTEXT is asked for elsewhere here, and at
    // 70000 past what 16 bits can hold.
    const std::string texts[] = {
        "", "plain", std::string(300, 'u'), japanese, std::string(70000, 'x'),
        std::string(500, '\x82'),  // not UTF-8
    };
    for (const std::string& text : texts)
        insert(LIT_END, text.c_str());
    for (SHORT i = 0; i < count(); ++i) {
        // Starting from a text that no item has shows whether the call really set the view, above
        // all for the empty first item.
        std::string_view bytes = "not set";
        const MRESULT length = WinSendMsg(list, LM_QUERYITEMBYTES, MPFROMSHORT(i), MPFROMP(&bytes));
        const std::string& expected = texts[static_cast<std::size_t>(i)];
        EXPECT_EQ(bytes, expected) << "item " << i;
        EXPECT_EQ(length, static_cast<MRESULT>(expected.size())) << "item " << i;
        // Without a view to fill the length still comes back.
        EXPECT_EQ(WinSendMsg(list, LM_QUERYITEMBYTES, MPFROMSHORT(i), 0), length) << "item " << i;
    }

    // An insertion, a new text and a deletion move the items; each item's
    // bytes are still its own.
    insert(0, "a");
    // After the insertion at 0 the former item 1, "plain", stands at 2.
    WinSendMsg(list, LM_SETITEMTEXT, MPFROMSHORT(2), MPFROMP("changed"));
    // The deletion brings it back to 1 and the Japanese text to 3. A string_view does not own its
    // bytes, so each one is fetched again after the changes.
    WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(0), 0);
    std::string_view bytes;
    WinSendMsg(list, LM_QUERYITEMBYTES, MPFROMSHORT(1), MPFROMP(&bytes));
    EXPECT_EQ(bytes, "changed");
    WinSendMsg(list, LM_QUERYITEMBYTES, MPFROMSHORT(3), MPFROMP(&bytes));
    EXPECT_EQ(bytes, japanese);

    // count() is the first index past the end.
    for (SHORT index : {SHORT(-1), count(), SHORT(300)}) {
        std::string_view none = "not set";
        EXPECT_EQ(WinSendMsg(list, LM_QUERYITEMBYTES, MPFROMSHORT(index), MPFROMP(&none)), MRFROMSHORT(LIT_NONE))
            << index;
        // A failed query clears the view instead of leaving the old bytes in it.
        EXPECT_TRUE(none.empty()) << index;
    }
}

TEST_F(ListBoxTest, ItemsAreShownAsUtf8OrCodePage850)
{
    // 0x82 alone is not valid UTF-8, so it is read as code page 850, where it is "é". Both rows
    // therefore show the same text though their bytes differ.
    insert(LIT_END, "caf\x82");
    insert(LIT_END, "caf\xC3\xA9");
    const QAbstractItemModel* model = view()->model();
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), QString::fromUtf8("caf\xC3\xA9"));

    EXPECT_EQ(WinSendMsg(list, LM_SETITEMTEXT, MPFROMSHORT(0), MPFROMP("\x8E\x99")), TRUE);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), QString::fromUtf8("\xC3\x84\xC3\x96"));  // "ÄÖ"
    // The item gives back its own bytes and not the UTF-8 form that is shown.
    EXPECT_EQ(item(0), "\x8E\x99");
    // With two items there is no row 2, so the new text is refused and nothing is appended.
    EXPECT_EQ(WinSendMsg(list, LM_SETITEMTEXT, MPFROMSHORT(2), MPFROMP("x")), FALSE);
}

TEST_F(ListBoxTest, SearchFindsSubstringsFromTheItemAfterStartAndWraps)
{
    // Each text tries another kind of folding: plain case, code page 850, an accented capital and
    // Greek.
    const char* texts[] = {"Alpha", "beta", "ALPHABET", "caf\x82", "\xC3\x84RGER", "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3"};
    for (const char* text : texts)
        insert(LIT_END, text);
    struct Case {
        SHORT start;
        const char* wanted;
        SHORT expected;
    };
    // The search takes the items in a ring from start + 1. From 3, "ALPHA" is looked for in 4 and
    // 5 and then found in 0; from 1, "BETA" goes through 2, 3, 4, 5 and 0 before it comes to row 1
    // itself.
    const Case cases[] = {
        {LIT_NONE, "alpha", 0},  // LIT_NONE begins with the first item
        {0, "alpha", 2},         // the item after start comes first
        {2, "alpha", 0},         // around past the end
        {1, "BETA", 1},          // the start item itself is examined last
        {3, "ALPHA", 0},
        {5, "pha", 0},
        {0, "CAF\xC3\x89", 3},  // the shown text, code page 850, folded
        {0, "\xC3\xA4rg", 4},   // "ärg"
        {0, "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82", 5},  // final sigma folds like sigma
        {0, "gamma", LIT_NONE},
    };
    for (const Case& c : cases) {
        const MRESULT found =
            WinSendMsg(list, LM_SEARCHSTRING, MPFROM2SHORT(LSS_SUBSTRING, c.start), MPFROMP(c.wanted));
        EXPECT_EQ(SHORT1FROMMR(found), c.expected) << c.wanted << " from " << c.start;
    }
    // A list without items must end the search at once with LIT_NONE.
    WinSendMsg(list, LM_DELETEALL, 0, 0);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(list, LM_SEARCHSTRING, MPFROM2SHORT(LSS_SUBSTRING, LIT_NONE), MPFROMP("a"))),
              LIT_NONE);
}

TEST_F(ListBoxTest, TopIndexIsSetAndQueriedAtOnce)
{
    EXPECT_EQ(top(), LIT_NONE) << "an empty list has no top item";
    fill(100);
    EXPECT_EQ(top(), 0);
    WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(40), 0);
    // The list answers before any event has run; the view is looked at only after the pump.
    EXPECT_EQ(top(), 40);
    PumpMessages();
    // A point two pixels inside the corner lies on the topmost row in sight.
    EXPECT_EQ(view()->indexAt(QPoint(2, 2)).row(), 40);

    // Fewer items than before: the top comes back to where items are.
    WinSendMsg(list, LM_DELETEALL, 0, 0);
    fill(3);
    // The former top of 40 is past the three new items and must not be kept.
    EXPECT_EQ(top(), 0);
}

TEST_F(ListBoxTest, TopIndexSetWhileUpdatesAreOffHoldsWhenTheyComeBack)
{
    WinEnableWindowUpdate(list, FALSE);
    fill(100);
    WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(40), 0);
    // The list knows its new top although the view has not been told of the items yet.
    EXPECT_EQ(top(), 40);
    WinEnableWindowUpdate(list, TRUE);
    // Asked twice from here, before and after the events, because either the reset or a later
    // layout could scroll the view back to the start.
    EXPECT_EQ(top(), 40);
    PumpMessages();
    EXPECT_EQ(top(), 40);
    EXPECT_EQ(view()->indexAt(QPoint(2, 2)).row(), 40);
}

// While drawing is off the view hears nothing per item; everything that
// changed arrives as one model reset when drawing comes back.
TEST_F(ListBoxTest, ChangesWhileUpdatesAreOffArriveAsOneReset)
{
    // The change is a plain function pointer, so its lambdas can capture nothing and get the list
    // as an argument.
    struct Case {
        const char* name;
        void (*change)(HWND list);
        bool byShowing;  // drawing comes back with WinShowWindow, not WinEnableWindowUpdate
        std::vector<std::string> expected;
        SHORT expectedSelection;
    };
    const Case cases[] = {
        {"many changes",
         [](HWND hwnd) {
             WinSendMsg(hwnd, LM_INSERTITEM, MPFROMSHORT(0), MPFROMP("first"));
             WinSendMsg(hwnd, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("m"));
             // After the two insertions the items are first, a, b, c, m, so row 3 is "c". Then "a"
             // at row 1 becomes "A", and row 2, "b", is selected.
             WinSendMsg(hwnd, LM_DELETEITEM, MPFROMSHORT(3), 0);
             WinSendMsg(hwnd, LM_SETITEMTEXT, MPFROMSHORT(1), MPFROMP("A"));
             WinSendMsg(hwnd, LM_SELECTITEM, MPFROMSHORT(2), TRUE);
         },
         false, {"first", "A", "b", "m"}, 2},
        {"shown again", [](HWND hwnd) { WinSendMsg(hwnd, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("z")); }, true,
         {"a", "b", "c", "z"}, LIT_NONE},
        {"text only", [](HWND hwnd) { WinSendMsg(hwnd, LM_SETITEMTEXT, MPFROMSHORT(0), MPFROMP("changed")); },
         false, {"changed", "b", "c"}, LIT_NONE},
        {"delete all",
         [](HWND hwnd) {
             WinSendMsg(hwnd, LM_DELETEALL, 0, 0);
             WinSendMsg(hwnd, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("only"));
         },
         false, {"only"}, LIT_NONE},
    };
    for (const Case& c : cases) {
        WinSendMsg(list, LM_DELETEALL, 0, 0);
        for (const char* text : {"a", "b", "c"})
            insert(LIT_END, text);
        PumpMessages();
        QAbstractItemModel* model = view()->model();
        // Attached once the three items are in place, so that filling the list does not count.
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);

        if (c.byShowing)
            WinShowWindow(list, FALSE);
        // Drawing is switched off in both kinds of case; the hidden list gets it back by being
        // shown.
        WinEnableWindowUpdate(list, FALSE);
        c.change(list);
        // Nothing may reach the view before drawing returns.
        EXPECT_EQ(reset.count(), 0) << c.name;
        if (c.byShowing)
            WinShowWindow(list, TRUE);
        else
            WinEnableWindowUpdate(list, TRUE);

        EXPECT_EQ(inserted.count() + removed.count() + changed.count(), 0) << c.name;
        // One reset stands for five changes in the first case and for a single one in the second.
        EXPECT_EQ(reset.count(), 1) << c.name;
        EXPECT_EQ(items(), c.expected) << c.name;
        EXPECT_EQ(model->rowCount(), static_cast<int>(c.expected.size())) << c.name;
        EXPECT_EQ(model->data(model->index(0, 0)).toString().toStdString(), c.expected.front()) << c.name;
        EXPECT_EQ(selection(), c.expectedSelection) << c.name;
        // A model reset makes Qt forget its selection, so the view has to be given the list's
        // selection again.
        EXPECT_EQ(shownSelection(), c.expectedSelection) << c.name;
    }
}

TEST_F(ListBoxTest, ChangesWhileShowingReachTheViewItemByItem)
{
    // The counterpart with drawing on: three insertions make three signals and no reset.
    QSignalSpy inserted(view()->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(view()->model(), &QAbstractItemModel::modelReset);
    fill(3);
    EXPECT_EQ(inserted.count(), 3);
    EXPECT_EQ(reset.count(), 0);
}

// The rows are as wide as the widest text: the sideways scroll range
// follows it as items come, change and go, with drawing on or off.
TEST_F(ListBoxTest, TheSidewaysRangeFollowsTheWidestText)
{
    QScrollBar* bar = view()->horizontalScrollBar();
    // Pending events run first, so the maximum is read after the view has had the chance to adjust
    // it.
    const auto range = [bar] {
        PumpMessages();
        return bar->maximum();
    };
    const std::string wide(300, 'm');
    insert(LIT_END, std::string(100, 'm').c_str());
    const int of100 = range();
    insert(LIT_END, "short");
    // Two texts of the greatest width, so that taking one away can be told from taking away the
    // last one.
    insert(LIT_END, wide.c_str());
    insert(LIT_END, wide.c_str());
    const int of300 = range();
    ASSERT_GT(of100, 0) << "a text of 100 characters is wider than the list";
    ASSERT_GT(of300, of100);

    WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(2), 0);
    EXPECT_EQ(range(), of300) << "another text is as wide";
    // The second wide text has moved up to row 2. Without it the 100 characters are the widest
    // again.
    WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(2), 0);
    EXPECT_EQ(range(), of100);
    // Row 1 holds "short"; a new text has to widen the range and, two lines on, narrow it again.
    WinSendMsg(list, LM_SETITEMTEXT, MPFROMSHORT(1), MPFROMP(wide.c_str()));
    EXPECT_EQ(range(), of300);
    WinSendMsg(list, LM_SETITEMTEXT, MPFROMSHORT(1), MPFROMP("short again"));
    EXPECT_EQ(range(), of100);
    // This puts the text of 100 characters at row 1, where the next deletion takes it away. What
    // is left, "short again", fits the list, hence 0.
    WinSendMsg(list, LM_MOVEITEM, MPFROMSHORT(0), MPFROMSHORT(1));
    EXPECT_EQ(range(), of100) << "a move keeps every text";
    WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(1), 0);
    EXPECT_EQ(range(), 0);

    // The same with drawing off, where the width has to be worked out without a signal for the
    // item.
    WinEnableWindowUpdate(list, FALSE);
    insert(LIT_END, wide.c_str());
    WinEnableWindowUpdate(list, TRUE);
    EXPECT_EQ(range(), of300);
    WinSendMsg(list, LM_DELETEALL, 0, 0);
    EXPECT_EQ(range(), 0);
}

// The view places rows by arithmetic: the scroll range and the rows at
// points follow an insertion or a deletion at once, before any event.
TEST_F(ListBoxTest, RowsAreWhereTheyAreAtOnceAfterAChange)
{
    fill(50);
    PumpMessages();
    const int rowHeight = view()->sizeHintForRow(0);
    // Whole rows only: the division drops a row that is cut off at the bottom.
    const int inSight = view()->viewport()->height() / rowHeight;
    ASSERT_GT(inSight, 2);
    QScrollBar* bar = view()->verticalScrollBar();
    // The bar counts rows and not pixels, and its maximum is the top row at which the last row is
    // just in sight.
    EXPECT_EQ(bar->maximum(), 50 - inSight);

    WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(10), 0);
    // From here on no events are pumped, so the checks show what holds right after the message.
    insert(0, "new first");
    EXPECT_EQ(bar->maximum(), 51 - inSight);
    EXPECT_EQ(top(), 10) << "the rows under the top move down one";
    // The index at the top stays 10, so what is seen there is now the item that was at 9.
    EXPECT_EQ(view()->indexAt(QPoint(2, 2)).row(), 10);
    EXPECT_EQ(view()->indexAt(QPoint(2, rowHeight + 2)).row(), 11);
    // Row 12 is two rows under the top row 10.
    EXPECT_EQ(view()->visualRect(view()->model()->index(12, 0)).top(), 2 * rowHeight);

    // Of the 51 rows this leaves exactly as many as fit, the greatest number that needs no
    // scrolling.
    for (int i = 0; i < 51 - inSight; ++i)
        WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(0), 0);
    EXPECT_EQ(count(), inSight);
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(top(), 0) << "all the rows left are in sight";
    // One pixel below the last row there must be no row to hit.
    EXPECT_FALSE(view()->indexAt(QPoint(2, inSight * rowHeight + 1)).isValid()) << "no row under the last";
}

// The rows follow the list's font: taller rows, fewer in sight, and the
// rows at points and the scroll range with them.
TEST_F(ListBoxTest, RowsFollowTheFont)
{
    fill(50);
    PumpMessages();
    const int before = view()->sizeHintForRow(0);
    const char font[] = "24.Helvetica";
    // The size passed includes the closing NUL, as sizeof counts it.
    WinSetPresParam(list, PP_FONTNAMESIZE, sizeof font, font);
    // Read without pumping events, so the font has to take effect within the call.
    const int after = view()->sizeHintForRow(0);
    EXPECT_GT(after, before + 10);
    // The number of rows in sight has to be worked out again with the new height, and the range
    // must follow it.
    const int inSight = view()->viewport()->height() / after;
    EXPECT_EQ(view()->verticalScrollBar()->maximum(), 50 - inSight);
    EXPECT_EQ(view()->indexAt(QPoint(2, after + 1)).row(), 1);
    EXPECT_EQ(view()->visualRect(view()->model()->index(2, 0)).top(), 2 * after);
}

TEST_F(ListBoxTest, MovementKeysMoveTheSelectionAndNotify)
{
    fill(100);
    struct Case {
        SHORT from;
        Qt::Key key;
        SHORT expected;
    };
    // Without a selection both Down and Up begin at row 0. At either end the keys stop instead of
    // wrapping, and a page that would go too far, as from 98, stops at the last row.
    const Case cases[] = {
        {LIT_NONE, Qt::Key_Down, 0}, {LIT_NONE, Qt::Key_Up, 0}, {4, Qt::Key_Down, 5},   {4, Qt::Key_Up, 3},
        {99, Qt::Key_Down, 99},      {0, Qt::Key_Up, 0},        {50, Qt::Key_Home, 0},  {3, Qt::Key_End, 99},
        {99, Qt::Key_End, 99},       {98, Qt::Key_PageDown, 99}, {1, Qt::Key_PageUp, 0},
    };
    for (const Case& c : cases) {
        if (c.from == LIT_NONE)
            WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), FALSE);
        else
            select(c.from);
        g_notifications.clear();
        g_owner.clear();
        QTest::keyClick(view(), c.key);
        EXPECT_EQ(selection(), c.expected) << c.from << " key " << c.key;
        // A key that leaves the selection where it is must not notify.
        const std::vector<USHORT> expectedCodes =
            c.from == c.expected ? std::vector<USHORT>{} : std::vector<USHORT>{LN_SELECT};
        EXPECT_EQ(notificationCodes(), expectedCodes) << c.from << " key " << c.key;
        // Equal sizes mean that the owner got the notifications and no WM_CHAR beside them.
        EXPECT_EQ(g_owner.size(), g_notifications.size()) << "a movement key reached the owner";
    }

    // A page moves by more than one row and keeps the new item in view.
    select(0);
    QTest::keyClick(view(), Qt::Key_PageDown);
    const SHORT paged = selection();
    // How far a page goes depends on the font, so only its bounds are checked: more than one row,
    // and not yet the end.
    EXPECT_GT(paged, 1);
    EXPECT_LT(paged, 99);
    PumpMessages();
    EXPECT_TRUE(view()->viewport()->rect().contains(rowCenter(paged)));
    QTest::keyClick(view(), Qt::Key_PageUp);
    EXPECT_EQ(selection(), 0);
}

TEST_F(ListBoxTest, OtherKeysReachTheOwnerPressAndRelease)
{
    fill(3);
    select(1);
    g_owner.clear();
    g_notifications.clear();
    // Left is among them because the list moves its selection up and down only.
    const std::pair<Qt::Key, USHORT> keys[] = {
        {Qt::Key_Return, VK_NEWLINE}, {Qt::Key_Escape, VK_ESC},   {Qt::Key_Tab, VK_TAB},
        {Qt::Key_Delete, VK_DELETE},  {Qt::Key_F1, VK_F1},        {Qt::Key_Left, VK_LEFT},
    };
    for (const auto& [key, virtualKey] : keys) {
        g_owner.clear();
        QTest::keyClick(view(), key);
        // A click of a key is a press and a release, and each must arrive as a message of its own.
        ASSERT_EQ(g_owner.size(), 2u) << virtualKey;
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(g_owner[i].msg, WM_CHAR);
            // The flags are in the low half of mp1 and the virtual key in the high half of mp2.
            EXPECT_NE(USHORT1FROMMP(g_owner[i].mp1) & KC_VIRTUALKEY, 0) << virtualKey;
            EXPECT_EQ(USHORT2FROMMP(g_owner[i].mp2), virtualKey);
        }
        EXPECT_EQ(USHORT1FROMMP(g_owner[0].mp1) & KC_KEYUP, 0) << virtualKey;
        EXPECT_NE(USHORT1FROMMP(g_owner[1].mp1) & KC_KEYUP, 0) << virtualKey;
    }
    // None of these keys moves the selection on its way to the owner.
    EXPECT_EQ(selection(), 1);
    EXPECT_TRUE(g_notifications.empty());
}

// The toolkit never selects anything on its own: not when the list gains
// the focus, not when letters are typed, not when the model is reset.
TEST_F(ListBoxTest, TheToolkitNeverInventsASelection)
{
    fill(20);
    insert(LIT_END, "banana");
    PumpMessages();
    WinSetFocus(HWND_DESKTOP, list);
    view()->activateWindow();
    // The focus is given through the window system above and through Qt here, since an item view
    // of Qt may pick a current item when it gets the focus.
    view()->setFocus(Qt::TabFocusReason);
    PumpMessages();
    // Qt's views look up typed letters by default, and these would find "banana".
    QTest::keyClicks(view(), "ban");
    PumpMessages();
    EXPECT_EQ(selection(), LIT_NONE);
    EXPECT_EQ(shownSelection(), -1);

    WinSendMsg(list, LM_DELETEALL, 0, 0);
    fill(5);
    // The insertion with drawing off leads to a model reset, the third way in which a selection
    // could appear.
    WinEnableWindowUpdate(list, FALSE);
    insert(LIT_END, "x");
    WinEnableWindowUpdate(list, TRUE);
    PumpMessages();
    EXPECT_EQ(selection(), LIT_NONE);
    EXPECT_EQ(shownSelection(), -1);
    // Getting the focus may notify, so the records need not be empty; no entry may report a
    // selection.
    for (const Notification& n : g_notifications)
        EXPECT_NE(n.code, LN_SELECT);
}

TEST_F(ListBoxTest, LeftPressSelectsThenTellsTheOwnerAndDragFollows)
{
    fill(20);
    // The rows must be laid out before their centres are taken as points.
    PumpMessages();
    QWidget* viewport = view()->viewport();
    const QPoint atRow3 = rowCenter(3);

    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, atRow3);
    std::vector<ULONG> order;
    // Notifications are listed by their code and other messages by their own number, which puts
    // both into one sequence.
    for (const OwnerMessage& m : g_owner)
        order.push_back(m.msg == WM_CONTROL ? USHORT2FROMMP(m.mp1) : m.msg);
    // The focus arrives first (the press gives it), then the selection, then the button.
    std::vector<ULONG> withoutFocus;
    for (ULONG code : order) {
        if (code != LN_SETFOCUS)
            withoutFocus.push_back(code);
    }
    EXPECT_EQ(withoutFocus, (std::vector<ULONG>{LN_SELECT, WM_BUTTON1DOWN}));
    ASSERT_FALSE(g_owner.empty());
    EXPECT_EQ(g_owner.back().msg, WM_BUTTON1DOWN);
    EXPECT_EQ(g_owner.back().selection, 3) << "the owner sees the new selection with the button";
    // The point arrives in the owner's coordinates, with the origin at the bottom left.
    EXPECT_EQ(SHORT1FROMMP(g_owner.back().mp1), inOwner(atRow3).x);
    EXPECT_EQ(SHORT2FROMMP(g_owner.back().mp1), inOwner(atRow3).y);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), list);

    g_notifications.clear();
    g_owner.clear();
    QTest::mouseMove(viewport, rowCenter(4));
    // A move within the row already selected reports nothing, so three moves give two reports, 4
    // and 6.
    QTest::mouseMove(viewport, rowCenter(4) + QPoint(0, 1));  // same row: nothing new
    QTest::mouseMove(viewport, rowCenter(6));
    std::vector<SHORT> reported;
    for (const Notification& n : g_notifications)
        reported.push_back(n.selection);
    EXPECT_EQ(reported, (std::vector<SHORT>{4, 6}));

    // Released over another row without a move there: it is selected before
    // the owner hears of the release.
    g_notifications.clear();
    g_owner.clear();
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, rowCenter(8));
    // Exactly two messages: the new selection, then the release.
    ASSERT_EQ(g_owner.size(), 2u);
    EXPECT_EQ(g_owner[0].msg, WM_CONTROL);
    EXPECT_EQ(USHORT2FROMMP(g_owner[0].mp1), LN_SELECT);
    EXPECT_EQ(g_owner[1].msg, WM_BUTTON1UP);
    EXPECT_EQ(g_owner[1].selection, 8);
    EXPECT_EQ(SHORT2FROMMP(g_owner[1].mp1), inOwner(rowCenter(8)).y);

    // Without the button held, moving selects nothing.
    g_notifications.clear();
    QTest::mouseMove(viewport, rowCenter(2));
    // The move to row 2 comes after the release, so the selection stays at 8.
    EXPECT_TRUE(g_notifications.empty());
    EXPECT_EQ(selection(), 8);
}

// The selection follows the pointer from row to row. An owner that takes an
// item above away in answer to a press moves the pressed item up from under
// the pointer: that is no move of the pointer, and selects nothing.
TEST_F(ListBoxTest, AnItemMovedFromUnderAStillPointerStaysSelected)
{
    fill(10);
    PumpMessages();
    QWidget* viewport = view()->viewport();
    g_onSelect = [this] {
        g_onSelect = nullptr;
        WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(0), 0);
    };
    // The press selects row 5 and the hook then deletes row 0. "item 5" is now at row 4, while the
    // pointer stands over row 5, which holds "item 6".
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, rowCenter(5));
    ASSERT_EQ(count(), 9);
    ASSERT_EQ(selection(), 4);
    EXPECT_EQ(item(4), "item 5");

    g_notifications.clear();
    // The pointer moves by one pixel but stays over the same row, so neither this nor the release
    // may select "item 6".
    QTest::mouseMove(viewport, rowCenter(5) + QPoint(0, 1));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, rowCenter(5) + QPoint(0, 1));
    EXPECT_TRUE(g_notifications.empty());
    EXPECT_EQ(selection(), 4);

    // The next press follows the pointer as ever.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, rowCenter(5));
    QTest::mouseMove(viewport, rowCenter(7));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, rowCenter(7));
    std::vector<SHORT> reported;
    for (const Notification& n : g_notifications)
        if (n.code == LN_SELECT)
            reported.push_back(n.selection);
    // The press on row 5 is a change from 4 and is reported; the drag adds 7, and the release on
    // the same row adds nothing.
    EXPECT_EQ(reported, (std::vector<SHORT>{5, 7}));
}

TEST_F(ListBoxTest, RightClickGoesToTheListsOwnProcedureWithoutAQtMenu)
{
    fill(10);
    // A selection away from the clicked row shows that a right click does not move it.
    select(1);
    PumpMessages();
    g_notifications.clear();
    g_owner.clear();
    const QPoint atRow5 = rowCenter(5);
    QTest::mouseClick(view()->viewport(), Qt::RightButton, Qt::NoModifier, atRow5);
    PumpMessages();
    ASSERT_EQ(g_listOwn.size(), 1u);
    EXPECT_EQ(g_listOwn[0].msg, WM_BUTTON2CLICK);
    // A message to the list carries a point in the list's own coordinates.
    EXPECT_EQ(SHORT1FROMMP(g_listOwn[0].mp1), inList(atRow5).x);
    EXPECT_EQ(SHORT2FROMMP(g_listOwn[0].mp1), inList(atRow5).y);
    EXPECT_EQ(selection(), 1);
    for (const OwnerMessage& m : g_owner) {
        // The press may give the list the focus; nothing else reaches the owner.
        EXPECT_EQ(m.msg, WM_CONTROL);
        EXPECT_EQ(USHORT2FROMMP(m.mp1), LN_SETFOCUS);
    }
    // Qt opens its menus as top-level widgets, so one of its own would be found here.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMenu*>(widget) != nullptr && widget->isVisible());
}

TEST_F(ListBoxTest, ADestroyedListIsHarmless)
{
    fill(5);
    select(2);
    g_notifications.clear();
    // Qt may delete the view at once or later. A QPointer turns null when that happens, so the
    // parts below run for whatever is still alive.
    QPointer<QAbstractItemView> shown = view();
    QPointer<QAbstractItemModel> model = shown->model();
    ASSERT_TRUE(WinDestroyWindow(list));

    // A handle whose window is gone answers each of these messages with 0, and a posted one is
    // refused.
    EXPECT_EQ(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("x")), 0);
    EXPECT_EQ(WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(0), TRUE), 0);
    EXPECT_EQ(WinPostMsg(list, LM_DELETEALL, 0, 0), FALSE);
    EXPECT_EQ(platform::WidgetOfWindow(list), nullptr);
    // Until Qt deletes the view, whatever still asks it must not reach the
    // items that went with the window.
    if (model) {
        // The model has to report no rows and no data, as a view that is still alive may ask it
        // for both.
        EXPECT_EQ(model->rowCount(), 0);
        EXPECT_FALSE(model->data(model->index(0, 0)).isValid());
    }
    // Keys and clicks on a view that outlives its window must find nothing to select and nobody to
    // notify.
    if (shown) {
        QTest::keyClick(shown, Qt::Key_Down);
        QTest::mouseClick(shown->viewport(), Qt::LeftButton);
    }
    PumpMessages();
    // Checked after the pump, so that a notification sent late would be seen too.
    EXPECT_TRUE(g_notifications.empty());
}

}  // namespace
