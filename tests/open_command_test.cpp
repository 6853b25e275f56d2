// Open: the file dialog, what a confirmed or cancelled dialog leaves, and the
// question about unsaved changes.
#include <gtest/gtest.h>

#include "document/change_tracking.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "settings/settings.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"

namespace {

// The tests run the Open command against files written for them, with the dialogs replaced by
// answers prepared in seam_. Each question the program puts is recorded in seam_->asked in the
// order it came, so the size and the indexes of that list show which dialogs appeared and which
// came first. Answers must be in place before the command is issued, since it runs to its end
// within the call. The expectations then read the lists, the entry fields, the counter, the
// message line and the change indicator.
class OpenCommandTest : public ProgramTest {
protected:
    void StartOnThreeTags()
    {
        WriteFile("explore.ini",
                  QuicklistBytes({{"Alpha", "http://a/"}, {"Beta", "http://b/"}, {"Gamma", "http://g/"}}));
        Start();
    }
    void Select(SHORT index) { WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(index), MPFROMLONG(TRUE)); }
};

TEST_F(OpenCommandTest, CancelKeepsTheTagsAndSelectsTheFirst)
{
    StartOnThreeTags();
    Select(2);
    // The third tag is selected and the message line overwritten, so the checks below can tell
    // that a cancelled dialog still goes back to the first tag and writes the file line again.
    WinSetWindowText(ChildWindows.MessageLine, "something else");
    seam_->fileAnswers.push_back({false, ""});
    Command(cmd::Open);
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].kind, AskedQuestion::Kind::FileDialog);
    EXPECT_EQ(seam_->asked[0].text, "Open");
    EXPECT_EQ(seam_->asked[0].caption, "Open");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(TitleSelection(), 0);
    EXPECT_EQ(UrlSelection(), 0);
    EXPECT_EQ(Text(ChildWindows.TagCounterField), "Tag 1/3");
    EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + Path("explore.ini"));
}

TEST_F(OpenCommandTest, AnotherFileReplacesTheTags)
{
    StartOnThreeTags();
    const std::string other = WriteFile("other.ini", QuicklistBytes({{"Delta", "http://d/"}, {"Eps", "http://e/"}}));
    seam_->fileAnswers.push_back({true, other});
    Command(cmd::Open);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Delta", "Eps"}));
    EXPECT_EQ(Urls(), (std::vector<std::string>{"http://d/", "http://e/"}));
    EXPECT_EQ(TitleSelection(), 0);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "Delta");
    EXPECT_EQ(Text(ChildWindows.TagCounterField), "Tag 1/2");
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
    EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + other);
    EXPECT_EQ(DocumentFile.FileCaption, "File - " + other);
    // Besides what is shown in the window, the path kept for the document must follow to the new
    // file, or it would still name the old one.
    EXPECT_EQ(DocumentFile.IniPath, other);
}

TEST_F(OpenCommandTest, AFileThatIsNotThereLeavesAnEmptyStore)
{
    StartOnThreeTags();
    seam_->fileAnswers.push_back({true, Path("missing.ini")});
    Command(cmd::Open);
    // The first entry is the file dialog and the second the error box. The three old tags do not
    // survive the failed open: the store ends up empty.
    ASSERT_EQ(seam_->asked.size(), 2u);
    EXPECT_EQ(seam_->asked[1].text, "   File not found !");
    EXPECT_EQ(seam_->asked[1].caption, "An Error occured:");
    EXPECT_TRUE(Titles().empty());
    EXPECT_TRUE(Urls().empty());
    EXPECT_EQ(TagStore.TagCount, 0);
}

