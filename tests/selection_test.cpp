// The two lists acting as one: a selection in either list reaches the other,
// the entry fields and the counter; dragging a tag with the left button; and
// the list without the focus following the scroll of the other.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "document/tag_store.h"
#include "editing/selection.h"
#include "platform/test_access.h"
#include "tests/support/list_rows.h"
#include "tests/support/long_texts.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"

namespace {

constexpr USHORT kTickTimer = 17;

using Tags = std::vector<std::pair<std::string, std::string>>;

// Tags "T0".."Tn-1" with the URLs "u0".."un-1".
Tags Numbered(int count)
{
    Tags tags;
    for (int i = 0; i < count; ++i)
        tags.emplace_back("T" + std::to_string(i), "u" + std::to_string(i));
    return tags;
}

std::vector<std::string> TitlesInOrder(const std::vector<int>& order)
{
    std::vector<std::string> titles;
    for (int i : order)
        titles.push_back("T" + std::to_string(i));
    return titles;
}

std::vector<std::string> UrlsInOrder(const std::vector<int>& order)
{
    std::vector<std::string> urls;
    for (int i : order)
        urls.push_back("u" + std::to_string(i));
    return urls;
}

class SelectionTest : public ProgramTest {
protected:
    void StartWith(const Tags& tags)
    {
        StartOn(tags);
        ASSERT_EQ(TagStore.TagCount, static_cast<SHORT>(tags.size()));
    }


    // The tags in both lists, as one order of the numbered tags.
    void ExpectOrder(const std::vector<int>& order)
    {
        EXPECT_EQ(Titles(), TitlesInOrder(order));
        EXPECT_EQ(Urls(), UrlsInOrder(order));
    }

    void ExpectShown(SHORT index, const std::string& counter)
    {
        EXPECT_EQ(TitleSelection(), index);
        EXPECT_EQ(UrlSelection(), index);
        EXPECT_EQ(TagStore.CurrentTag, index);
        EXPECT_EQ(Text(ChildWindows.TitleEntry), Titles()[static_cast<std::size_t>(index)]);
        EXPECT_EQ(Text(ChildWindows.UrlEntry), Urls()[static_cast<std::size_t>(index)]);
        EXPECT_EQ(Text(ChildWindows.TagCounterField), counter);
    }

    void Tick() { WinSendMsg(ShellState.ClientWindow, WM_TIMER, MPFROMSHORT(kTickTimer), 0); }

    static SHORT Top(HWND list) { return SHORT1FROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, 0, 0)); }
    static int RowHeight(HWND list) { return ViewOf(list)->sizeHintForRow(0); }
    static int ViewportHeight(HWND list) { return ViewOf(list)->viewport()->height(); }
    // The rows wholly in sight.
    static int FullRows(HWND list) { return ViewportHeight(list) / RowHeight(list); }

    // Gives the lists a height that shows a row below the last whole one, at
    // least half of it.
    void ShowAPartlyVisibleRow()
    {
        for (LONG height = 400; height < 440; ++height) {
            PlaceFrame(100, 100, 600, height);
            Pump();
            const int rest = ViewportHeight(TagStore.TitleList) % RowHeight(TagStore.TitleList);
            if (rest >= RowHeight(TagStore.TitleList) / 2)
                return;
        }
        FAIL() << "no frame height shows a row partly";
    }

    // The order of the numbered tags with tag "from" moved to the place "to".
    static std::vector<int> Moved(int count, int from, int to)
    {
        std::vector<int> order;
        for (int i = 0; i < count; ++i)
            if (i != from)
                order.push_back(i);
        order.insert(order.begin() + to, from);
        return order;
    }

    // The tick comes from the tests alone.
    void StopTheClock() { WinStopTimer(0, ShellState.ClientWindow, kTickTimer); }

    void DragSixToFour(bool titleList);
};

