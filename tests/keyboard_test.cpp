// The keyboard of the main window with real key events into real controls:
// editing a tag in place (Enter, Esc, emptied tags), Tab and Backtab, Insert
// and Delete in the lists, the hints, and the clipboard commands.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "document/document_file.h"
#include "document/tag_store.h"
#include "editing/find.h"
#include "editing/keyboard.h"
#include "platform/test_access.h"
#include "platform/text_codec.h"
#include "settings/settings.h"
#include "tests/support/list_rows.h"
#include "tests/support/long_texts.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

// Titles and URLs all differ, so a text stored in the wrong tag or in the wrong list shows in a
// comparison.
const Tags kThreeTags = {{"Alpha", "http://a/"}, {"Beta", "http://b/"}, {"Gamma", "http://c/"}};

// One key, or a text typed key by key when text is set.
struct Step {
    // Press ignores key and modifiers when text is set.
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // The pointer is borrowed: the characters must live until the step has been run. Null makes
    // the step a single key.
    const char* text = nullptr;
};

Step K(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return Step{key, modifiers, nullptr};
}

Step T(const char* text)
{
    return Step{Qt::Key_unknown, Qt::NoModifier, text};
}

// Empties the focused entry field: End, Shift+Home, Backspace.
const std::vector<Step> kClear = {K(Qt::Key_End), K(Qt::Key_Home, Qt::ShiftModifier), K(Qt::Key_Backspace)};

// These are the controls the tests move the focus between; Window turns a value into the handle
// and FocusIs turns the focus back into a value.
enum class Where { TitleList, UrlList, TitleEntry, UrlEntry };

// Tests press keys with Press or Run, which ask for the focused control anew at every step, and
// then read the state back from the lists, the fields and the program's own flags. Questions the
// program asks are collected in seam_->asked and answered from seam_->messageBoxAnswers, except
// inside AnswerWithKeyPress.
class KeyboardTest : public ProgramTest {
protected:
    // selected is a row counted from 0. The row is selected before the title list gets the focus,
    // so a test begins in the list with the tag's texts shown and no edit under way.
    void StartWith(const Tags& tags, SHORT selected)
    {
        StartOn(tags);
        // Questions asked during the start are dropped, so the tests count their own.
        seam_->asked.clear();
        WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(selected), MPFROMLONG(TRUE));
        FocusOn(Where::TitleList);
    }

    // The handle is looked up at each call and not kept, so it stays right when a test stops the
    // program and starts it again.
    static HWND Window(Where where)
    {
        switch (where) {
        case Where::TitleList: return TagStore.TitleList;
        case Where::UrlList: return TagStore.UrlList;
        case Where::TitleEntry: return ChildWindows.TitleEntry;
        case Where::UrlEntry: return ChildWindows.UrlEntry;
        }
        // The switch returns for all four values; this return is for a value outside the
        // enumeration.
        return NULLHANDLE;
    }

    static void FocusOn(Where where) { WinSetFocus(HWND_DESKTOP, Window(where)); }

    // A missing focus is recorded as a failure but does not stop the test, and null goes on to the
    // caller.
    static QWidget* FocusedWidget()
    {
        QWidget* widget = platform::WidgetOfWindow(WinQueryFocus(HWND_DESKTOP));
        EXPECT_NE(widget, nullptr) << "no control has the focus";
        return widget;
    }

    // The cast gives null for a control that is not a line edit, so this is meant for the two
    // entry values.
    static QLineEdit* Entry(Where where) { return qobject_cast<QLineEdit*>(platform::WidgetOfWindow(Window(where))); }

    // The press goes to the control that has the focus, the release to the
    // one that has it afterwards, as with a real keyboard.
    void Press(const Step& step)
    {
        // The focused widget is looked up once for the whole text, so a text must not contain a
        // key that moves the focus; such a key belongs in a step of its own.
        if (step.text != nullptr) {
            QTest::keyClicks(FocusedWidget(), QString::fromUtf8(step.text));
        } else {
            QTest::keyPress(FocusedWidget(), step.key, step.modifiers);
            QTest::keyRelease(FocusedWidget(), step.key, step.modifiers);
        }
        // Events the key has posted are handled before the next step or check looks at the state.
        Pump();
    }

    // Because Press finds the focus anew each time, a Tab among the steps sends the typing after
    // it to the next field.
    void Run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps)
            Press(step);
    }

    // The focus is found by comparing handles. With the focus elsewhere the test is marked as
    // failed, and TitleList is returned just to have a value, so a later comparison with it may
    // still pass.
    static Where FocusIs()
    {
        const HWND focus = WinQueryFocus(HWND_DESKTOP);
        for (const Where where : {Where::TitleList, Where::UrlList, Where::TitleEntry, Where::UrlEntry})
            if (Window(where) == focus)
                return where;
        ADD_FAILURE() << "the focus is on none of the four controls";
        return Where::TitleList;
    }

    // Runs ask with the program's questions shown as real message boxes,
    // each answered by a press of key in the box. The key's release comes
    // after the box has gone, in the main window's focused control, as it
    // does with a real keyboard.
    void AnswerWithKeyPress(const std::function<void()>& ask, Qt::Key key)
    {
        // With the seam gone the program shows its real boxes. seam_ stays null until it is made
        // anew below, so ask must not use it.
        seam_.reset();
        int shown = 0;
        QTimer answerer;
        // A modal box runs its own event loop inside ask, which therefore does not return before
        // the box is answered. The timer fires within that loop and presses the key from there.
        // Ticks with no message box open do nothing.
        QObject::connect(&answerer, &QTimer::timeout, [&shown, key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            ++shown;
            // Just the press is sent here. The release is held back until the box is gone, because
            // where it lands is what the tests are about.
            QTest::keyPress(box->focusWidget() != nullptr ? box->focusWidget() : box, key);
            // A box the key did not close would wait for a user.
            if (box->isVisible())
                box->reject();
        });
        // An interval of 0 fires whenever the event loop runs, so the box is answered as soon as
        // it is up. The timer is stopped right after ask, before the later Pump calls can let it
        // fire again.
        answerer.start(0);
        ask();
        answerer.stop();
        // This is a new seam: answers set on the old one are gone, and a caller sets
        // messageBoxAnswers again for the questions that follow.
        seam_ = std::make_unique<DialogSeam>();
        EXPECT_EQ(shown, 1) << "one question was to be answered";
        // The main window is active again, as the window manager makes it.
        platform::WidgetOfWindow(ShellState.FrameWindow)->activateWindow();
        Pump();
        // The focus is looked up after the box has closed and the main window is active again, so
        // the release reaches the control the user would be in.
        QTest::keyRelease(FocusedWidget(), key);
        Pump();
    }

    // The tags are read from the two lists row by row, not from the entry fields, so typing that
    // has not been stored does not appear. Lists of unequal length, or a TagCount that differs
    // from them, fail the test here, and the loop then stops at the shorter list.
    Tags StoredTags() const
    {
        Tags tags;
        const std::vector<std::string> titles = Titles();
        const std::vector<std::string> urls = Urls();
        EXPECT_EQ(titles.size(), urls.size());
        EXPECT_EQ(titles.size(), static_cast<std::size_t>(TagStore.TagCount));
        for (std::size_t i = 0; i < titles.size() && i < urls.size(); ++i)
            tags.emplace_back(titles[i], urls[i]);
        return tags;
    }
};

