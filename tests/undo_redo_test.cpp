// Undo and Redo of the changes of the tags: every command that changes them
// is one step, undone to the exact tags, order, texts and selection before
// it and redone to those after it; the items name the step; the typing of a
// focused entry field has its own undo; Open forgets the history and Save
// keeps it; and a long random run undone and redone to the byte.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QLineEdit>
#include <QTest>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "document/change_tracking.h"
#include "document/tag_history.h"
#include "document/tag_store.h"
#include "editing/selection.h"
#include "platform/test_access.h"
#include "settings/settings.h"
#include "tests/support/list_rows.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

// Tags "T<n>" with URLs "u<n>", in the order given.
Tags Numbered(const std::vector<int>& order)
{
    Tags tags;
    for (int i : order)
        tags.emplace_back("T" + std::to_string(i), "u" + std::to_string(i));
    return tags;
}

std::vector<std::string> TitlesOf(const std::vector<int>& order)
{
    std::vector<std::string> titles;
    for (const auto& [title, url] : Numbered(order))
        titles.push_back(title);
    return titles;
}

const Tags kSix = Numbered({3, 0, 5, 1, 4, 2});

// Everything Undo is to bring back: the tags in both lists, the selection in
// both, the current tag, the entry fields, the counter and the indicator.
struct Shown {
    std::vector<std::string> titles;
    std::vector<std::string> urls;
    SHORT titleSelection = LIT_NONE;
    SHORT urlSelection = LIT_NONE;
    SHORT currentTag = LIT_NONE;
    std::string titleEntry;
    std::string urlEntry;
    std::string counter;
    std::string indicator;

    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* os)
{
    *os << "{";
    for (std::size_t i = 0; i < shown.titles.size(); ++i)
        *os << shown.titles[i] << "|" << (i < shown.urls.size() ? shown.urls[i] : "?") << " ";
    *os << "sel " << shown.titleSelection << "/" << shown.urlSelection << " cur " << shown.currentTag << " fields \""
        << shown.titleEntry << "\" \"" << shown.urlEntry << "\" " << shown.counter << ", " << shown.indicator << "}";
}

class UndoRedoTest : public ProgramTest {
protected:
    void StartWith(const Tags& tags)
    {
        StartOn(tags);
        Settings.Confirm_Delete = 0;
        Settings.Confirm_Save = 0;
        Settings.Create_Backup = 0;
    }

    static void Select(SHORT index)
    {
        WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(index), MPFROMLONG(TRUE));
    }

    Shown Now() const
    {
        return Shown{Titles(),
                     Urls(),
                     TitleSelection(),
                     UrlSelection(),
                     TagStore.CurrentTag,
                     Text(ChildWindows.TitleEntry),
                     Text(ChildWindows.UrlEntry),
                     Text(ChildWindows.TagCounterField),
                     Text(ChildWindows.ChangeStateField)};
    }

    static std::string ItemText(USHORT id)
    {
        std::string text;
        WinSendMsg(ShellState.MenuBarWindow, MM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<SHORT>(id), TRUE),
                   MPFROMP(&text));
        return text;
    }

    static bool ItemEnabled(USHORT id)
    {
        return (WinSendMsg(ShellState.MenuBarWindow, MM_QUERYITEMATTR, MPFROM2SHORT(static_cast<SHORT>(id), TRUE),
                           MPFROMSHORT(static_cast<SHORT>(MIA_DISABLED))) &
                MIA_DISABLED) == 0;
    }

    static QLineEdit* Entry(HWND entry) { return qobject_cast<QLineEdit*>(platform::WidgetOfWindow(entry)); }

    // Types text into an entry field as the user would, then presses Enter.
    void TypeAndEnter(HWND entry, const char* text)
    {
        WinSetFocus(HWND_DESKTOP, entry);
        Pump();
        QTest::keyClicks(Entry(entry), QString::fromUtf8(text));
        QTest::keyClick(Entry(entry), Qt::Key_Return);
        Pump();
    }

    void Undo()
    {
        Command(cmd::Undo);
        Pump();
    }
    void Redo()
    {
        Command(cmd::Redo);
        Pump();
    }
};

