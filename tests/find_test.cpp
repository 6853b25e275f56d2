// Find and Find Next through the Find dialog: which tag a search selects,
// "Found none", the Find Next item, and what Cancel, Escape and Enter do.
#include <gtest/gtest.h>

#include <QTest>

#include "document/tag_store.h"
#include "editing/find.h"
#include "editing/keyboard.h"
#include "platform/test_access.h"
#include "resources/find.h"
#include "settings/settings.h"
#include "tests/support/long_texts.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/fly_over.h"
#include "ui/shell_state.h"

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

// How the dialog is left.
enum class Close { FindButton, EnterKey, CancelButton, EscapeKey };

// Drives Find and Find Next as a user would: a handler queued on the seam fills in and leaves the
// Find dialog while the command runs it, and the tests then read the outcome from the lists, entry
// fields, counter and menu. StartWith comes first in each test, since it loads the tags and clears
// the record of questions asked. Find and FindNext both set the "Found none" count to zero before
// searching, so FoundNoneShown speaks of the latest search. SearchTest runs a table of single
// searches on the same helpers.
class FindTest : public ProgramTest {
protected:
    void StartWith(const Tags& tags)
    {
        StartOn(tags);
        // Drops what was asked while starting, so that asked[0] is the first question of the test
        // itself.
        seam_->asked.clear();
    }

    // Selects through the title list alone; the URL list, CurrentTag and the entry fields are
    // expected to follow, which ExpectSelected checks.
    void Select(SHORT index) { WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(index), MPFROMLONG(TRUE)); }

    static HWND Control(HWND dialog, USHORT id) { return WinWindowFromID(dialog, id); }

    // Runs Find with the dialog filled in as the user would.
    void Find(const std::string& text, bool inTitle, bool inUrl, Close close = Close::FindButton)
    {
        FlyOver.FoundNoneShown = 0;
        // The handler waits in the queue until the dialog is up, and holds copies of the arguments
        // for that time.
        seam_->dialogHandlers.push_back([=](HWND dialog) {
            WinSetWindowText(Control(dialog, DID_FIND_TEXT), text.c_str());
            WinSendMsg(Control(dialog, DID_FIND_IN_TITLE), BM_SETCHECK, MPFROMSHORT(inTitle ? 1 : 0), 0);
            WinSendMsg(Control(dialog, DID_FIND_IN_URL), BM_SETCHECK, MPFROMSHORT(inUrl ? 1 : 0), 0);
            QWidget* entry = platform::WidgetOfWindow(Control(dialog, DID_FIND_TEXT));
            switch (close) {
            case Close::FindButton:
                WinSendMsg(Control(dialog, DID_FIND_BUTTON), BM_CLICK, MPFROMLONG(TRUE), 0);
                return;
            case Close::EnterKey:
                // The release comes after the dialog has gone, in the main
                // window.
                QTest::keyPress(entry, Qt::Key_Return);
                return;
            case Close::CancelButton:
                WinSendMsg(Control(dialog, DID_FIND_CANCEL), BM_CLICK, MPFROMLONG(TRUE), 0);
                return;
            case Close::EscapeKey:
                QTest::keyClick(entry, Qt::Key_Escape);
                return;
            }
        });
        Command(cmd::Find);
        Pump();
        // A handler still queued means no dialog took it, and the checks that follow would then
        // describe a search that never happened.
        ASSERT_TRUE(seam_->dialogHandlers.empty()) << "the Find dialog did not run";
    }

    void FindNext()
    {
        FlyOver.FoundNoneShown = 0;
        Command(cmd::FindNext);
        Pump();
    }

    static bool FindNextEnabled()
    {
        // The query returns the attribute bits under the mask, so 0 means the disabled bit is
        // clear.
        return WinSendMsg(ShellState.MenuBarWindow, MM_QUERYITEMATTR, MPFROM2SHORT(cmd::FindNext, TRUE),
                          MPFROMSHORT(MIA_DISABLED)) == 0;
    }

    static bool FoundNoneShown()
    {
        // Exactly one showing counts: a message shown twice for one search gives false, just like
        // none.
        return FlyOver.FoundNoneShown == 1 && Text(FlyOver.FlyOverWindow) == "Found none";
    }

    // The selection, CurrentTag, entry fields and counter all name one tag.
    void ExpectSelected(SHORT index, const Tags& tags)
    {
        EXPECT_EQ(TitleSelection(), index);
        EXPECT_EQ(UrlSelection(), index);
        EXPECT_EQ(TagStore.CurrentTag, index);
        // The index goes straight into tags, so LIT_NONE must not be passed; a test that expects
        // no selection checks TitleSelection and CurrentTag itself.
        EXPECT_EQ(Text(ChildWindows.TitleEntry), tags[static_cast<std::size_t>(index)].first);
        EXPECT_EQ(Text(ChildWindows.UrlEntry), tags[static_cast<std::size_t>(index)].second);
        // The counter starts at one: index 2 of three tags reads "Tag 3/3".
        EXPECT_EQ(Text(ChildWindows.TagCounterField),
                  "Tag " + std::to_string(index + 1) + "/" + std::to_string(tags.size()));
    }
};