// A braced list cannot splice in a vector such as kClear, so sequences that use it are joined from
// parts, in the order given.
std::vector<Step> Then(std::initializer_list<std::vector<Step>> parts)
{
    std::vector<Step> steps;
    for (const std::vector<Step>& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// A key sequence from a selected tag with the title list focused, and the
// state it ends in.
struct SequenceCase {
    // The name becomes part of the test's name, so it has to be unique in the suite and made of
    // letters and digits.
    const char* name;
    // This row counts from 0, as does selection below, while the counter text counts from 1: row 1
    // of three tags reads "Tag 2/3".
    SHORT selected;
    std::vector<Step> steps;
    Tags tags;
    Where focus;
    // LIT_NONE stands for no selected row.
    SHORT selection;
    std::string titleEntry;
    std::string urlEntry;
    std::string counter;
    std::string indicator;
};

class KeySequenceTest : public KeyboardTest, public ::testing::WithParamInterface<SequenceCase> {};

// Every case starts from kThreeTags, so a case's expected tags are written as changes to those
// three.
TEST_P(KeySequenceTest, EndsInTheExpectedState)
{
    const SequenceCase& c = GetParam();
    StartWith(kThreeTags, c.selected);
    Run(c.steps);
    EXPECT_EQ(StoredTags(), c.tags);
    EXPECT_EQ(FocusIs(), c.focus);
    // The two lists must agree: a selection made in one has to be followed by the other.
    EXPECT_EQ(TitleSelection(), c.selection);
    EXPECT_EQ(UrlSelection(), c.selection);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), c.titleEntry);
    EXPECT_EQ(Text(ChildWindows.UrlEntry), c.urlEntry);
    EXPECT_EQ(Text(ChildWindows.TagCounterField), c.counter);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), c.indicator);
    // None of these sequences may ask anything, not even those that remove a tag by emptying both
    // of its fields.
    EXPECT_TRUE(seam_->asked.empty());
}

// Insert puts the new tag in the place of the selected one: with Beta at row 1, the new tag takes
// row 1 and Beta moves to row 2.
const Tags kNewSecond = {{"Alpha", "http://a/"}, {"New", "http://n/"}, {"Beta", "http://b/"}, {"Gamma", "http://c/"}};