// Each command below changes the tags in one step: Undo gives back what was
// shown before it, Redo what was shown after it, and the items say so.
TEST_F(UndoRedoTest, EachCommandIsOneStepUndoneAndRedoneWithItsSelection)
{
    const struct {
        const char* name;
        USHORT command;
        SHORT selected;
        // A command run first, which the step must not undo.
        USHORT before;
        const char* item;
    } cases[] = {
        {"Promote", cmd::Promote, 3, 0, "Move Up"},
        {"Demote", cmd::Demote, 3, 0, "Move Down"},
        {"MoveToTop", cmd::MoveToTop, 4, 0, "Move to Top"},
        {"MoveToBottom", cmd::MoveToBottom, 1, 0, "Move to Bottom"},
        {"DeleteMiddle", cmd::DeleteTag, 2, 0, "Delete Tag"},
        {"SortAscending", cmd::SortAscending, 4, 0, "Sort"},
        {"SortDescending", cmd::SortDescending, 1, 0, "Sort"},
        {"UndoSort", cmd::UndoSort, 2, cmd::SortAscending, "Unsort"},
        {"PromoteAfterASort", cmd::Promote, 2, cmd::SortDescending, "Move Up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(kSix);
        if (c.before != 0)
            Command(c.before);
        Select(c.selected);
        Pump();
        const Shown before = Now();
        Command(c.command);
        Pump();
        const Shown after = Now();
        ASSERT_NE(after.titles, before.titles);
        EXPECT_EQ(ItemText(cmd::Undo), std::string("Und~o ") + c.item + "\tCtrl+Z");
        EXPECT_TRUE(ItemEnabled(cmd::Undo));
        EXPECT_FALSE(ItemEnabled(cmd::Redo));

        Undo();
        EXPECT_EQ(Now(), before);
        EXPECT_EQ(ItemText(cmd::Redo), std::string("~Redo ") + c.item + "\tCtrl+Y");
        EXPECT_TRUE(ItemEnabled(cmd::Redo));

        Redo();
        EXPECT_EQ(Now(), after);
        Stop();
    }
}

// Deleting the last tag leaves nothing selected; Undo brings the tag back
// selected, Redo takes it again and leaves nothing selected and the fields
// empty.
TEST_F(UndoRedoTest, TheLastTagDeletedComesBackSelected)
{
    StartWith(kSix);
    Select(5);
    const Shown before = Now();
    Command(cmd::DeleteTag);
    ASSERT_EQ(TagStore.TagCount, 5);
    Undo();
    EXPECT_EQ(Now(), before);
    Redo();
    EXPECT_EQ(Titles(), TitlesOf({3, 0, 5, 1, 4}));
    EXPECT_EQ(TitleSelection(), LIT_NONE);
    EXPECT_EQ(UrlSelection(), LIT_NONE);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "");
    EXPECT_EQ(Text(ChildWindows.UrlEntry), "");
}

// The list pop-up's items read as the Edit menu's, without the keys, and
// undo and redo from there.
TEST_F(UndoRedoTest, TheListPopupNamesTheStepsToo)
{
    StartWith(kSix);
    Select(3);
    Command(cmd::Demote);
    const auto popupItems = [this]() {
        QAbstractItemView* view = ViewOf(TagStore.TitleList);
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, RowCenter(TagStore.TitleList, TitleSelection()));
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        std::vector<std::pair<std::string, bool>> items;
        if (popup == nullptr)
            return std::make_pair(popup, items);
        for (QAction* action : popup->actions().mid(0, 2))
            items.emplace_back(action->text().toStdString(), action->isEnabled());
        return std::make_pair(popup, items);
    };
    auto [popup, items] = popupItems();
    ASSERT_NE(popup, nullptr);
    using Items = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(items, (Items{{"Und&o Move Down", true}, {"&Redo", false}}));
    popup->actions().at(0)->trigger();
    popup->close();
    Pump();
    EXPECT_EQ(Titles(), TitlesOf({3, 0, 5, 1, 4, 2}));
    std::tie(popup, items) = popupItems();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(items, (Items{{"Und&o", false}, {"&Redo Move Down", true}}));
    popup->close();
    Pump();
}