TEST_F(SelectionTest, ClickInEitherListSelectsTheTagEverywhere)
{
    StartWith(Numbered(8));
    for (HWND list : {TagStore.UrlList, TagStore.TitleList}) {
        const int row = list == TagStore.UrlList ? 4 : 6;
        WinSetWindowText(ChildWindows.ChangeStateField, "not compared");
        QTest::mouseClick(ViewOf(list)->viewport(), Qt::LeftButton, Qt::NoModifier, RowCenter(list, row));
        Pump();
        ExpectShown(static_cast<SHORT>(row), "Tag " + std::to_string(row + 1) + "/8");
        // A plain click moves nothing; its release compares and finds no change.
        ExpectOrder({0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
        EXPECT_EQ(Selection.LeftButtonHeld, 0);
    }
}

// A press and a release at one point are a click: the tag under it is
// selected and no tag moves, wherever the click is. Below the last row there
// is no tag, and the selection stays; a row partly in sight at the bottom is
// brought into view by the press, which puts the next row under the pointer.
TEST_F(SelectionTest, AClickMovesNoTag)
{
    enum class Where { BelowTheLastRow, OnTheRowPartlyInSight };
    const struct {
        const char* name;
        bool titleList;
        Where where;
        int tags;
    } cases[] = {
        {"below the last row of the title list", true, Where::BelowTheLastRow, 8},
        {"below the last row of the URL list", false, Where::BelowTheLastRow, 8},
        {"on the title list's row partly in sight", true, Where::OnTheRowPartlyInSight, 60},
        {"on the URL list's row partly in sight", false, Where::OnTheRowPartlyInSight, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(Numbered(c.tags));
        ShowAPartlyVisibleRow();
        const HWND list = c.titleList ? TagStore.TitleList : TagStore.UrlList;
        WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
        ASSERT_EQ(Top(list), 0);
        QPoint at;
        SHORT selected = 2;
        if (c.where == Where::BelowTheLastRow) {
            const QPoint last = RowCenter(list, c.tags - 1);
            ASSERT_LT(last.y() + RowHeight(list), ViewportHeight(list));
            at = QPoint(last.x(), last.y() + RowHeight(list));
        } else {
            selected = static_cast<SHORT>(FullRows(list));
            const QRect partly = ViewOf(list)->visualRect(ViewOf(list)->model()->index(selected, 0));
            ASSERT_GT(partly.bottom(), ViewportHeight(list) - 1);
            at = QPoint(partly.center().x(), (partly.top() + ViewportHeight(list)) / 2);
        }
        WinSetWindowText(ChildWindows.ChangeStateField, "not compared");
        QWidget* viewport = ViewOf(list)->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
        ExpectOrder(Moved(c.tags, 0, 0));
        ExpectShown(selected, "Tag " + std::to_string(selected + 1) + "/" + std::to_string(c.tags));
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
        if (c.where == Where::OnTheRowPartlyInSight) {
            EXPECT_EQ(Top(list), 1) << "the press brings the row into view";
        }
        Stop();
        ResetProgramState();
    }
}

// A drag past the top or bottom edge takes the tag to the row wholly in
// sight at that edge; a release out there leaves it where the counter
// showed it.
TEST_F(SelectionTest, ADragReleasedPastAnEdgeEndsWhereItWasShown)
{
    const struct {
        const char* name;
        bool titleList;
        bool pastTheTop;
    } cases[] = {
        {"past the title list's bottom", true, false},
        {"past the URL list's bottom", false, false},
        {"past the title list's top", true, true},
        {"past the URL list's top", false, true},
    };
    constexpr int kTags = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(Numbered(kTags));
        StopTheClock();
        ShowAPartlyVisibleRow();
        const HWND list = c.titleList ? TagStore.TitleList : TagStore.UrlList;
        if (c.pastTheTop)
            WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(20), 0);
        const int top = Top(list);
        const int pressed = top + 3;
        QWidget* viewport = ViewOf(list)->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(list, pressed));
        QTest::mouseMove(viewport, RowCenter(list, pressed + 1));
        const QPoint past(RowCenter(list, top).x(), c.pastTheTop ? -10 : ViewportHeight(list) + 10);
        QTest::mouseMove(viewport, past);
        const int edge = c.pastTheTop ? top : top + FullRows(list) - 1;
        ExpectOrder(Moved(kTags, pressed, edge));
        const std::string counter = "Tag " + std::to_string(edge + 1) + "/" + std::to_string(kTags);
        EXPECT_EQ(Text(ChildWindows.TagCounterField), counter);
        EXPECT_EQ(Top(list), top) << "reaching the edge scrolls nothing";

        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, past);
        Pump();
        ExpectOrder(Moved(kTags, pressed, edge));
        ExpectShown(static_cast<SHORT>(edge), counter);
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
        Stop();
        ResetProgramState();
    }
}