// Enter in a list opens the title field with the cursor at its start, so typing X gives XAlpha and
// Delete takes the X away again; once Alpha is stored back the indicator returns to "No Changes".
// Emptying both fields of Beta leaves row 1 selected, now Gamma. Emptying Gamma, the last tag,
// leaves no row to select: the selection is LIT_NONE and the counter keeps the old place over the
// new count, "Tag 3/2". With one field empty, Enter stores nothing and puts or keeps the focus in
// the empty field.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeySequenceTest,
    ::testing::Values(
        SequenceCase{"InsertTypeEnterTypeEnterAddsATag", 1,
                     {K(Qt::Key_Insert), T("New"), K(Qt::Key_Return), T("http://n/"), K(Qt::Key_Return)},
                     kNewSecond, Where::TitleList, 1, "New", "http://n/", "Tag 2/4", "Changed"},
        SequenceCase{"InsertAddsOneEmptyTagAPress", 0, {K(Qt::Key_Insert)},
                     {{"", ""}, kThreeTags[0], kThreeTags[1], kThreeTags[2]}, Where::TitleEntry, 0, "", "",
                     "Tag 1/4", "Changed"},
        SequenceCase{"InsertThenEscRemovesTheNewTag", 1, {K(Qt::Key_Insert), K(Qt::Key_Escape)}, kThreeTags,
                     Where::TitleList, 1, "Beta", "http://b/", "Tag 2/3", "No Changes"},
        SequenceCase{"EnterTypeEscDiscardsTheTyping", 0, {K(Qt::Key_Return), T("X"), K(Qt::Key_Escape)}, kThreeTags,
                     Where::TitleList, 0, "Alpha", "http://a/", "Tag 1/3", "No Changes"},
        SequenceCase{"EnterTypeEnterCommitsAtTheCursorsStart", 0, {K(Qt::Key_Return), T("X"), K(Qt::Key_Return)},
                     {{"XAlpha", "http://a/"}, kThreeTags[1], kThreeTags[2]}, Where::TitleList, 0, "XAlpha",
                     "http://a/", "Tag 1/3", "Changed"},
        SequenceCase{"TitleChangedAndChangedBackIsNoChange", 0,
                     {K(Qt::Key_Return), T("X"), K(Qt::Key_Return), K(Qt::Key_Return), K(Qt::Key_Delete),
                      K(Qt::Key_Return)},
                     kThreeTags, Where::TitleList, 0, "Alpha", "http://a/", "Tag 1/3", "No Changes"},
        SequenceCase{"UrlCommittedFromTheUrlEntry", 2,
                     {K(Qt::Key_Return), K(Qt::Key_Tab), K(Qt::Key_End), T("x"), K(Qt::Key_Return)},
                     {kThreeTags[0], kThreeTags[1], {"Gamma", "http://c/x"}}, Where::TitleList, 2, "Gamma",
                     "http://c/x", "Tag 3/3", "Changed"},
        SequenceCase{"BothEmptiedAndEnterRemovesTheTag", 1,
                     Then({{K(Qt::Key_Return)}, kClear, {K(Qt::Key_Tab)}, kClear, {K(Qt::Key_Return)}}),
                     {kThreeTags[0], kThreeTags[2]}, Where::TitleList, 1, "Gamma", "http://c/", "Tag 2/2", "Changed"},
        SequenceCase{"LastTagEmptiedAndEscLeavesNothingSelected", 2,
                     Then({{K(Qt::Key_Return)}, kClear, {K(Qt::Key_Tab)}, kClear, {K(Qt::Key_Escape)}}),
                     {kThreeTags[0], kThreeTags[1]}, Where::TitleList, LIT_NONE, "", "", "Tag 3/2", "Changed"},
        SequenceCase{"EnterWithNoTagSelectedStoresNothing", 2,
                     Then({{K(Qt::Key_Return)}, kClear, {K(Qt::Key_Tab)}, kClear,
                           {K(Qt::Key_Escape), K(Qt::Key_Return), T("x"), K(Qt::Key_Tab), T("y"), K(Qt::Key_Return)}}),
                     {kThreeTags[0], kThreeTags[1]}, Where::TitleList, LIT_NONE, "x", "y", "Tag 3/2", "Changed"},
        SequenceCase{"EmptyUrlAndEnterInTheTitleMovesToTheUrl", 0,
                     Then({{K(Qt::Key_Return), K(Qt::Key_Tab)}, kClear, {K(Qt::Key_Tab), K(Qt::Key_Return)}}),
                     kThreeTags, Where::UrlEntry, 0, "Alpha", "", "Tag 1/3", "No Changes"},
        SequenceCase{"EmptyTitleAndEnterInTheUrlMovesToTheTitle", 0,
                     Then({{K(Qt::Key_Return)}, kClear, {K(Qt::Key_Tab), K(Qt::Key_Return)}}), kThreeTags,
                     Where::TitleEntry, 0, "", "http://a/", "Tag 1/3", "No Changes"},
        SequenceCase{"EmptyTitleAndEnterInTheTitleDoesNothing", 0,
                     Then({{K(Qt::Key_Return)}, kClear, {K(Qt::Key_Return)}}), kThreeTags, Where::TitleEntry, 0, "",
                     "http://a/", "Tag 1/3", "No Changes"},
        SequenceCase{"InsertAndDeleteInAnEntryFieldEditTheText", 0,
                     {K(Qt::Key_Return), K(Qt::Key_Insert), K(Qt::Key_Delete)}, kThreeTags, Where::TitleEntry, 0,
                     "lpha", "http://a/", "Tag 1/3", "No Changes"},
        SequenceCase{"TabGoesBetweenTheLists", 0, {K(Qt::Key_Tab)}, kThreeTags, Where::UrlList, 0, "Alpha",
                     "http://a/", "Tag 1/3", "No Changes"},
        SequenceCase{"TabTwiceComesBackToTheTitleList", 0, {K(Qt::Key_Tab), K(Qt::Key_Tab)}, kThreeTags,
                     Where::TitleList, 0, "Alpha", "http://a/", "Tag 1/3", "No Changes"},
        SequenceCase{"TabInTheUrlEntryGoesBackToTheTitleEntry", 0,
                     {K(Qt::Key_Return), K(Qt::Key_Tab), K(Qt::Key_Tab)}, kThreeTags, Where::TitleEntry, 0, "Alpha",
                     "http://a/", "Tag 1/3", "No Changes"},
        SequenceCase{"BacktabInTheUrlEntryGoesToTheTitleEntry", 0,
                     {K(Qt::Key_Return), K(Qt::Key_Tab), K(Qt::Key_Backtab, Qt::ShiftModifier)}, kThreeTags,
                     Where::TitleEntry, 0, "Alpha", "http://a/", "Tag 1/3", "No Changes"},
        SequenceCase{"BacktabInTheTitleEntryStaysThere", 0,
                     {K(Qt::Key_Return), K(Qt::Key_Backtab, Qt::ShiftModifier)}, kThreeTags, Where::TitleEntry, 0,
                     "Alpha", "http://a/", "Tag 1/3", "No Changes"},
        SequenceCase{"BacktabInTheUrlListGoesToTheTitleList", 0,
                     {K(Qt::Key_Tab), K(Qt::Key_Backtab, Qt::ShiftModifier)}, kThreeTags, Where::TitleList, 0,
                     "Alpha", "http://a/", "Tag 1/3", "No Changes"},
        SequenceCase{"BacktabInTheTitleListStaysThere", 0, {K(Qt::Key_Backtab, Qt::ShiftModifier)}, kThreeTags,
                     Where::TitleList, 0, "Alpha", "http://a/", "Tag 1/3", "No Changes"}),
    [](const auto& test) { return std::string(test.param.name); });

// Leaving a tag whose texts are being changed, other than by Enter or Esc:
// the typing is stored in that tag as Enter would store it (both fields
// emptied remove it), once, and the tag chosen next is the one shown.
const Tags kFourTags = {{"Alpha", "http://a/"}, {"Beta", "http://b/"}, {"Gamma", "http://c/"}, {"Delta", "http://d/"}};

// This is kFourTags after X has been typed at the start of the title of tag 1.
const Tags kTypedSecond = {
    {"Alpha", "http://a/"}, {"XBeta", "http://b/"}, {"Gamma", "http://c/"}, {"Delta", "http://d/"}};

// The first three act on a list directly; the others are commands run while the focus is still in
// an entry field.
enum class Leave { ClickTitleList, ClickUrlList, KeyInTheList, FindNext, Add, Promote, SortAscending, Delete, Save };

// Each case edits tag 1 of kFourTags without a closing Enter, leaves it in one way, and lists the
// state expected afterwards.
struct LeaveCase {
    const char* name;
    std::vector<Step> edit;  // from tag 1 with the title list focused
    // The ways that neither click nor search ignore target, and their cases pass 0.
    Leave leave;
    SHORT target;            // the row clicked, or the tag found
    Tags tags;
    // This row counts in the tags as they are afterwards. The test uses it as an index into tags,
    // so LIT_NONE cannot stand here.
    SHORT selection;
    Where focus;
    std::string indicator;
};

