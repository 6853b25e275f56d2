// A file that stays in step with the disk: the whole program watching its
// real file while the test changes it as another program would, and the
// Reload command. The tests wait for the window to hear of a change, never
// for a time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/timer_duties.h"
#include "document/change_tracking.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "settings/settings.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"
#include "ui/status_fields.h"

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

    // A whole round of the hint timer, twelve ticks: the message line shows
    // the mark whenever it shows no hint, never the bare file caption.
    void ExpectMarkThroughAHintRound(const std::string& mark)
    {
        int marked = 0;
        for (int tick = 1; tick <= 12; ++tick) {
            Tick(kHintTimer);
            const std::string text = MessageLine();
            if (text == mark)
                ++marked;
            else
                EXPECT_TRUE(text == kRightButtonHint || text == kDragHint) << "tick " << tick << ": " << text;
        }
        EXPECT_EQ(marked, 10);
    }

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

// A deleted file is marked for as long as it is gone: Reload has nothing to
// load, and the tags stay. The mark ends when Save writes the file anew, or
// when another program puts back the bytes that were loaded.
TEST_F(DiskWatchTest, ADeletedFileIsMarkedUntilItIsThereAgain)
{
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "written by Save" : "put back by another program");
        StartOn(kThreeTags);
        Select(1);
        ASSERT_EQ(std::remove(ini_.c_str()), 0);
        ASSERT_TRUE(WaitForFileChange());
        const std::string mark = "File deleted on disk - " + ini_;
        EXPECT_EQ(Titles(), (Titles_{"Alpha", "Beta", "Gamma"}));
        EXPECT_EQ(TitleSelection(), 1);
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
        EXPECT_EQ(MessageLine(), mark);
        ExpectMarkThroughAHintRound(mark);

        WinSetWindowText(ChildWindows.MessageLine, "something else");
        Command(cmd::Reload);
        EXPECT_TRUE(seam_->asked.empty());
        EXPECT_EQ(Titles(), (Titles_{"Alpha", "Beta", "Gamma"}));
        EXPECT_EQ(MessageLine(), mark);

        if (saved) {
            Settings.Confirm_Save = 0;
            Settings.Create_Backup = 0;
            Command(cmd::Save);
            EXPECT_TRUE(seam_->asked.empty());
            EXPECT_EQ(ReadFile(ini_), QuicklistBytes(kThreeTags));
        } else {
            WriteAsAnotherProgram(QuicklistBytes(kThreeTags));
            ASSERT_TRUE(WaitForFileChange());
        }
        EXPECT_EQ(MessageLine(), DocumentFile.FileCaption);
        Tick(kHintTimer);
        Tick(kHintTimer);
        EXPECT_EQ(MessageLine(), DocumentFile.FileCaption);
        Stop();
        ResetProgramState();
    }
}

