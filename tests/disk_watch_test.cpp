// A file that stays in step with the disk: the whole program watching its
// real file while the test changes it as another program would, and the
// Reload command. The tests wait for the window to hear of a change, never
// for a time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

#include <cstdio>
#include <string>
#include <vector>

#include "document/change_tracking.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "settings/settings.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;
using Titles_ = std::vector<std::string>;

const Tags kThreeTags = {{"Alpha", "http://a/"}, {"Beta", "http://b/"}, {"Gamma", "http://g/"}};
constexpr const char* kChangedOutside = "   The File was changed by another program !\n   Overwrite it ?";

// Counts the WM_FILECHANGED the client has handled.
int g_fileChanges = 0;
PFNWP g_clientProc = nullptr;

MRESULT CountingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    const MRESULT result = g_clientProc(hwnd, msg, mp1, mp2);
    if (msg == WM_FILECHANGED)
        ++g_fileChanges;
    return result;
}

class DiskWatchTest : public ProgramTest {
protected:
    void StartOn(const Tags& tags)
    {
        ini_ = WriteFile("explore.ini", QuicklistBytes(tags));
        seam_->asked.clear();
        Start();
        g_fileChanges = 0;
        g_clientProc = WinSubclassWindow(ShellState.ClientWindow, CountingProc);
    }

    void Select(SHORT index) { WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(index), MPFROMLONG(TRUE)); }

    // Another program saves the file as a safe save does, by a rename, or
    // writes it in place.
    void WriteAsAnotherProgram(const std::string& bytes, bool inPlace = false)
    {
        if (inPlace) {
            WriteFile("explore.ini", bytes);
            return;
        }
        const std::string temporary = WriteFile("explore.ini.new", bytes);
        ASSERT_EQ(std::rename(temporary.c_str(), ini_.c_str()), 0);
    }

    // Delivers events until the window has handled the news of a change of
    // its file, or a generous deadline says it never will.
    static bool WaitForFileChange()
    {
        const int before = g_fileChanges;
        QDeadlineTimer deadline(30000);
        while (g_fileChanges == before && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return g_fileChanges > before;
    }

    std::string MessageLine() const { return Text(ChildWindows.MessageLine); }

    std::string ini_;
};