TEST_F(UndoRedoTest, UndoingEverythingShowsNoChangesAndTheItemsTurnOff)
{
    StartWith(kSix);
    EXPECT_FALSE(ItemEnabled(cmd::Undo));
    EXPECT_EQ(ItemText(cmd::Undo), "Und~o\tCtrl+Z");
    Select(1);
    const Shown loaded = Now();
    Command(cmd::Demote);
    Command(cmd::SortAscending);
    Command(cmd::DeleteTag);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
    Undo();
    Undo();
    Undo();
    EXPECT_EQ(Now(), loaded);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
    EXPECT_FALSE(ItemEnabled(cmd::Undo));
    EXPECT_EQ(ItemText(cmd::Redo), "~Redo Move Down\tCtrl+Y");
    // Nothing more to undo: the tags stay.
    Undo();
    EXPECT_EQ(Now(), loaded);
}

TEST_F(UndoRedoTest, ANewChangeAfterAnUndoDropsTheStepsUndone)
{
    StartWith(kSix);
    Select(2);
    Command(cmd::Promote);
    Command(cmd::Promote);
    Undo();
    ASSERT_TRUE(ItemEnabled(cmd::Redo));
    Command(cmd::MoveToBottom);
    EXPECT_FALSE(ItemEnabled(cmd::Redo));
    EXPECT_EQ(ItemText(cmd::Redo), "~Redo\tCtrl+Y");
    const Shown now = Now();
    Redo();
    EXPECT_EQ(Now(), now);
    Undo();
    Undo();
    EXPECT_EQ(Titles(), TitlesOf({3, 0, 5, 1, 4, 2}));
}

// Add with the texts typed into its tag is one step; an Add whose empty tag
// goes again with Enter is none.
TEST_F(UndoRedoTest, AddWithItsTypedTextsIsOneStep)
{
    StartWith(kSix);
    Select(2);
    const Shown before = Now();
    Command(cmd::AddTag);
    TypeAndEnter(ChildWindows.TitleEntry, "New");
    TypeAndEnter(ChildWindows.UrlEntry, "http://new/");
    ASSERT_EQ(Titles()[2], "New");
    ASSERT_EQ(Urls()[2], "http://new/");
    const Shown after = Now();
    EXPECT_EQ(ItemText(cmd::Undo), "Und~o Add Tag\tCtrl+Z");

    Undo();
    EXPECT_EQ(Now(), before);
    Redo();
    EXPECT_EQ(Now(), after);

    // An empty tag added and left empty leaves nothing to undo.
    Undo();
    Command(cmd::AddTag);
    QTest::keyClick(Entry(ChildWindows.TitleEntry), Qt::Key_Return);
    Pump();
    EXPECT_EQ(Titles(), before.titles);
    EXPECT_FALSE(ItemEnabled(cmd::Undo));
}

// A tag's texts changed in place, stored by Enter or by selecting another
// tag, or emptied so that the tag goes.
TEST_F(UndoRedoTest, AnEditStoredInPlaceIsOneStep)
{
    StartWith(kSix);
    Select(1);
    const Shown before = Now();
    TypeAndEnter(ChildWindows.TitleEntry, "X");
    ASSERT_NE(Titles()[1], "T0");
    EXPECT_EQ(ItemText(cmd::Undo), "Und~o Edit Tag\tCtrl+Z");
    const std::string edited = Titles()[1];
    Undo();
    EXPECT_EQ(Now(), before);
    Redo();
    EXPECT_EQ(Titles()[1], edited);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), edited);

    // Typing left by selecting another tag.
    Select(4);
    WinSetFocus(HWND_DESKTOP, ChildWindows.UrlEntry);
    QTest::keyClicks(Entry(ChildWindows.UrlEntry), "Y");
    Select(0);
    Pump();
    ASSERT_NE(Urls()[4], "u4");
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    Undo();
    EXPECT_EQ(Urls()[4], "u4");
    EXPECT_EQ(TitleSelection(), 4);
    EXPECT_EQ(Text(ChildWindows.UrlEntry), "u4");
}