TEST_F(FindTest, FindAndFindNextGoOnAroundTheEnd)
{
    const Tags tags = {{"News", "http://n/"}, {"Mail", "http://m/"}, {"news archive", "http://a/"}};
    StartWith(tags);
    ASSERT_FALSE(FindNextEnabled());
    // The selected tag 0 matches too, yet the search begins behind it and stops at 2. Find Next
    // then passes the end and comes to 0, and once more to 2.
    Find("NEWS", true, false);
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].kind, AskedQuestion::Kind::DialogBox);
    EXPECT_EQ(seam_->asked[0].style, DLG_FIND);
    EXPECT_EQ(seam_->asked[0].owner, ShellState.FrameWindow);
    ExpectSelected(2, tags);
    EXPECT_TRUE(FindNextEnabled());
    FindNext();
    ExpectSelected(0, tags);
    FindNext();
    ExpectSelected(2, tags);
    EXPECT_FALSE(FoundNoneShown());
}

TEST_F(FindTest, AMatchFarIntoALongTextSelectsAndShowsTheTagWhole)
{
    const std::vector<LongText>& texts = LongTexts();
    // Tags 0 and 1 share one long URL, and the text searched for is added at the very end of the
    // second, so a search that cut long texts short would miss it.
    const Tags tags = {{texts[1].bytes, texts[0].bytes},
                       {texts[2].bytes, texts[0].bytes + "&ref=footer"},
                       {"Short", "http://s/"}};
    StartWith(tags);
    Select(0);
    Find("ref=footer", false, true);
    ExpectSelected(1, tags);
    Select(2);
    // From the last tag the search goes round to the first, whose long title must be matched by
    // its UTF-8 bytes.
    Find("\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB", true, false);  // "タイトル"
    ExpectSelected(0, tags);
}

// One search each: from a start tag, the text and the two check boxes, which
// tag is selected (or none found, the start tag staying selected).
struct SearchCase {
    const char* name;
    SHORT start;
    const char* text;
    bool inTitle;
    bool inUrl;
    SHORT expected;
};

// "xyz" stands in the title of tag 4 and in the URL of tag 6, and "Mail" and "post" belong to the
// same tag 3, one in each field. That way the tag selected tells which field was searched.
const Tags kEightTags = {{"Home", "http://home/"}, {"Start", "http://start/"}, {"Docs", "http://docs/"},
                         {"Mail", "http://post/"}, {"My XYZ page", "http://four/"}, {"Five", "http://five/"},
                         {"Six", "http://xyz.example/"}, {"Seven", "http://seven/"}};

// Each row of the table below runs as a test of its own, with a freshly started fixture.
class SearchTest : public FindTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchTest, SelectsTheHitTheCheckBoxesChoose)
{
    const SearchCase& c = GetParam();
    StartWith(kEightTags);
    Select(c.start);
    Find(c.text, c.inTitle, c.inUrl);
    const bool none = c.expected == LIT_NONE;
    // A search that finds nothing must leave the start tag selected and all fields showing it.
    ExpectSelected(none ? c.start : c.expected, kEightTags);
    EXPECT_EQ(FoundNoneShown(), none);
    // Find Next depends on there being a text, not on a hit, so it is enabled after a miss as
    // well.
    EXPECT_TRUE(FindNextEnabled());