// GoogleTest finds this function by the type of its argument, so it must stay in the namespace of
// LeaveCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class LeaveEditedTagTest : public KeyboardTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    // The function returns void because ASSERT_NE needs that. A failed assertion leaves this
    // function only, and the test goes on to its own checks.
    void LeaveBy(Leave leave, SHORT target)
    {
        switch (leave) {
        case Leave::ClickTitleList:
        case Leave::ClickUrlList: {
            // The row clicked is counted before the typing is stored. If storing removes tag 1, a
            // click on row 3 ends with row 2 selected, since Delta has moved up.
            const HWND list = leave == Leave::ClickTitleList ? TagStore.TitleList : TagStore.UrlList;
            ASSERT_NE(ViewOf(list), nullptr);
            // An item view takes its mouse events in its viewport, so the click is sent there and
            // not to the view itself.
            QTest::mouseClick(ViewOf(list)->viewport(), Qt::LeftButton, Qt::NoModifier, RowCenter(list, target));
            break;
        }
        case Leave::KeyInTheList:
            // The focus goes to the list and selects nothing (as a click on
            // its empty part would); then Down selects the next tag.
            FocusOn(Where::TitleList);
            // Row 1 is still selected, so Down leads to Gamma at row 2, or to Gamma at row 1 once
            // the emptied Beta has gone.
            Press(K(Qt::Key_Down));
            break;
        case Leave::FindNext:
            // The search text is the title of the target in the unedited tags. Target 3 searches
            // for Delta, which is found at row 3, or at row 2 when tag 1 was removed on the way.
            FindState.FindText = kFourTags[static_cast<std::size_t>(target)].first;
            Command(cmd::FindNext);
            break;
        // No list is clicked and no key pressed for a command, so the typing has to be stored as
        // part of the command, before it moves, sorts or adds tags.
        case Leave::Add: Command(cmd::AddTag); break;
        case Leave::Promote: Command(cmd::Promote); break;
        case Leave::SortAscending: Command(cmd::SortAscending); break;
        case Leave::Delete:
            // The deletion asks first, so the answer has to be in place before the command runs.
            seam_->messageBoxAnswers = {MBID_YES};
            Command(cmd::DeleteTag);
            break;
        case Leave::Save:
            // No answer is queued for this way, so the question before a save is turned off. The
            // bytes expected below are always those of kTypedSecond, so a case that leaves by Save
            // must use kTypeX as its edit.
            Settings.Confirm_Save = 0;
            Settings.Create_Backup = 0;
            Command(cmd::Save);
            // The file holds what the fields showed, not the tag before the typing.
            EXPECT_EQ(ReadFile(Path("explore.ini")), QuicklistBytes(kTypedSecond));
            break;
        }
        Pump();
    }
};

TEST_P(LeaveEditedTagTest, StoresTheTypingInItsOwnTag)
{
    const LeaveCase& c = GetParam();
    StartWith(kFourTags, 1);
    Run(c.edit);
    // If the edit had ended in the title list, there would be no unfinished typing to leave and
    // the case would prove nothing.
    ASSERT_NE(FocusIs(), Where::TitleList);
    LeaveBy(c.leave, c.target);
    EXPECT_EQ(StoredTags(), c.tags);
    EXPECT_EQ(TitleSelection(), c.selection);
    EXPECT_EQ(UrlSelection(), c.selection);
    // The program's own idea of the current tag must match the selection shown, or the next edit
    // would go into another tag.
    EXPECT_EQ(TagStore.CurrentTag, c.selection);
    // The fields must show the texts of the tag now selected, not what was typed into the one
    // left.
    const auto& [title, url] = c.tags[static_cast<std::size_t>(c.selection)];
    EXPECT_EQ(Text(ChildWindows.TitleEntry), title);
    EXPECT_EQ(Text(ChildWindows.UrlEntry), url);
    // Row 3 of four tags gives "Tag 4/4".
    EXPECT_EQ(Text(ChildWindows.TagCounterField),
              "Tag " + std::to_string(c.selection + 1) + "/" + std::to_string(c.tags.size()));
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), c.indicator);
    EXPECT_EQ(FocusIs(), c.focus);

    // Nothing is left over for the next selection to store.
    Pump();
    // The first tag is selected through one list and the last through the other. If typing were
    // still waiting to be stored, one of these changes would write it into a tag and the tags
    // would differ from this copy.
    const Tags stored = StoredTags();
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
    WinSendMsg(TagStore.UrlList, LM_SELECTITEM, MPFROMSHORT(static_cast<SHORT>(stored.size() - 1)), MPFROMLONG(TRUE));
    EXPECT_EQ(StoredTags(), stored);
}

// With Beta gone, Gamma moves from row 2 to row 1 and Delta from row 3 to row 2.
const Tags kSecondRemoved = {{"Alpha", "http://a/"}, {"Gamma", "http://c/"}, {"Delta", "http://d/"}};
// There is no closing Enter, so X is in the title field but not yet stored when the tag is left.
const std::vector<Step> kTypeX = {K(Qt::Key_Return), T("X")};
// This ends with the focus in the URL field. It uses kClear, so it has to stay below it: constants
// in one file are set up in the order they are written.
const std::vector<Step> kEmptyBoth = Then({{K(Qt::Key_Return)}, kClear, {K(Qt::Key_Tab)}, kClear});