// A file that another program made into something the window cannot load
// is refused and marked; the tags stay, and they are no change of the
// user's. Save asks before it overwrites the other program's file. The mark
// ends when the file holds the loaded bytes again.
TEST_F(DiskWatchTest, AFileThatCanNotBeLoadedIsMarkedUntilItHoldsTheTagsAgain)
{
    const std::string nulBytes = QuicklistBytes({{std::string("Nul\0here", 8), "http://n/"}});
    const std::string longLine = QuicklistBytes({{std::string(40000, 'x'), "http://x/"}});
    const std::string pipeText =
        "   " + Path("explore.ini") + "\n   is not a File but a Pipe, a Device or a Socket !\n   Tivora only edits Files.";
    const struct {
        const char* name;
        // What the other program writes; none for a pipe put in the file's
        // place.
        const std::string* written;
        std::string told;
    } cases[] = {
        {"NUL bytes", &nulBytes, "   The File contains NUL-Bytes !\n   Tivora can not edit it without damage."},
        {"a line of 40,000 bytes", &longLine,
         "   The File holds a Text longer than 32767 Characters !\n   Tivora can not edit it without cutting it."},
        {"a pipe in its place", nullptr, pipeText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOn(kThreeTags);
        Select(1);
        if (c.written != nullptr) {
            WriteAsAnotherProgram(*c.written);
        } else {
            const std::string pipe = Path("explore.pipe");
            ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
            ASSERT_EQ(std::rename(pipe.c_str(), ini_.c_str()), 0);
        }
        ASSERT_TRUE(WaitForFileChange());
        ASSERT_EQ(seam_->asked.size(), 1u);
        EXPECT_EQ(seam_->asked[0].text, c.told);
        const std::string mark = "File on disk can not be loaded - " + ini_;
        EXPECT_EQ(Titles(), (Titles_{"Alpha", "Beta", "Gamma"}));
        EXPECT_EQ(TitleSelection(), 1);
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
        EXPECT_EQ(MessageLine(), mark);
        ExpectMarkThroughAHintRound(mark);

        Settings.Confirm_Save = 0;
        Settings.Create_Backup = 0;
        seam_->asked.clear();
        seam_->messageBoxAnswers = {MBID_NO};
        Command(cmd::Save);
        ASSERT_EQ(seam_->asked.size(), 1u);
        EXPECT_EQ(seam_->asked[0].text, kChangedOutside);
        if (c.written != nullptr)
            EXPECT_EQ(ReadFile(ini_), *c.written);
        else
            EXPECT_TRUE(std::filesystem::is_fifo(ini_));
        EXPECT_EQ(MessageLine(), mark);

        WriteAsAnotherProgram(QuicklistBytes(kThreeTags));
        ASSERT_TRUE(WaitForFileChange());
        EXPECT_EQ(seam_->asked.size(), 1u);
        EXPECT_EQ(Titles(), (Titles_{"Alpha", "Beta", "Gamma"}));
        EXPECT_EQ(MessageLine(), DocumentFile.FileCaption);
        Stop();
        ResetProgramState();
    }
}

// Typing not yet stored holds a reload back, and the window says why. When
// the typing is thrown away, or stored without changing the tag, the window
// has nothing of its own and loads the file at once. Typing stored as a
// change is the user's: the file is not loaded, and the mark stays until
// Save overwrites the file after its question.
TEST_F(DiskWatchTest, AReloadHeldBackByTypingHappensWhenTheTypingIsDropped)
{
    const struct {
        const char* name;
        const char* lastTyped;
        USHORT key;
        bool reloaded;
    } cases[] = {
        {"Esc throws the typing away", "Typed", VK_ESC, true},
        {"Enter stores the tag's own texts", "Gamma", VK_NEWLINE, true},
        {"Enter stores a change", "Typed", VK_NEWLINE, false},
    };
    const std::string other = QuicklistBytes({{"Written by the browser", "http://browser/"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOn(kThreeTags);
        Select(2);
        WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
        WinSetWindowText(ChildWindows.TitleEntry, "Typed");
        WinSetWindowText(ChildWindows.TitleEntry, c.lastTyped);
        WriteAsAnotherProgram(other);
        ASSERT_TRUE(WaitForFileChange());
        const std::string mark = "File changed on disk - " + ini_;
        ASSERT_EQ(Titles(), (Titles_{"Alpha", "Beta", "Gamma"}));
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
        EXPECT_EQ(MessageLine(), mark);

        PressAndRelease(c.key);
        Pump();
        if (c.reloaded) {
            EXPECT_EQ(Titles(), Titles_{"Written by the browser"});
            EXPECT_EQ(Text(ChildWindows.TitleEntry), "Written by the browser");
            EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
            EXPECT_EQ(MessageLine(), "File reloaded: changed on disk - " + ini_);
            Tick(kHintTimer);
            Tick(kHintTimer);
            EXPECT_EQ(MessageLine(), DocumentFile.FileCaption);
        } else {
            EXPECT_EQ(Titles(), (Titles_{"Alpha", "Beta", "Typed"}));
            EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
            ExpectMarkThroughAHintRound(mark);

            Settings.Confirm_Save = 0;
            Settings.Create_Backup = 0;
            seam_->messageBoxAnswers = {MBID_YES};
            Command(cmd::Save);
            ASSERT_EQ(seam_->asked.size(), 1u);
            EXPECT_EQ(seam_->asked[0].text, kChangedOutside);
            EXPECT_EQ(ReadFile(ini_),
                      QuicklistBytes({{"Alpha", "http://a/"}, {"Beta", "http://b/"}, {"Typed", "http://g/"}}));
            EXPECT_EQ(MessageLine(), DocumentFile.FileCaption);
        }
        Stop();
        ResetProgramState();
    }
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