TEST_F(OpenCommandTest, UnsavedChangesAreAskedAboutFirst)
{
    StartOnThreeTags();
    Select(2);
    // Promote on index 2 swaps Gamma with Beta, which gives the store a change for Open to ask
    // about.
    Command(cmd::Promote);
    ASSERT_EQ(Titles(), (std::vector<std::string>{"Alpha", "Gamma", "Beta"}));
    ASSERT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
    // The selection, message line and counter are noted before the question, so that after a No
    // they can be compared with what they were.
    const SHORT selected = TitleSelection();
    const std::string message = Text(ChildWindows.MessageLine);
    const std::string counter = Text(ChildWindows.TagCounterField);

    // No: no dialog, and nothing moves, not even the selection.
    seam_->messageBoxAnswers = {MBID_NO};
    Command(cmd::Open);
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].text, "   Discard Changes? ");
    EXPECT_EQ(seam_->asked[0].caption, "Program - Notification");
    EXPECT_EQ(seam_->asked[0].style, MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE | MB_DEFBUTTON2);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha", "Gamma", "Beta"}));
    EXPECT_EQ(TitleSelection(), selected);
    EXPECT_EQ(UrlSelection(), selected);
    EXPECT_EQ(Text(ChildWindows.TagCounterField), counter);
    EXPECT_EQ(Text(ChildWindows.MessageLine), message);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");

    // Yes: the dialog follows.
    const std::string other = WriteFile("other.ini", QuicklistBytes({{"Delta", "http://d/"}}));
    // The record is emptied so that its indexes count from this second Open. The store is still
    // changed, because the No above left it so, and the question therefore comes again at index 0,
    // with the file dialog at 1.
    seam_->asked.clear();
    seam_->messageBoxAnswers = {MBID_YES};
    seam_->fileAnswers.push_back({true, other});
    Command(cmd::Open);
    ASSERT_EQ(seam_->asked.size(), 2u);
    EXPECT_EQ(seam_->asked[1].kind, AskedQuestion::Kind::FileDialog);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Delta"}));
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
}

// Typing in an entry field not yet stored belongs to the tags of the file
// being left: it is stored there first and counts as a change, and never
// reaches a tag of the next file.
TEST_F(OpenCommandTest, AnEditInProgressIsStoredBeforeTheQuestionAndStaysWithItsFile)
{
    for (const ULONG answer : {MBID_NO, MBID_YES}) {
        SCOPED_TRACE(answer == MBID_NO ? "kept" : "discarded");
        StartOnThreeTags();
        Select(1);
        WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
        WinSetWindowText(ChildWindows.TitleEntry, "Typed");
        // The typed text is only in the entry field so far. The indicator turns once Open has
        // stored it, and without that step there would be no change to ask about.
        ASSERT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
        const std::string other =
            WriteFile("other.ini", QuicklistBytes({{"Delta", "http://d/"}, {"Eps", "http://e/"}}));
        seam_->messageBoxAnswers = {answer};
        // The file answer is used only in the Yes round; after a No the single recorded question
        // shows that no dialog was reached.
        seam_->fileAnswers.push_back({true, other});
        Command(cmd::Open);
        ASSERT_GE(seam_->asked.size(), 1u);
        EXPECT_EQ(seam_->asked[0].text, "   Discard Changes? ");
        // Kept, the typed title stands at index 1 of the old tags and counts as a change.
        // Discarded, it goes with them: neither the new list nor the title field shows "Typed".
        if (answer == MBID_NO) {
            EXPECT_EQ(seam_->asked.size(), 1u);
            EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha", "Typed", "Gamma"}));
            EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
        } else {
            EXPECT_EQ(Titles(), (std::vector<std::string>{"Delta", "Eps"}));
            EXPECT_EQ(Text(ChildWindows.TitleEntry), "Delta");
            EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
        }
        // Both rounds share one test, so the program is stopped and its state reset before the
        // next start.
        Stop();
        ResetProgramState();
    }
}

TEST_F(OpenCommandTest, UnsavedChangesAreNotAskedAboutWhenTheSettingSaysSo)
{
    StartOnThreeTags();
    Settings.Confirm_Discard = 0;
    Select(1);
    Command(cmd::Promote);
    // This makes sure that there is a change to lose; otherwise the missing question would prove
    // nothing about the setting.
    ASSERT_EQ(ChangeTracker.ChangeState, kChanged);
    seam_->fileAnswers.push_back({false, ""});
    Command(cmd::Open);
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].kind, AskedQuestion::Kind::FileDialog);
}

}  // namespace