// A click takes the focus to the list clicked, while FindNext leaves it in the field it was in:
// the title field after kTypeX, the URL field after kEmptyBoth. Promote swaps XBeta with Alpha and
// follows it to row 0. SortAscending puts XBeta last, but row 0 is selected afterwards, so its
// case expects Alpha in the fields. TypedAndTakenBack and FocusWithoutTyping must leave the tags
// alone and the indicator at "No Changes".
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveEditedTagTest,
    ::testing::Values(
        LeaveCase{"ClickBelow", kTypeX, Leave::ClickTitleList, 3, kTypedSecond, 3, Where::TitleList, "Changed"},
        LeaveCase{"ClickAboveInTheUrlList", kTypeX, Leave::ClickUrlList, 0, kTypedSecond, 0, Where::UrlList,
                  "Changed"},
        LeaveCase{"DownInTheList", kTypeX, Leave::KeyInTheList, 0, kTypedSecond, 2, Where::TitleList, "Changed"},
        LeaveCase{"FindNext", kTypeX, Leave::FindNext, 3, kTypedSecond, 3, Where::TitleEntry, "Changed"},
        LeaveCase{"Save", kTypeX, Leave::Save, 0, kTypedSecond, 1, Where::TitleEntry, "No Changes"},
        LeaveCase{"TheUrlTypedInItsOwnField", {K(Qt::Key_Return), K(Qt::Key_Tab), T("Y")}, Leave::ClickTitleList, 2,
                  {{"Alpha", "http://a/"}, {"Beta", "Yhttp://b/"}, {"Gamma", "http://c/"}, {"Delta", "http://d/"}},
                  2, Where::TitleList, "Changed"},
        // The field left for another is changed, too.
        LeaveCase{"TypedInBothFields",
                  {K(Qt::Key_Return), T("X"), K(Qt::Key_Tab), T("Y"), K(Qt::Key_Tab)},
                  Leave::ClickTitleList,
                  0,
                  {{"Alpha", "http://a/"}, {"XBeta", "Yhttp://b/"}, {"Gamma", "http://c/"}, {"Delta", "http://d/"}},
                  0,
                  Where::TitleList,
                  "Changed"},
        // One field emptied: the tag keeps the typing, an empty text too.
        LeaveCase{"UrlEmptied", Then({{K(Qt::Key_Return), K(Qt::Key_Tab)}, kClear}), Leave::ClickTitleList, 3,
                  {{"Alpha", "http://a/"}, {"Beta", ""}, {"Gamma", "http://c/"}, {"Delta", "http://d/"}}, 3,
                  Where::TitleList, "Changed"},
        LeaveCase{"TypedAndTakenBack", {K(Qt::Key_Return), T("X"), K(Qt::Key_Backspace)},
                  Leave::ClickTitleList, 3, kFourTags, 3, Where::TitleList, "No Changes"},
        LeaveCase{"FocusWithoutTyping", {K(Qt::Key_Return)}, Leave::ClickTitleList, 3, kFourTags, 3,
                  Where::TitleList, "No Changes"},
        // Both emptied: the tag goes, and the tags below it move up a place.
        LeaveCase{"EmptiedThenClickBelow", kEmptyBoth, Leave::ClickTitleList, 3, kSecondRemoved, 2,
                  Where::TitleList, "Changed"},
        LeaveCase{"EmptiedThenClickAbove", kEmptyBoth, Leave::ClickUrlList, 0, kSecondRemoved, 0, Where::UrlList,
                  "Changed"},
        LeaveCase{"EmptiedThenDownInTheList", kEmptyBoth, Leave::KeyInTheList, 0, kSecondRemoved, 1,
                  Where::TitleList, "Changed"},
        LeaveCase{"EmptiedThenFindNext", kEmptyBoth, Leave::FindNext, 3, kSecondRemoved, 2, Where::UrlEntry,
                  "Changed"},
        // Commands store the typing first, then act on the tags.
        LeaveCase{"Add", kTypeX, Leave::Add, 0,
                  {{"Alpha", "http://a/"}, {"", ""}, {"XBeta", "http://b/"}, {"Gamma", "http://c/"},
                   {"Delta", "http://d/"}},
                  1, Where::TitleEntry, "Changed"},
        LeaveCase{"Promote", kTypeX, Leave::Promote, 0,
                  {{"XBeta", "http://b/"}, {"Alpha", "http://a/"}, {"Gamma", "http://c/"}, {"Delta", "http://d/"}},
                  0, Where::TitleEntry, "Changed"},
        LeaveCase{"SortAscending", kTypeX, Leave::SortAscending, 0,
                  {{"Alpha", "http://a/"}, {"Delta", "http://d/"}, {"Gamma", "http://c/"}, {"XBeta", "http://b/"}},
                  0, Where::TitleEntry, "Changed"},
        // As after Enter, the tag that followed an emptied one is selected
        // when it goes; Add puts the new tag in its place.
        LeaveCase{"EmptiedThenAdd", kEmptyBoth, Leave::Add, 0,
                  {{"Alpha", "http://a/"}, {"", ""}, {"Gamma", "http://c/"}, {"Delta", "http://d/"}}, 1,
                  Where::TitleEntry, "Changed"},
        // Delete takes the tag with the typing; none of it reaches the next.
        LeaveCase{"Delete", kTypeX, Leave::Delete, 0, kSecondRemoved, 1, Where::TitleEntry, "Changed"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KeyboardTest, ALongTextIsShownWholeAndEnterStoresItUnchanged)
{
    const std::vector<LongText>& texts = LongTexts();
    // The three texts are rotated, so each is a title in one tag and a URL in another.
    const Tags tags = {
        {texts[0].bytes, texts[1].bytes}, {texts[1].bytes, texts[2].bytes}, {texts[2].bytes, texts[0].bytes}};
    for (SHORT i = 0; i < 3; ++i) {
        const auto& [title, url] = tags[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        // The program starts afresh for every tag, so the indicator checked below speaks of this
        // tag alone.
        StartWith(tags, i);
        Press(K(Qt::Key_Return));
        ASSERT_EQ(FocusIs(), Where::TitleEntry);
        EXPECT_EQ(Text(ChildWindows.TitleEntry), title);
        EXPECT_EQ(Text(ChildWindows.UrlEntry), url);
        // The length is also taken from the Qt widget, in the UTF-16 units that QString counts, so
        // a field that holds less than the whole text is noticed there.
        EXPECT_EQ(static_cast<std::size_t>(Entry(Where::TitleEntry)->text().size()), platform::DisplayLength(title));
        EXPECT_EQ(static_cast<std::size_t>(Entry(Where::UrlEntry)->text().size()), platform::DisplayLength(url));
        // Enter stores whatever the fields hold. Had a field cut the text, the stored tag would
        // now be shorter and the indicator would read "Changed".
        Press(K(Qt::Key_Return));
        EXPECT_EQ(FocusIs(), Where::TitleList);
        EXPECT_EQ(StoredTags(), tags);
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");

        // Typing and Esc bring the whole stored texts back into the fields.
        Run({K(Qt::Key_Return), K(Qt::Key_End), T("X"), K(Qt::Key_Tab), T("Y"), K(Qt::Key_Escape)});
        // Both fields were typed in, and the Esc pressed in the URL field must bring back the
        // title as well.
        EXPECT_EQ(Text(ChildWindows.TitleEntry), title);
        EXPECT_EQ(Text(ChildWindows.UrlEntry), url);
        EXPECT_EQ(StoredTags(), tags);
        // The program is stopped and its state reset, so the next round does not begin with what
        // this one left.
        Stop();
        ResetProgramState();
    }
}

TEST_F(KeyboardTest, TypedTextsLongerThan255CharactersAreStoredWhole)
{
    // The title is 300 characters and the URL 22 + 300 = 322, so both are past 255 when counted in
    // characters, and the title is far past it in bytes.
    std::string title;
    for (int i = 0; i < 100; ++i)
        title += "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 300 characters, 900 bytes
    const std::string url = "http://example.org/?q=" + std::string(300, 'q');
    StartWith(kThreeTags, 1);
    // Insert leaves the focus in the title field of the new, empty tag, so the typing below lands
    // there.
    Press(K(Qt::Key_Insert));
    // Typed key by key, as the test's plain key clicks take ASCII only.
    for (const QChar character : QString::fromUtf8(title))
        QTest::sendKeyEvent(QTest::Click, FocusedWidget(), Qt::Key_unknown, QString(character), Qt::NoModifier);
    // The first Enter finds the URL empty and moves to its field; the second finds both filled and
    // stores them.
    Run({K(Qt::Key_Return), T(url.c_str()), K(Qt::Key_Return)});
    // The new tag takes row 1, the row of Beta, which was selected.
    EXPECT_EQ(StoredTags(), (Tags{kThreeTags[0], {title, url}, kThreeTags[1], kThreeTags[2]}));
    EXPECT_EQ(FocusIs(), Where::TitleList);
}

// The entry fields take texts up to TagTextLimit characters as they count
// them: UTF-16 units of the text as shown.
TEST_F(KeyboardTest, TheEntryFieldsShowEveryTextThatFitsWholeAndStopTypingAtTheLimit)
{
    // 16383 characters of two units make 32766 units. One more "a" gives 32767, which fits; one
    // more such character gives 32768, which does not.
    std::string astral;
    for (int i = 0; i < 16383; ++i)
        astral += "\xF0\x9F\x98\x80";  // two units each
    // These take one unit but three bytes each, so a limit that counted bytes would refuse the
    // text far too early.
    std::string japanese;
    for (int i = 0; i < TagTextLimit; ++i)
        japanese += "\xE3\x81\xAE";
    // The texts come in pairs, one exactly at the limit and one a unit over it. The byte 0x82
    // alone is not valid UTF-8; a text made of it is expected to be shown with one unit for each
    // byte.
    const struct {
        const char* name;
        std::string text;
        std::size_t units;
        bool fits;
    } cases[] = {
        {"Ascii", std::string(32767, 'a'), 32767, true},
        {"AsciiOneMore", std::string(32768, 'a'), 32768, false},
        {"Japanese", japanese, 32767, true},
        {"JapaneseOneMore", japanese + "\xE3\x81\xAE", 32768, false},
        {"CodePage850", std::string(32767, '\x82'), 32767, true},
        {"CodePage850OneMore", std::string(32768, '\x82'), 32768, false},
        {"BeyondTheBasicPlane", astral + "a", 32767, true},
        {"BeyondTheBasicPlaneOneMore", astral + "\xF0\x9F\x98\x80", 32768, false},
    };
    StartWith(kThreeTags, 0);
    Press(K(Qt::Key_Return));
    ASSERT_EQ(FocusIs(), Where::TitleEntry);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The program's own answer must agree with what the real fields do with the text in the
        // loop below.
        EXPECT_EQ(TextFitsEntryField(c.text), c.fits);
        for (const Where where : {Where::TitleEntry, Where::UrlEntry}) {
            // The text is set directly, not typed, so this shows the field's own limit at work on
            // a text given to it whole.
            WinSetWindowText(Window(where), c.text.c_str());
            // A text that fits is shown whole; one that does not is cut.
            EXPECT_EQ(static_cast<std::size_t>(Entry(where)->text().size()) == c.units, c.fits);
        }
        // A text that was cut can no longer be compared with the original, so the typing check is
        // for those that fit.
        if (!c.fits)
            continue;
        // The field is full: a further character goes nowhere.
        Run({K(Qt::Key_End), T("z")});
        // The focus has stayed in the title field although both fields were filled, so this is
        // where z would have appeared.
        EXPECT_EQ(Text(ChildWindows.TitleEntry), c.text);
    }

    // A paste, too, stops at the limit.
    WinSetWindowText(ChildWindows.TitleEntry, "");
    // 40000 characters are more than the field holds; the first 32767 are expected to stay and the
    // rest to be dropped.
    QApplication::clipboard()->setText(QString(40000, QLatin1Char('p')));
    Command(cmd::Paste);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), std::string(32767, 'p'));
    Press(K(Qt::Key_Escape));
}