// Ctrl+Z and Ctrl+Y in a focused entry field undo and redo its typing and
// leave the tags and their history alone; in a list they undo the tags.
TEST_F(UndoRedoTest, TheKeysUndoTheTypingInAFocusedFieldAndTheTagsElsewhere)
{
    StartWith(kSix);
    Select(2);
    Command(cmd::MoveToTop);
    Pump();
    const std::vector<std::string> moved = Titles();
    WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
    Pump();
    QLineEdit* title = Entry(ChildWindows.TitleEntry);
    const QString shown = title->text();
    title->end(false);
    QTest::keyClicks(title, "abc");
    Pump();
    EXPECT_EQ(ItemText(cmd::Undo), "Und~o Typing\tCtrl+Z");
    EXPECT_TRUE(ItemEnabled(cmd::Undo));
    QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(title->text(), shown);
    EXPECT_EQ(Titles(), moved);
    EXPECT_EQ(ItemText(cmd::Redo), "~Redo Typing\tCtrl+Y");
    EXPECT_TRUE(ItemEnabled(cmd::Redo));
    QTest::keyClick(title, Qt::Key_Y, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(title->text(), shown + "abc");
    QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Pump();
    EXPECT_EQ(title->text(), shown + "abc");
    QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(Titles(), moved);

    // In the list the same key undoes the move.
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    Pump();
    QWidget* list = platform::WidgetOfWindow(TagStore.TitleList);
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(Titles(), TitlesOf({3, 0, 5, 1, 4, 2}));
    EXPECT_EQ(TitleSelection(), 2);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "T5");
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Pump();
    EXPECT_EQ(Titles(), moved);
}

TEST_F(UndoRedoTest, AWholeDragIsOneStep)
{
    StartWith(Numbered({0, 1, 2, 3, 4, 5, 6, 7}));
    Select(6);
    const Shown before = Now();
    QWidget* viewport = ViewOf(TagStore.TitleList)->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(TagStore.TitleList, 6));
    QTest::mouseMove(viewport, RowCenter(TagStore.TitleList, 5));
    QTest::mouseMove(viewport, RowCenter(TagStore.TitleList, 4));
    QTest::mouseMove(viewport, RowCenter(TagStore.TitleList, 3));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(TagStore.TitleList, 3));
    Pump();
    const Shown after = Now();
    ASSERT_EQ(after.titles, TitlesOf({0, 1, 2, 6, 3, 4, 5, 7}));
    EXPECT_EQ(ItemText(cmd::Undo), "Und~o Drag\tCtrl+Z");
    Undo();
    EXPECT_EQ(Now(), before);
    Redo();
    EXPECT_EQ(Now(), after);

    // A drag that comes back to where it started is no step.
    Undo();
    ASSERT_FALSE(ItemEnabled(cmd::Undo));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(TagStore.TitleList, 6));
    QTest::mouseMove(viewport, RowCenter(TagStore.TitleList, 5));
    QTest::mouseMove(viewport, RowCenter(TagStore.TitleList, 6));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, RowCenter(TagStore.TitleList, 6));
    Pump();
    EXPECT_EQ(Titles(), before.titles);
    EXPECT_FALSE(ItemEnabled(cmd::Undo));
}

TEST_F(UndoRedoTest, SaveKeepsTheHistoryAndOpenForgetsIt)
{
    StartWith(kSix);
    Select(3);
    Command(cmd::DeleteTag);
    Command(cmd::Save);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
    ASSERT_TRUE(ItemEnabled(cmd::Undo));
    Undo();
    EXPECT_EQ(Titles().size(), 6u);
    // Back to the tags loaded, which differ from the ones saved.
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
    Redo();
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");

    Command(cmd::Promote);
    ASSERT_TRUE(ItemEnabled(cmd::Undo));
    seam_->fileAnswers.push_back({true, Path("explore.ini")});
    seam_->messageBoxAnswers.push_back(MBID_YES);
    Command(cmd::Open);
    Pump();
    EXPECT_FALSE(ItemEnabled(cmd::Undo));
    EXPECT_FALSE(ItemEnabled(cmd::Redo));
    const std::vector<std::string> loaded = Titles();
    Undo();
    EXPECT_EQ(Titles(), loaded);
}