// While the button is held past the bottom or top edge, each tick of the
// clock scrolls the list one row and the tag goes with it, to the end of the
// list; the other list keeps in step. The pointer back in the list, or the
// button released, stops it.
TEST_F(SelectionTest, HeldPastAnEdgeTheTagTravelsARowATick)
{
    constexpr int kTags = 100;
    for (const bool down : {true, false}) {
        SCOPED_TRACE(down ? "down the title list" : "up the URL list");
        StartWith(Numbered(kTags));
        StopTheClock();
        const HWND list = down ? TagStore.TitleList : TagStore.UrlList;
        const HWND other = down ? TagStore.UrlList : TagStore.TitleList;
        if (!down)
            WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(kTags - 1), MPFROMLONG(TRUE));
        const int rows = FullRows(list);
        const int firstTop = Top(list);
        const int pressed = down ? 2 : kTags - 3;
        QWidget* viewport = ViewOf(list)->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(list, pressed));
        const QPoint past(RowCenter(list, pressed).x(), down ? ViewportHeight(list) + 10 : -10);
        QTest::mouseMove(viewport, past);
        int place = down ? rows - 1 : firstTop;
        ExpectOrder(Moved(kTags, pressed, place));
        // Resting there, the list moves with the clock alone.
        for (int tick = 1; tick <= 3; ++tick) {
            Tick();
            place += down ? 1 : -1;
            ASSERT_EQ(Top(list), firstTop + (down ? tick : -tick));
            EXPECT_EQ(Top(other), Top(list));
            ExpectOrder(Moved(kTags, pressed, place));
            EXPECT_EQ(Text(ChildWindows.TagCounterField),
                      "Tag " + std::to_string(place + 1) + "/" + std::to_string(kTags));
        }
        // Back in the list the clock scrolls nothing; past the edge again it
        // scrolls on to the end, where it stops.
        const QPoint inside = RowCenter(list, place);
        QTest::mouseMove(viewport, inside);
        const SHORT topInside = Top(list);
        Tick();
        EXPECT_EQ(Top(list), topInside);
        QTest::mouseMove(viewport, past);
        for (int tick = 0; tick < kTags; ++tick)
            Tick();
        const int end = down ? kTags - 1 : 0;
        ExpectOrder(Moved(kTags, pressed, end));
        EXPECT_EQ(Top(list), down ? kTags - rows : 0);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, past);
        Pump();
        Tick();
        ExpectOrder(Moved(kTags, pressed, end));
        ExpectShown(static_cast<SHORT>(end), "Tag " + std::to_string(end + 1) + "/" + std::to_string(kTags));
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
        Stop();
        ResetProgramState();
    }
}

TEST_F(SelectionTest, KeyboardInEitherListKeepsTheOtherOnTheSameTag)
{
    StartWith(Numbered(8));
    // A selection step does not compare the tags: the field keeps what it shows.
    WinSetWindowText(ChildWindows.ChangeStateField, "untouched");
    const struct {
        bool titleList;
        Qt::Key key;
        SHORT expected;
    } cases[] = {
        {true, Qt::Key_Down, 1}, {true, Qt::Key_End, 7},  {false, Qt::Key_Up, 6},
        {false, Qt::Key_Home, 0}, {false, Qt::Key_Down, 1}, {true, Qt::Key_Down, 2},
    };
    for (const auto& c : cases) {
        const HWND list = c.titleList ? TagStore.TitleList : TagStore.UrlList;
        WinSetFocus(HWND_DESKTOP, list);
        QTest::keyClick(ViewOf(list), c.key);
        Pump();
        SCOPED_TRACE(testing::Message() << (c.titleList ? "title list, key " : "URL list, key ") << c.key);
        ExpectShown(c.expected, "Tag " + std::to_string(c.expected + 1) + "/8");
    }
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "untouched");
    ExpectOrder({0, 1, 2, 3, 4, 5, 6, 7});
}

// Presses on tag 6 of the list, moves up over rows 5 and 4 and releases.
void SelectionTest::DragSixToFour(bool titleList)
{
    StartWith(Numbered(8));
    const HWND list = titleList ? TagStore.TitleList : TagStore.UrlList;
    QWidget* viewport = ViewOf(list)->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(list, 6));
    EXPECT_EQ(Selection.LeftButtonHeld, 1);
    EXPECT_EQ(Selection.DragSourceIndex, 6);
    QTest::mouseMove(viewport, RowCenter(list, 5));
    ExpectOrder({0, 1, 2, 3, 4, 6, 5, 7});
    QTest::mouseMove(viewport, RowCenter(list, 4));
    ExpectOrder({0, 1, 2, 3, 6, 4, 5, 7});
    EXPECT_EQ(Selection.DragSourceIndex, 4);
    EXPECT_EQ(Text(ChildWindows.TagCounterField), "Tag 5/8");
    // The steps themselves leave the indicator alone; the release compares.
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(list, 4));
    Pump();
    ExpectOrder({0, 1, 2, 3, 6, 4, 5, 7});
    EXPECT_EQ(Selection.LeftButtonHeld, 0);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
    ExpectShown(4, "Tag 5/8");
}