TEST_F(KeyboardTest, EnteringAFieldShowsItsHintAndLeavingItTheFileCaption)
{
    StartWith(kThreeTags, 0);
    // The caption names the file, and the message line must return to exactly this text when the
    // editing ends.
    const std::string caption = "File - " + Path("explore.ini");
    EXPECT_EQ(Text(ChildWindows.MessageLine), caption);
    // The steps build on each other: Enter goes from the list to the title field, Tab from there
    // to the URL field, and Esc back to the list. They cannot be reordered or run singly.
    const struct {
        Step key;
        Where focus;
        std::string line;
        USHORT editing;
    } steps[] = {
        {K(Qt::Key_Return), Where::TitleEntry, "Hint: to accept changes, press 'ENTER' or 'ESC' to leave.", 1},
        {K(Qt::Key_Tab), Where::UrlEntry, "Hint: to accept changes, press 'ENTER'.", 1},
        {K(Qt::Key_Escape), Where::TitleList, caption, 0},
    };
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(FocusIs(), step.focus);
        EXPECT_EQ(Text(ChildWindows.MessageLine), step.line);
        // EditingActive is 1 in either field, while the two flags after it tell which field has
        // the focus; in the list all three are 0.
        EXPECT_EQ(Keyboard.EditingActive, step.editing);
        EXPECT_EQ(Keyboard.TitleEntryFocused, step.focus == Where::TitleEntry ? 1 : 0);
        EXPECT_EQ(Keyboard.UrlEntryFocused, step.focus == Where::UrlEntry ? 1 : 0);
    }
}

// The X server names the press of Shift+Tab a Backtab and its release, of
// the same key code, a Tab. The release must not move the focus once more:
// Shift+Tab ends in the title list or the title field.
TEST_F(KeyboardTest, ShiftTabWhoseReleaseIsATabEndsInTheTitleListOrField)
{
    // From either list the focus must end in the title list, and from either field in the title
    // field.
    const struct {
        Where from;
        Where to;
    } cases[] = {{Where::TitleList, Where::TitleList},
                 {Where::UrlList, Where::TitleList},
                 {Where::TitleEntry, Where::TitleEntry},
                 {Where::UrlEntry, Where::TitleEntry}};
    // Press and release carry the same key code although their Qt keys differ, as they do for one
    // physical key.
    constexpr quint32 kTabKeyCode = 23;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        StartWith(kThreeTags, 1);
        FocusOn(c.from);
        // The events are built by hand because the key functions of QTest take no native key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier, kTabKeyCode, 0, 0);
        QApplication::sendEvent(FocusedWidget(), &press);
        // The release goes to the control that has the focus by now. From the URL field the press
        // has moved to the title field, and a release taken as a Tab there would send the focus
        // back.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::ShiftModifier, kTabKeyCode, 0, 0);
        QApplication::sendEvent(FocusedWidget(), &release);
        EXPECT_EQ(FocusIs(), c.to);
    }
}

TEST_F(KeyboardTest, TabAndEnterPutTheCursorAtTheStartOfTheField)
{
    StartWith(kThreeTags, 1);
    // This visits both fields and moves the cursor of the URL field to its end before going back
    // to the title field.
    Run({K(Qt::Key_Return), K(Qt::Key_Tab), K(Qt::Key_End), K(Qt::Key_Tab)});
    ASSERT_EQ(FocusIs(), Where::TitleEntry);
    Press(K(Qt::Key_End));
    ASSERT_EQ(Entry(Where::UrlEntry)->cursorPosition(), 9);
    ASSERT_EQ(Entry(Where::TitleEntry)->cursorPosition(), 4);

    Press(K(Qt::Key_Tab));
    EXPECT_EQ(FocusIs(), Where::UrlEntry);
    EXPECT_EQ(Entry(Where::UrlEntry)->cursorPosition(), 0);

    // Esc leaves the URL field, and Enter opens the title field anew; its cursor was last seen at
    // 4 and must be back at 0.
    Run({K(Qt::Key_Escape), K(Qt::Key_Return)});
    EXPECT_EQ(FocusIs(), Where::TitleEntry);
    EXPECT_EQ(Entry(Where::TitleEntry)->cursorPosition(), 0);
}