// Many random steps on a few hundred tags. Each undo lands on tags the
// run showed before, each redo on tags it showed later; undoing them all
// gives back the loaded file to the byte, redoing them all the file saved at
// the end.
TEST_F(UndoRedoTest, ARandomRunUndoneAndRedoneSavesTheSameBytes)
{
    std::vector<int> order;
    for (int i = 0; i < 300; ++i)
        order.push_back((i * 97) % 300);
    StartWith(Numbered(order));
    const std::string loaded = ReadFile(Path("explore.ini"));
    std::mt19937 random(20261216);
    const auto pick = [&random](int count) {
        return static_cast<SHORT>(std::uniform_int_distribution<int>(0, count - 1)(random));
    };
    using Tags2 = std::pair<std::vector<std::string>, std::vector<std::string>>;
    std::vector<Tags2> seen{{Titles(), Urls()}};
    for (int i = 0; i < 400; ++i) {
        if (TagStore.TagCount > 0)
            Select(pick(TagStore.TagCount));
        switch (pick(10)) {
        case 0: Command(cmd::Promote); break;
        case 1: Command(cmd::Demote); break;
        case 2: Command(cmd::MoveToTop); break;
        case 3: Command(cmd::MoveToBottom); break;
        case 4: Command(cmd::DeleteTag); break;
        case 5:
            Command(cmd::AddTag);
            TypeAndEnter(ChildWindows.TitleEntry, ("Added " + std::to_string(i)).c_str());
            TypeAndEnter(ChildWindows.UrlEntry, ("http://added/" + std::to_string(i)).c_str());
            break;
        case 6: TypeAndEnter(ChildWindows.TitleEntry, " edited"); break;
        case 7: TypeAndEnter(ChildWindows.UrlEntry, " edited"); break;
        case 8: Command(pick(2) == 0 ? cmd::SortAscending : cmd::SortDescending); break;
        case 9: Command(cmd::UndoSort); break;
        }
        Pump();
        WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
        seen.emplace_back(Titles(), Urls());
    }
    Command(cmd::Save);
    const std::string final = ReadFile(Path("explore.ini"));
    ASSERT_NE(final, loaded);

    // Where in the run the tags shown now were seen, searching from at
    // towards the start (step -1) or the end (step +1); -1 when nowhere.
    const auto seenAt = [&seen, this](int at, int step) {
        const Tags2 now{Titles(), Urls()};
        for (int i = at; i >= 0 && i < static_cast<int>(seen.size()); i += step) {
            if (seen[static_cast<std::size_t>(i)] == now)
                return i;
        }
        return -1;
    };
    int at = static_cast<int>(seen.size()) - 1;
    int undone = 0;
    while (ItemEnabled(cmd::Undo)) {
        Undo();
        ++undone;
        at = seenAt(at, -1);
        ASSERT_GE(at, 0) << "undo " << undone << " shows tags the run never showed";
    }
    EXPECT_EQ(at, 0);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
    Command(cmd::Save);
    EXPECT_EQ(ReadFile(Path("explore.ini")), loaded);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
    while (ItemEnabled(cmd::Redo)) {
        Redo();
        at = seenAt(at, +1);
        ASSERT_GE(at, 0) << "a redo shows tags the run never showed";
    }
    EXPECT_EQ(at, static_cast<int>(seen.size()) - 1);
    EXPECT_EQ(ChangeTracker.ChangeState, kChanged);
    Command(cmd::Save);
    EXPECT_EQ(ReadFile(Path("explore.ini")), final);
}

}  // namespace