TEST_F(SelectionTest, DraggingUpInTheTitleListMovesTheTagRowByRowInBothLists)
{
    DragSixToFour(true);
}

TEST_F(SelectionTest, DraggingUpInTheUrlListMovesTheTagRowByRowInBothLists)
{
    DragSixToFour(false);
}

TEST_F(SelectionTest, DragStepsMoveLongTextsWhole)
{
    Tags tags = Numbered(2);
    for (const LongText& text : LongTexts())
        tags.emplace_back(text.bytes, "u " + text.bytes);
    const auto expectOrder = [this, &tags](const std::vector<std::size_t>& order) {
        Tags ordered;
        for (std::size_t i : order)
            ordered.push_back(tags[i]);
        std::vector<std::string> titles;
        std::vector<std::string> urls;
        for (const auto& [title, url] : ordered) {
            titles.push_back(title);
            urls.push_back(url);
        }
        EXPECT_EQ(Titles(), titles);
        EXPECT_EQ(Urls(), urls);
    };
    for (const bool titleList : {true, false}) {
        SCOPED_TRACE(titleList ? "title list" : "URL list");
        StartWith(tags);
        const HWND list = titleList ? TagStore.TitleList : TagStore.UrlList;
        QWidget* viewport = ViewOf(list)->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(list, 4));
        QTest::mouseMove(viewport, RowCenter(list, 3));
        expectOrder({0, 1, 2, 4, 3});
        QTest::mouseMove(viewport, RowCenter(list, 2));
        expectOrder({0, 1, 4, 2, 3});
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(list, 2));
        Pump();
        expectOrder({0, 1, 4, 2, 3});
        ExpectShown(2, "Tag 3/5");
        EXPECT_EQ(Text(ChildWindows.TitleEntry), tags[4].first);
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
        Stop();
        ResetProgramState();
    }
}

TEST_F(SelectionTest, AJumpOverSeveralRowsIsOneStepAndTheTagsBetweenShift)
{
    StartWith(Numbered(8));
    QWidget* viewport = ViewOf(TagStore.TitleList)->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(TagStore.TitleList, 1));
    QTest::mouseMove(viewport, RowCenter(TagStore.TitleList, 5));
    ExpectOrder({0, 2, 3, 4, 5, 1, 6, 7});
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(TagStore.TitleList, 5));
    Pump();
    ExpectOrder({0, 2, 3, 4, 5, 1, 6, 7});
    ExpectShown(5, "Tag 6/8");
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
}