    // Find Next with the same choices from where Find left the selection
    // agrees with a fresh Find from there.
    const SHORT after = TagStore.CurrentTag;
    // Find Next moves the selection, so the start is put back before the fresh Find; otherwise the
    // two would search from different tags.
    FindNext();
    const SHORT next = TagStore.CurrentTag;
    Select(after);
    Find(c.text, c.inTitle, c.inUrl);
    EXPECT_EQ(TagStore.CurrentTag, next);
}

// With both boxes on, the smaller index wins, not the nearer hit: from tag 5 the URL hit at 6
// comes next, but the title hit at 4, reached by going round, is selected. With no box on, both
// fields are searched. The start tag is looked at last, so "page" from tag 4 finds tag 4 again and
// is no miss.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTest,
    ::testing::Values(SearchCase{"BothBoxesTakeTheSmallerHit", 1, "XyZ", true, true, 4},
                      SearchCase{"NeitherBoxIsLikeBoth", 1, "xyz", false, false, 4},
                      SearchCase{"TitleOnly", 1, "xyz", true, false, 4},
                      SearchCase{"UrlOnly", 1, "xyz", false, true, 6},
                      SearchCase{"TextOnlyInUrlsWithBothBoxes", 1, "example", true, true, 6},
                      SearchCase{"TextOnlyInTitlesWithBothBoxes", 1, "MAIL", true, true, 3},
                      SearchCase{"TextOnlyInTitlesWithUrlOnly", 1, "mail", false, true, LIT_NONE},
                      SearchCase{"TextOnlyInUrlsWithTitleOnly", 1, "post", true, false, LIT_NONE},
                      SearchCase{"NoTagHoldsTheText", 2, "nowhere", true, true, LIT_NONE},
                      SearchCase{"WrappedHitBeforeTheStartIsTheSmaller", 5, "xyz", true, true, 4},
                      SearchCase{"OnlyMatchIsTheSelectedTag", 4, "page", true, false, 4},
                      SearchCase{"SearchGoesOnPastTheEnd", 7, "home", true, false, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FindTest, EmptyTextSearchesNothingAndDisablesFindNext)
{
    StartWith(kEightTags);
    Find("xyz", true, false);
    ASSERT_EQ(TagStore.CurrentTag, 4);
    ASSERT_TRUE(FindNextEnabled());
    // Moves off the earlier hit: a search that still used "xyz" would jump back to 4 and be
    // noticed.
    Select(1);

    Find("", true, true);
    ExpectSelected(1, kEightTags);
    EXPECT_FALSE(FindNextEnabled());
    EXPECT_FALSE(FoundNoneShown());

    // Find Next with no text does nothing but disable its item, also when
    // something enabled it.
    WinSendMsg(ShellState.MenuBarWindow, MM_SETITEMATTR, MPFROM2SHORT(cmd::FindNext, TRUE),
               MPFROM2SHORT(MIA_DISABLED, 0));
    ASSERT_TRUE(FindNextEnabled());
    // The text is still empty from the last Find, so running the command must switch its own item
    // off again.
    FindNext();
    ExpectSelected(1, kEightTags);
    EXPECT_FALSE(FindNextEnabled());
    EXPECT_FALSE(FoundNoneShown());
}

TEST_F(FindTest, CancelAndEscapeKeepTheTextTheBoxesAndTheSelection)
{
    StartWith(kEightTags);
    Find("xyz", false, true);
    ASSERT_EQ(TagStore.CurrentTag, 6);
    for (const Close close : {Close::CancelButton, Close::EscapeKey}) {
        Select(1);
        // Typed but not accepted: "mail" in titles would select tag 3. The Find Next below reaches
        // 6 instead, which shows that the kept text and boxes are the ones in use.
        Find("mail", true, false, close);
        ExpectSelected(1, kEightTags);
        EXPECT_EQ(FindState.FindText, "xyz");
        EXPECT_EQ(FindState.FindInTitle, 0);
        EXPECT_EQ(FindState.FindInUrl, 1);
        EXPECT_TRUE(FindNextEnabled());
        FindNext();
        EXPECT_EQ(TagStore.CurrentTag, 6);
    }
}

TEST_F(FindTest, DialogOpensWithTheLastChoicesAndTheTextSelected)
{
    StartWith(kEightTags);
    // Longer than the dialog keeps: of 70 characters, 59 remain.
    const std::string longText(70, 'q');
    Find(longText, false, true);
    EXPECT_EQ(FindState.FindText, std::string(59, 'q'));

    std::string shown;
    SHORT selectionEnd = 0;
    // Neither 0 nor 1, so a value the handler did not fill in cannot pass for a check state.
    USHORT inTitle = 9;
    USHORT inUrl = 9;
    seam_->dialogHandlers.push_back([&](HWND dialog) {
        const HWND entry = WinWindowFromID(dialog, DID_FIND_TEXT);
        shown = Text(entry);
        // One result carries both ends of the selection: 0 in the low half and 59 in the high half
        // mean that the whole text is selected and typing replaces it.
        const MRESULT selection = WinSendMsg(entry, EM_QUERYSEL, 0, 0);
        EXPECT_EQ(SHORT1FROMMR(selection), 0);
        selectionEnd = SHORT2FROMMP(selection);
        inTitle = static_cast<USHORT>(WinSendMsg(WinWindowFromID(dialog, DID_FIND_IN_TITLE), BM_QUERYCHECK, 0, 0));
        inUrl = static_cast<USHORT>(WinSendMsg(WinWindowFromID(dialog, DID_FIND_IN_URL), BM_QUERYCHECK, 0, 0));
        // The dialog does not set the focus: the entry field, the first tab
        // stop, has it.
        QWidget* entryWidget = platform::WidgetOfWindow(entry);
        // Asks the dialog's own window which child has its focus, so the answer does not depend on
        // that window being the active one.
        EXPECT_EQ(entryWidget->window()->focusWidget(), entryWidget);
        WinDismissDlg(dialog, DID_FIND_CANCEL);
    });
    Command(cmd::Find);
    EXPECT_EQ(shown, std::string(59, 'q'));
    EXPECT_EQ(selectionEnd, 59);
    EXPECT_EQ(inTitle, 0);
    EXPECT_EQ(inUrl, 1);
}

TEST_F(FindTest, EnterInTheDialogFindsAndItsReleaseDoesNotStartEditing)
{
    StartWith(kEightTags);
    // The focus must be in the list before the dialog opens, as the list is where the release of
    // Enter arrives once the dialog has gone.
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    Find("example", true, true, Close::EnterKey);
    ExpectSelected(6, kEightTags);
    EXPECT_EQ(FindState.FindText, "example");

    // The second half of the key press that closed the dialog. Taken for a new Enter, it would
    // move the focus into the title entry.
    QTest::keyRelease(platform::WidgetOfWindow(TagStore.TitleList), Qt::Key_Return);
    Pump();
    EXPECT_EQ(Keyboard.TitleEntryFocused, 0);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), TagStore.TitleList);
    // The latch holds for one key only: the next Enter starts editing.
    Key(VK_NEWLINE);
    EXPECT_EQ(Keyboard.TitleEntryFocused, 1);
}