// The selected index stays where the new file still has it; else the last
// tag is selected, or none in a list with no tags.
TEST_F(DiskWatchTest, AnOutsideChangeIsReloadedKeepingTheSelectedIndex)
{
    const struct {
        const char* name;
        bool inPlace;
        Tags written;
        SHORT before;
        SHORT selected;
        const char* entry;
        const char* counter;
    } cases[] = {
        {"the index is still there", false,
         {{"One", "http://1/"}, {"Two", "http://2/"}, {"Three", "http://3/"}, {"Four", "http://4/"}}, 1, 1, "Two",
         "Tag 2/4"},
        {"written in place", true, {{"One", "http://1/"}, {"Two", "http://2/"}}, 1, 1, "Two", "Tag 2/2"},
        {"the list became shorter", false, {{"Only", "http://o/"}, {"Last", "http://l/"}}, 2, 1, "Last", "Tag 2/2"},
        {"no tags left", false, {}, 1, LIT_NONE, "", "Tag 0/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOn(kThreeTags);
        Select(c.before);
        WriteAsAnotherProgram(QuicklistBytes(c.written), c.inPlace);
        ASSERT_TRUE(WaitForFileChange());
        Titles_ expected;
        for (const auto& tag : c.written)
            expected.push_back(tag.first);
        EXPECT_EQ(Titles(), expected);
        EXPECT_EQ(TitleSelection(), c.selected);
        EXPECT_EQ(UrlSelection(), c.selected);
        EXPECT_EQ(TagStore.CurrentTag, c.selected);
        EXPECT_EQ(Text(ChildWindows.TitleEntry), c.entry);
        EXPECT_EQ(Text(ChildWindows.TagCounterField), c.counter);
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
        EXPECT_EQ(MessageLine(), "File reloaded: changed on disk - " + ini_);
        EXPECT_TRUE(seam_->asked.empty());
        Stop();
        ResetProgramState();
    }
}

// A changed tag, or typing not yet stored, is the user's own: the file is
// not reloaded over it, and Save asks before it overwrites the other
// program's version.
TEST_F(DiskWatchTest, WorkOfTheWindowsOwnIsKeptAndSaveAsksAboutTheOtherVersion)
{
    for (const bool typing : {false, true}) {
        SCOPED_TRACE(typing ? "typing not yet stored" : "a moved tag");
        StartOn(kThreeTags);
        Select(2);
        if (typing) {
            WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
            WinSetWindowText(ChildWindows.TitleEntry, "Typed");
            ASSERT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
        } else {
            Command(cmd::Promote);
            ASSERT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
        }
        const Titles_ before = Titles();
        const std::string other = QuicklistBytes({{"Written by the browser", "http://browser/"}});
        WriteAsAnotherProgram(other);
        ASSERT_TRUE(WaitForFileChange());
        EXPECT_EQ(Titles(), before);
        EXPECT_EQ(MessageLine(), "File changed on disk - " + ini_);
        if (typing)
            EXPECT_EQ(Text(ChildWindows.TitleEntry), "Typed");
        else
            EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");

        Settings.Confirm_Save = 0;
        Settings.Create_Backup = 0;
        seam_->messageBoxAnswers = {MBID_NO};
        Command(cmd::Save);
        ASSERT_EQ(seam_->asked.size(), 1u);
        EXPECT_EQ(seam_->asked[0].text, kChangedOutside);
        EXPECT_EQ(ReadFile(ini_), other);
        Stop();
        ResetProgramState();
    }
}

// The program's own save replaces the file too; it is no outside change.
// A change by another program after it is.
TEST_F(DiskWatchTest, TheProgramsOwnSaveIsNoOutsideChange)
{
    StartOn(kThreeTags);
    Settings.Confirm_Save = 0;
    Settings.Create_Backup = 0;
    Select(2);
    Command(cmd::Promote);
    Command(cmd::Save);
    ASSERT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
    const Titles_ saved = Titles();
    ASSERT_TRUE(WaitForFileChange());
    EXPECT_EQ(Titles(), saved);
    EXPECT_EQ(MessageLine(), DocumentFile.FileCaption);
    EXPECT_TRUE(seam_->asked.empty());

    WriteAsAnotherProgram(QuicklistBytes({{"Browser", "http://browser/"}}));
    ASSERT_TRUE(WaitForFileChange());
    EXPECT_EQ(Titles(), Titles_{"Browser"});
    EXPECT_EQ(MessageLine(), "File reloaded: changed on disk - " + ini_);
}

TEST_F(DiskWatchTest, ADeletedFileIsReportedAndTheTagsStay)
{
    StartOn(kThreeTags);
    Select(1);
    ASSERT_EQ(std::remove(ini_.c_str()), 0);
    ASSERT_TRUE(WaitForFileChange());
    EXPECT_EQ(Titles(), (Titles_{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(TitleSelection(), 1);
    EXPECT_EQ(MessageLine(), "File deleted on disk - " + ini_);

    // Reload has nothing to load either, and takes nothing away.
    WinSetWindowText(ChildWindows.MessageLine, "something else");
    Command(cmd::Reload);
    EXPECT_TRUE(seam_->asked.empty());
    EXPECT_EQ(Titles(), (Titles_{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(MessageLine(), "File deleted on disk - " + ini_);

    // Save writes the tags anew.
    Settings.Confirm_Save = 0;
    Settings.Create_Backup = 0;
    Command(cmd::Save);
    EXPECT_EQ(ReadFile(ini_), QuicklistBytes(kThreeTags));
}

// Reload loads the file as it is on the disk now, after the question about
// the changes it would drop, as the setting says.
TEST_F(DiskWatchTest, ReloadAsksAboutChangesAndKeepsTheSelectedIndex)
{
    const struct {
        const char* name;
        bool changed;
        LONG confirmDiscard;
        ULONG answer;
        bool asked;
        bool reloaded;
    } cases[] = {
        {"no changes", false, 1, MBID_NO, false, true},
        {"changes kept", true, 1, MBID_NO, true, false},
        {"changes dropped", true, 1, MBID_YES, true, true},
        {"changes dropped unasked", true, 0, MBID_NO, false, true},
    };
    const Tags written = {{"One", "http://1/"}, {"Two", "http://2/"}, {"Three", "http://3/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOn(kThreeTags);
        Settings.Confirm_Discard = c.confirmDiscard;
        Select(2);
        if (c.changed)
            Command(cmd::Promote);
        const Titles_ before = Titles();
        const std::string message = MessageLine();
        // Written, and the command given, before the window hears of it.
        WriteAsAnotherProgram(QuicklistBytes(written), true);
        seam_->messageBoxAnswers = {c.answer};
        Command(cmd::Reload);
        ASSERT_EQ(seam_->asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(seam_->asked[0].text, "   Discard Changes? ");
            EXPECT_EQ(seam_->asked[0].style, MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE | MB_DEFBUTTON2);
        }
        if (c.reloaded) {
            EXPECT_EQ(Titles(), (Titles_{"One", "Two", "Three"}));
            EXPECT_EQ(TitleSelection(), c.changed ? 1 : 2);
            EXPECT_EQ(Text(ChildWindows.TitleEntry), c.changed ? "Two" : "Three");
            EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
            EXPECT_EQ(MessageLine(), "File reloaded - " + ini_);
        } else {
            EXPECT_EQ(Titles(), before);
            EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
            EXPECT_EQ(MessageLine(), message);
        }
        Stop();
        ResetProgramState();
    }
}

// A document without a file (the file at start-up was refused) has nothing
// to reload: no question, nothing changes.
TEST_F(DiskWatchTest, ReloadWithoutAFileDoesNothing)
{
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("explore.ini"))));
    Start();
    ASSERT_TRUE(DocumentFile.IniPath.empty());
    Command(cmd::AddTag);
    ASSERT_EQ(ChangeTracker.ChangeState, kChanged);
    seam_->asked.clear();
    seam_->messageBoxAnswers = {MBID_YES};
    Command(cmd::Reload);
    EXPECT_TRUE(seam_->asked.empty());
    EXPECT_EQ(TagStore.TagCount, 1);
    EXPECT_EQ(ChangeTracker.ChangeState, kChanged);
}

}  // namespace