TEST_F(KeyboardTest, DeleteInAListAsksOnceAPressAndItsAnswerDoesNotStartEditing)
{
    StartWith(kThreeTags, 0);
    // Answered with No, the one press must ask once and leave the tags as they are.
    seam_->messageBoxAnswers = {MBID_NO};
    Press(K(Qt::Key_Delete));
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].text, "   Delete selected Tag ?");
    EXPECT_EQ(StoredTags(), kThreeTags);

    // The Enter that answers the question is released in the list.
    seam_->messageBoxAnswers = {MBID_YES};
    // The keys are sent one by one here, because the release of Enter has to arrive between the
    // press and the release of Delete.
    QTest::keyPress(FocusedWidget(), Qt::Key_Delete);
    QTest::keyRelease(FocusedWidget(), Qt::Key_Return);
    QTest::keyRelease(FocusedWidget(), Qt::Key_Delete);
    Pump();
    // Two questions in all: neither of the two releases asked again.
    EXPECT_EQ(seam_->asked.size(), 2u);
    EXPECT_EQ(StoredTags(), (Tags{kThreeTags[1], kThreeTags[2]}));
    // The release of Enter must not have opened the title field.
    EXPECT_EQ(FocusIs(), Where::TitleList);
    // A full press of Enter afterwards still starts an edit, so the stray release has not blocked
    // the key.
    Press(K(Qt::Key_Return));
    EXPECT_EQ(FocusIs(), Where::TitleEntry);

    Press(K(Qt::Key_Escape));
    // With the question turned off the tag goes at once: Alpha was removed above, Beta goes now,
    // and Gamma is left. The number of questions stays at 2.
    Settings.Confirm_Delete = 0;
    Press(K(Qt::Key_Delete));
    EXPECT_EQ(StoredTags(), (Tags{kThreeTags[2]}));
    EXPECT_EQ(seam_->asked.size(), 2u);
    EXPECT_EQ(Text(ChildWindows.TagCounterField), "Tag 1/1");
}

// The key that answers a question acts there only: its release, in the
// main window, neither starts an edit nor throws the typing away, and the
// next key acts as it always does.
TEST_F(KeyboardTest, TheKeyThatAnswersAQuestionActsOnlyInTheQuestion)
{
    // The cases differ in where the release lands. After a save or a missing file it is Enter in
    // the title list, which must not open a field. After the declined deletion it is Esc in the
    // title field, which must not discard XAlpha; the Esc pressed next does discard it.
    const struct {
        const char* name;
        // When false, the program is started without its file, and the question comes from the
        // start itself.
        bool fileExists;
        std::vector<Step> before;
        // This is run while seam_ is null, so it may issue commands but not set answers.
        std::function<void()> ask;
        Qt::Key answer;
        Where focus;
        // With no tag loaded the title field is expected to show "URL-Title".
        std::string titleEntry;
        // A further key, its effect, and whether it asks to delete the tag.
        Step next;
        Where focusAfterNext;
        bool nextAsks;
    } cases[] = {
        {"SaveAnsweredWithReturn", true, {}, [this] { Command(cmd::Save); }, Qt::Key_Return,
         Where::TitleList, "Alpha", K(Qt::Key_Delete), Where::TitleList, true},
        {"DeleteDeclinedWithEscapeWhileEditing", true, {K(Qt::Key_Return), T("X")},
         [this] { Command(cmd::DeleteTag); }, Qt::Key_Escape, Where::TitleEntry, "XAlpha",
         K(Qt::Key_Escape), Where::TitleList, false},
        {"FileNotFoundAnsweredWithReturn", false, {}, [this] { Start(); }, Qt::Key_Return,
         Where::TitleList, "URL-Title", K(Qt::Key_Return), Where::TitleEntry, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The steps in before need a running program with tags, so they are run just for the cases
        // that have a file.
        if (c.fileExists) {
            StartWith(kThreeTags, 0);
            Run(c.before);
            AnswerWithKeyPress(c.ask, c.answer);
        } else {
            // The file has to be gone before Start runs inside AnswerWithKeyPress, as its absence
            // is what raises the question.
            QFile::remove(QString::fromStdString(Path("explore.ini")));
            AnswerWithKeyPress(c.ask, c.answer);
            ASSERT_TRUE(StoredTags().empty());
        }
        EXPECT_EQ(FocusIs(), c.focus);
        EXPECT_EQ(Text(ChildWindows.TitleEntry), c.titleEntry);
        // The flag must agree with the focus, or the next key would be treated as if an edit were,
        // or were not, under way.
        EXPECT_EQ(Keyboard.EditingActive, c.focus == Where::TitleEntry ? 1 : 0);

        seam_->asked.clear();
        // The seam is the new one made by AnswerWithKeyPress. Answering No lets a Delete show that
        // it asks without removing the tag.
        seam_->messageBoxAnswers = {MBID_NO};
        Press(c.next);
        EXPECT_EQ(FocusIs(), c.focusAfterNext);
        EXPECT_EQ(seam_->asked.size(), c.nextAsks ? 1u : 0u);
        // In the case without a file there are no tags to compare.
        if (c.fileExists) {
            EXPECT_EQ(StoredTags(), kThreeTags);
        }
        Stop();
        ResetProgramState();
    }
}

// Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A edit in the entry fields as in any
// other program, and the menu's Shift+Del, Ctrl+Ins and Shift+Ins too; each
// key acts once.
TEST_F(KeyboardTest, StandardEditingKeysActOnceInTheEntryFields)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // The expected texts also tell once from twice: pasting "before" once at the start gives
    // beforeAlpha, and a key that acted a second time would give beforebeforeAlpha.
    const struct {
        const char* name;
        std::vector<Step> keys;  // from the start of the title entry
        Where field;
        std::string text;
        QString clipboard;
    } cases[] = {
        {"CtrlACtrlC", {K(Qt::Key_A, ctrl), K(Qt::Key_C, ctrl)}, Where::TitleEntry, "Alpha", "Alpha"},
        {"CtrlACtrlX", {K(Qt::Key_A, ctrl), K(Qt::Key_X, ctrl)}, Where::TitleEntry, "", "Alpha"},
        {"CtrlV", {K(Qt::Key_V, ctrl)}, Where::TitleEntry, "beforeAlpha", "before"},
        {"CtrlAThenTyping", {K(Qt::Key_A, ctrl), T("B")}, Where::TitleEntry, "B", "before"},
        {"CtrlAInTheUrl", {K(Qt::Key_Tab), K(Qt::Key_A, ctrl), K(Qt::Key_X, ctrl)}, Where::UrlEntry, "",
         "http://a/"},
        {"ShiftDel", {K(Qt::Key_End, shift), K(Qt::Key_Delete, shift)}, Where::TitleEntry, "", "Alpha"},
        {"CtrlIns", {K(Qt::Key_End, shift), K(Qt::Key_Insert, ctrl)}, Where::TitleEntry, "Alpha", "Alpha"},
        {"ShiftIns", {K(Qt::Key_Insert, shift)}, Where::TitleEntry, "beforeAlpha", "before"},
        {"CopyThenPasteAtTheEnd",
         {K(Qt::Key_A, ctrl), K(Qt::Key_C, ctrl), K(Qt::Key_End), K(Qt::Key_V, ctrl)},
         Where::TitleEntry, "AlphaAlpha", "Alpha"},
    };
    // One start serves every case: each opens the title field with Enter and ends with Esc, which
    // brings back Alpha for the next.
    StartWith(kThreeTags, 0);
    QClipboard* clipboard = QApplication::clipboard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clipboard starts with a known text, so a case that must not copy anything can expect
        // "before" still to be there.
        clipboard->setText(QStringLiteral("before"));
        Press(K(Qt::Key_Return));
        ASSERT_EQ(FocusIs(), Where::TitleEntry);
        Run(c.keys);
        EXPECT_EQ(FocusIs(), c.field);
        // The text is read from the field the case ends in, which for CtrlAInTheUrl is the URL
        // field.
        EXPECT_EQ(Text(Window(c.field)), c.text);
        EXPECT_EQ(clipboard->text(), c.clipboard);
        Press(K(Qt::Key_Escape));
        ASSERT_EQ(FocusIs(), Where::TitleList);
    }
    // Cutting and pasting in the fields, each time ended by Esc, must have left the stored tags
    // untouched.
    EXPECT_EQ(StoredTags(), kThreeTags);
    EXPECT_TRUE(seam_->asked.empty());
}