TEST_F(SelectionTest, DraggingAwayAndBackLeavesNoChange)
{
    const struct {
        const char* name;
        bool titleList;
        std::vector<int> rows;  // pressed on the first, released on the last
        std::vector<int> farthest;
    } cases[] = {
        {"one down and back", true, {2, 3, 2}, {0, 1, 3, 2, 4, 5, 6, 7}},
        {"one up and back", false, {6, 5, 6}, {0, 1, 2, 3, 4, 6, 5, 7}},
        {"two down and back", false, {2, 3, 4, 3, 2}, {0, 1, 3, 4, 2, 5, 6, 7}},
        {"two up and back", true, {5, 4, 3, 4, 5}, {0, 1, 2, 5, 3, 4, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(Numbered(8));
        const HWND list = c.titleList ? TagStore.TitleList : TagStore.UrlList;
        QWidget* viewport = ViewOf(list)->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(list, c.rows.front()));
        for (std::size_t i = 1; i < c.rows.size(); ++i) {
            QTest::mouseMove(viewport, RowCenter(list, c.rows[i]));
            if (i == c.rows.size() / 2)
                ExpectOrder(c.farthest);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(list, c.rows.back()));
        Pump();
        ExpectOrder({0, 1, 2, 3, 4, 5, 6, 7});
        ExpectShown(static_cast<SHORT>(c.rows.back()), "Tag " + std::to_string(c.rows.back() + 1) + "/8");
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
        Stop();
        ResetProgramState();
    }
}

// A press on a tag while the texts of tag 2 are being changed: the typing is
// stored in tag 2 before anything moves, once. A tag with both fields
// emptied goes, the tags below it move up a place, and the drag moves only
// the tag pressed on, if it is still there.
TEST_F(SelectionTest, APressStoresAnEditInProgressBeforeTheDrag)
{
    const struct {
        const char* name;
        bool emptied;            // else "X" typed in front of the title
        int pressed;             // the row pressed on
        std::vector<int> rows;   // the rows the pointer moves over, the last one released on
        std::vector<int> order;  // of the numbered tags afterwards
        SHORT shown;
    } cases[] = {
        {"typed, another tag dragged", false, 6, {5, 4}, {0, 1, 2, 3, 6, 4, 5, 7}, 4},
        {"typed, the edited tag dragged", false, 2, {3, 4}, {0, 1, 3, 4, 2, 5, 6, 7}, 4},
        {"typed, another tag clicked", false, 5, {5}, {0, 1, 2, 3, 4, 5, 6, 7}, 5},
        {"emptied, a tag below dragged", true, 6, {4}, {0, 1, 3, 4, 6, 5, 7}, 4},
        {"emptied, a tag above dragged", true, 0, {1}, {1, 0, 3, 4, 5, 6, 7}, 1},
        {"emptied, the edited tag dragged", true, 2, {3, 4}, {0, 1, 3, 4, 5, 6, 7}, 4},
        {"emptied, a tag below clicked", true, 5, {5}, {0, 1, 3, 4, 5, 6, 7}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(Numbered(8));
        WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
        WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
        if (c.emptied) {
            WinSetWindowText(ChildWindows.TitleEntry, "");
            WinSetWindowText(ChildWindows.UrlEntry, "");
        } else {
            QTest::keyClicks(platform::WidgetOfWindow(ChildWindows.TitleEntry), QStringLiteral("X"));
        }
        ASSERT_EQ(Titles()[2], "T2") << "typing alone changes no tag";

        QWidget* viewport = ViewOf(TagStore.TitleList)->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(TagStore.TitleList, c.pressed));
        for (const int row : c.rows)
            QTest::mouseMove(viewport, RowCenter(TagStore.TitleList, row));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(TagStore.TitleList, c.rows.back()));
        Pump();

        std::vector<std::string> titles = TitlesInOrder(c.order);
        for (std::string& title : titles)
            if (title == "T2")
                title = "XT2";
        EXPECT_EQ(Titles(), titles);
        EXPECT_EQ(Urls(), UrlsInOrder(c.order));
        EXPECT_EQ(TagStore.TagCount, static_cast<SHORT>(c.order.size()));
        ExpectShown(c.shown, "Tag " + std::to_string(c.shown + 1) + "/" + std::to_string(c.order.size()));
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
        Stop();
        ResetProgramState();
    }
}

TEST_F(SelectionTest, APressThatNamesNoTagMovesNothing)
{
    StartWith(Numbered(3));
    // Deleting the last tag leaves no tag selected.
    seam_->messageBoxAnswers = {MBID_YES};
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
    Command(cmd::DeleteTag);
    ASSERT_EQ(TitleSelection(), LIT_NONE);
    // A press on the window's own surface arms the drag without a tag.
    WinSendMsg(ShellState.ClientWindow, WM_BUTTON1DOWN, MPFROM2SHORT(5, 5), 0);
    EXPECT_EQ(Selection.DragSourceIndex, LIT_NONE);
    WinSendMsg(TagStore.UrlList, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"T0", "T1"}));
    ExpectShown(0, "Tag 1/2");
    WinSendMsg(ShellState.ClientWindow, WM_BUTTON1UP, MPFROM2SHORT(5, 5), 0);
    EXPECT_EQ(Selection.LeftButtonHeld, 0);
}

TEST_F(SelectionTest, TheFocusedListsScrollIsCopiedOnTheTick)
{
    StartWith(Numbered(200));
    const auto top = [](HWND list) { return SHORT1FROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, 0, 0)); };
    const auto scroll = [](HWND list, int row) { ViewOf(list)->verticalScrollBar()->setValue(row); };

    // The title list has the focus after start-up.
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    scroll(TagStore.TitleList, 40);
    EXPECT_EQ(top(TagStore.UrlList), 0) << "nothing is copied before the tick";
    Tick();
    EXPECT_EQ(top(TagStore.UrlList), 40);

    WinSetFocus(HWND_DESKTOP, TagStore.UrlList);
    scroll(TagStore.UrlList, 90);
    Tick();
    EXPECT_EQ(top(TagStore.TitleList), 90);

    // With the focus in an entry field neither list follows the other.
    WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
    scroll(TagStore.TitleList, 120);
    Tick();
    Tick();
    EXPECT_EQ(top(TagStore.UrlList), 90);
    EXPECT_EQ(top(TagStore.TitleList), 120);
}

}  // namespace