// Tab and Backtab go from the text through the two check boxes to the
// buttons and round; Space on a check box switches it.
TEST_F(FindTest, TabReachesTheCheckBoxes)
{
    StartWith(kEightTags);
    const std::vector<USHORT> order = {DID_FIND_TEXT, DID_FIND_IN_TITLE, DID_FIND_IN_URL, DID_FIND_BUTTON,
                                       DID_FIND_CANCEL};
    // Gives the id of the control that has the focus, or 0 when it is none of the five, which then
    // shows up as a mismatch in the recorded order.
    const auto focused = [&order](HWND dialog) -> USHORT {
        const QWidget* focus = platform::WidgetOfWindow(dialog)->focusWidget();
        for (USHORT id : order)
            if (platform::WidgetOfWindow(Control(dialog, id)) == focus)
                return id;
        return 0;
    };
    std::vector<USHORT> forward;
    std::vector<USHORT> backward;
    USHORT inUrl = 9;
    seam_->dialogHandlers.push_back([&](HWND dialog) {
        QWidget* widget = platform::WidgetOfWindow(dialog);
        forward.push_back(focused(dialog));
        // Five steps from the text lead back to the text, so with the starting position six ids
        // are recorded: the order followed by its first element.
        for (std::size_t i = 0; i < order.size(); ++i) {
            QTest::keyClick(widget->focusWidget(), Qt::Key_Tab);
            forward.push_back(focused(dialog));
        }
        // Starts on the text again, so the five steps back give Cancel, Find, URL, title and text:
        // the order reversed.
        for (std::size_t i = 0; i < order.size(); ++i) {
            QTest::keyClick(widget->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward.push_back(focused(dialog));
        }
        // Three more steps back from the text pass Cancel and the Find button and stop at the URL
        // box.
        QTest::keyClick(widget->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(widget->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(widget->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        // Space would act on whichever control has the focus, so it is sent only when that is the
        // URL box.
        if (focused(dialog) == DID_FIND_IN_URL)
            QTest::keyClick(widget->focusWidget(), Qt::Key_Space);
        inUrl = static_cast<USHORT>(WinSendMsg(Control(dialog, DID_FIND_IN_URL), BM_QUERYCHECK, 0, 0));
        WinDismissDlg(dialog, DID_FIND_CANCEL);
    });
    Command(cmd::Find);
    std::vector<USHORT> expectedForward = order;
    expectedForward.push_back(order.front());
    EXPECT_EQ(forward, expectedForward);
    EXPECT_EQ(backward, std::vector<USHORT>(order.rbegin(), order.rend()));
    EXPECT_EQ(inUrl, 1) << "Space did not switch the URL box on";
}

// A text is found as it is shown: a title in code page 850 bytes and one in
// UTF-8 both hold the typed letter.
TEST_F(FindTest, TextIsFoundAsItIsShown)
{
    // In code page 850 the byte 81 is "ü", which UTF-8 writes as C3 BC. The literal is split
    // before the "e" because a hex escape takes in every hex digit that follows.
    const Tags tags = {{"Start", "http://s/"}, {"Gr\x81\xe1" "e", "http://cp850/"}, {"Mail", "http://m/"},
                       {"M\xc3\xbcller", "http://utf8/"}};
    StartWith(tags);
    // The text typed is UTF-8, so tag 1 matches only if its title is converted before comparing;
    // Find Next then reaches the title that has the same bytes.
    Find("\xc3\xbc", true, false);
    ExpectSelected(1, tags);
    FindNext();
    ExpectSelected(3, tags);
}

TEST_F(FindTest, SearchWithoutASelectedTagStartsWithTheFirst)
{
    const Tags tags = {{"alpha", "http://1/"}, {"beta", "http://2/"}, {"gamma", "http://3/"}};
    StartWith(tags);
    // Lets the delete go through without a question that the test would have to answer.
    Settings.Confirm_Delete = 0;
    // Deleting the last tag leaves none selected, which is the state this test needs.
    Select(2);
    Command(cmd::DeleteTag);
    ASSERT_EQ(TitleSelection(), LIT_NONE);

    Find("nowhere", true, true);
    EXPECT_TRUE(FoundNoneShown());
    EXPECT_EQ(TagStore.CurrentTag, LIT_NONE);
    EXPECT_EQ(TitleSelection(), LIT_NONE);

    // Both remaining titles hold an "a". Tag 0 must be the hit: a search that took the first tag
    // as its start and began behind it would select 1.
    Find("a", true, false);
    const Tags left = {tags[0], tags[1]};
    ExpectSelected(0, left);
}

}  // namespace