TEST_F(KeyboardTest, ReleaseOfInsertOrDeleteInAListDoesNothing)
{
    StartWith(kThreeTags, 1);
    // Without the question a deletion would happen at once and show in the tags below, not wait
    // for an answer.
    Settings.Confirm_Delete = 0;
    for (const USHORT key : {VK_INSERT, VK_DELETE}) {
        // A release is sent with no press before it.
        Key(key, true);
        Pump();
        EXPECT_EQ(StoredTags(), kThreeTags);
        EXPECT_EQ(FocusIs(), Where::TitleList);
    }
    EXPECT_TRUE(seam_->asked.empty());
}

// In an entry field Cut, Copy and Paste, by the menu or by Ctrl+C and
// Ctrl+V, act on its text and never on the tags.
TEST_F(KeyboardTest, ClipboardCommandsInAnEntryFieldActOnItsText)
{
    StartWith(kThreeTags, 0);
    QClipboard* clipboard = QApplication::clipboard();

    // Enter puts the cursor at the start, so Shift+End selects the whole title.
    Run({K(Qt::Key_Return), K(Qt::Key_End, Qt::ShiftModifier)});
    Command(cmd::Cut);
    EXPECT_EQ(clipboard->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "");

    Press(K(Qt::Key_Tab));
    Run({K(Qt::Key_End, Qt::ShiftModifier)});
    Command(cmd::Copy);
    EXPECT_EQ(clipboard->text(), QStringLiteral("http://a/"));
    // The copied text is still selected, so the paste replaces it with itself. Were the selection
    // lost, the field would hold the URL twice.
    Command(cmd::Paste);
    EXPECT_EQ(Text(ChildWindows.UrlEntry), "http://a/");
    Press(K(Qt::Key_Backtab, Qt::ShiftModifier));
    // The title was emptied by the cut, so the field must now hold the pasted URL and nothing
    // else.
    Command(cmd::Paste);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "http://a/");

    // The keys of the accelerator table reach the field's text as well.
    Run({K(Qt::Key_Home), K(Qt::Key_End, Qt::ShiftModifier), K(Qt::Key_Backspace)});
    // After "tx" is typed the cursor is at the end, and Shift+Home selects both characters for the
    // copy.
    Run({T("tx"), K(Qt::Key_Home, Qt::ShiftModifier), K(Qt::Key_C, Qt::ControlModifier)});
    EXPECT_EQ(clipboard->text(), QStringLiteral("tx"));
    // End drops the selection, so the paste is added after the text: tx becomes txtx. A paste that
    // ran twice would give txtxtx.
    Run({K(Qt::Key_End), K(Qt::Key_V, Qt::ControlModifier)});
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "txtx");
    EXPECT_EQ(FocusIs(), Where::TitleEntry);

    // A paste changes only the field: Esc brings the tag's texts back.
    Press(K(Qt::Key_Escape));
    // The cut and the pastes changed the title field several times, yet none of it may reach the
    // lists.
    EXPECT_EQ(StoredTags(), kThreeTags);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "Alpha");
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
}

TEST_F(KeyboardTest, RightClickInAnEntryFieldShowsTheEditMenuOnlyWhenWanted)
{
    StartWith(kThreeTags, 0);
    Press(K(Qt::Key_Return));
    // The widget is kept, since both right clicks are meant for the same title field whatever has
    // the focus by then.
    QWidget* entry = FocusedWidget();
    // This text differs from the title, so finding "Alpha" at the end proves that the menu's Copy
    // did its work.
    QApplication::clipboard()->setText(QStringLiteral("before"));

    Settings.Edit_Popup = 0;
    QTest::mouseClick(entry, Qt::RightButton);
    Pump();
    // With the setting at 0 no menu at all may open, not even one that the line edit would show by
    // itself.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(FocusIs(), Where::TitleEntry);

    Settings.Edit_Popup = 1;
    QTest::mouseClick(entry, Qt::RightButton);
    Pump();
    // The click returns while the menu is still open, so the test can look at it as the active
    // popup.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* action : menu->actions())
        items << action->text();
    // The ampersands mark the access keys. The order matters as well, because the copy below is
    // picked by its index.
    EXPECT_EQ(items, (QStringList{QStringLiteral("Cu&t"), QStringLiteral("&Copy"), QStringLiteral("P&aste")}));

    // Copy from the menu reaches the main window through the entry field.
    Entry(Where::TitleEntry)->selectAll();
    // Index 1 is Copy. Triggering the action from code does not close the menu, so that is done
    // separately.
    menu->actions().at(1)->trigger();
    menu->close();
    // The command may still be waiting as a posted message, so the clipboard is read after the
    // events have run.
    Pump();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Alpha"));
}

}  // namespace
