// The main window as a whole: start-up, what it shows, closing and quitting.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/timer_duties.h"
#include "document/change_tracking.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "settings/settings.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"

namespace {

using MainWindowTest = ProgramTest;

constexpr ULONG kQuestionStyle = MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE;

// The client's messages as they arrive, counted in front of its procedure.
PFNWP g_clientProc = nullptr;
int g_clientPaints = 0;
int g_clientTicks = 0;

MRESULT CountingClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_PAINT)
        ++g_clientPaints;
    if (msg == WM_TIMER && USHORT1FROMMP(mp1) == kTickTimer)
        ++g_clientTicks;
    return g_clientProc(hwnd, msg, mp1, mp2);
}

// One pass of Qt's queue, waiting for something to arrive when it is empty;
// returns how often the client was painted meanwhile.
int PaintsInOnePass()
{
    const int before = g_clientPaints;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return g_clientPaints - before;
}

TEST_F(MainWindowTest, StartsOnTheFileInTheCurrentFolder)
{
    StartOn({{"Alpha", "http://a/"}, {"Beta", "http://b/"}});
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(Urls(), (std::vector<std::string>{"http://a/", "http://b/"}));
    EXPECT_EQ(TitleSelection(), 0);
    EXPECT_EQ(UrlSelection(), 0);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "Alpha");
    EXPECT_EQ(Text(ChildWindows.UrlEntry), "http://a/");
    EXPECT_EQ(Text(ChildWindows.TagCounterField), "Tag 1/2");
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
    EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + Path("explore.ini"));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), TagStore.TitleList);
    EXPECT_TRUE(seam_->asked.empty());
}

TEST_F(MainWindowTest, MissingFileGivesOneMessageAndAnEmptyWindow)
{
    Start();
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].text, "   File not found !");
    EXPECT_EQ(seam_->asked[0].caption, "An Error occured:");
    EXPECT_EQ(seam_->asked[0].style, MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE);
    EXPECT_EQ(seam_->asked[0].style, 0x4020u);
    EXPECT_TRUE(Titles().empty());
    EXPECT_TRUE(Urls().empty());
    // The file a Save will create, in the folder the program started in.
    EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + Path("explore.ini"));
}

TEST_F(MainWindowTest, AFileNamedOnTheCommandLineIsLoadedInsteadOfTheSearch)
{
    WriteFile("explore.ini", QuicklistBytes({{"Default", "http://d/"}}));
    WriteFile("lists/mine.ini", QuicklistBytes({{"Mine", "http://m/"}}));
    // Named relative to the current folder, shown with its full path.
    CommandLineFile = "lists/mine.ini";
    Start();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Mine"}));
    EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + Path("lists/mine.ini"));
    EXPECT_TRUE(seam_->asked.empty());
}

TEST_F(MainWindowTest, AMissingCommandLineFileIsNotReplacedByTheSearch)
{
    WriteFile("explore.ini", QuicklistBytes({{"Default", "http://d/"}}));
    CommandLineFile = Path("missing.ini");
    Start();
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].text, "   File not found !");
    EXPECT_TRUE(Titles().empty());
}

// Where explore.ini is looked for: the current folder, then the folders of
// ETC in their order. Each file written holds one tag titled with its own
// relative path, so the tag shown tells which file was taken.
struct SearchCase {
    const char* name;
    std::vector<std::string> files;
    // ETC with "@" standing for the scratch folder; nullptr leaves it unset.
    const char* etc;
    // The file that must be loaded; empty when none is to be found.
    std::string expected;
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartupSearchTest : public ProgramTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(StartupSearchTest, FindsTheRightFile)
{
    const SearchCase& c = GetParam();
    for (const std::string& file : c.files)
        WriteFile(file, QuicklistBytes({{file, "http://x/"}}));
    if (c.etc != nullptr) {
        QString etc = QString::fromUtf8(c.etc);
        etc.replace(QLatin1Char('@'), scratch_->path());
        qputenv("ETC", etc.toUtf8());
    }
    Start();
    if (c.expected.empty()) {
        ASSERT_EQ(seam_->asked.size(), 1u);
        EXPECT_EQ(seam_->asked[0].text, "   File not found !");
        EXPECT_TRUE(Titles().empty());
        EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + Path("explore.ini"));
        return;
    }
    EXPECT_TRUE(seam_->asked.empty());
    EXPECT_EQ(Titles(), (std::vector<std::string>{c.expected}));
    EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + Path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupSearchTest,
    ::testing::Values(
        SearchCase{"CurrentFolderBeforeEtc", {"explore.ini", "etc1/explore.ini"}, "@/etc1", "explore.ini"},
        SearchCase{"SecondEtcFolderWithColon", {"etc2/explore.ini"}, "@/etc1:@/etc2", "etc2/explore.ini"},
        SearchCase{"SecondEtcFolderWithSemicolon", {"etc2/explore.ini"}, "@/etc1;@/etc2", "etc2/explore.ini"},
        SearchCase{"EtcFoldersInTheirOrder", {"etc1/explore.ini", "etc2/explore.ini"}, "@/etc2;@/etc1",
                   "etc2/explore.ini"},
        SearchCase{"OtherLetterCaseInEtc", {"etc1/EXPLORE.INI"}, "@/etc1", "etc1/EXPLORE.INI"},
        SearchCase{"OtherLetterCaseInCurrentFolder", {"Explore.Ini", "etc1/explore.ini"}, "@/etc1", "Explore.Ini"},
        SearchCase{"ExactCaseWins", {"etc1/EXPLORE.INI", "etc1/explore.ini"}, "@/etc1", "etc1/explore.ini"},
        SearchCase{"EmptyEtcEntriesAreSkipped", {"etc1/explore.ini"}, ";:@/etc1;", "etc1/explore.ini"},
        SearchCase{"EtcUnsetSearchesOnlyTheCurrentFolder", {"etc1/explore.ini"}, nullptr, ""},
        SearchCase{"MissingEverywhere", {"etc1/other.ini"}, "@/etc1:@/etc2", ""}),
    [](const ::testing::TestParamInfo<SearchCase>& p) { return std::string(p.param.name); });

// The rule that decides whether the program ends, from both places that ask
// it: the Quit command and WM_CLOSE at the frame.
struct CloseCase {
    const char* name;
    LONG confirmQuit;
    LONG confirmDiscard;
    USHORT changeState;
    // The questions asked, in order; none when the program ends at once.
    std::vector<std::string> questions;
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

enum class CloseSource { QuitCommand, CloseMessage };

constexpr const char* kQuitQuestion = "   Do really want to Quit ?";
constexpr const char* kDiscardQuestion = "   Discard Changes? ";

class ConfirmCloseTest : public ProgramTest,
                         public ::testing::WithParamInterface<std::tuple<CloseCase, CloseSource>> {
protected:
    void Ask()
    {
        if (std::get<1>(GetParam()) == CloseSource::QuitCommand)
            Command(cmd::Quit);
        else
            WinSendMsg(ShellState.FrameWindow, WM_CLOSE, 0, 0);
    }
};

TEST_P(ConfirmCloseTest, AsksAsTheSettingsSay)
{
    const CloseCase& c = std::get<0>(GetParam());
    StartOn({{"Alpha", "http://a/"}, {"Beta", "http://b/"}});
    Settings.Confirm_Quit = c.confirmQuit;
    Settings.Confirm_Discard = c.confirmDiscard;
    ChangeTracker.ChangeState = c.changeState;

    // A No to any of the questions keeps the program running, the document
    // as it was, memory included.
    for (std::size_t no = 0; no < c.questions.size(); ++no) {
        SCOPED_TRACE(testing::Message() << "No to question " << no + 1);
        seam_->asked.clear();
        seam_->messageBoxAnswers.assign(no, MBID_YES);
        seam_->messageBoxAnswers.push_back(MBID_NO);
        Ask();
        EXPECT_FALSE(Pump());
        ASSERT_EQ(seam_->asked.size(), no + 1);
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha", "Beta"}));
        EXPECT_NE(DocumentFile.FileBuffer, nullptr);
        EXPECT_EQ(ChangeTracker.ChangeState, c.changeState);
    }
    seam_->asked.clear();
    seam_->messageBoxAnswers.assign(c.questions.size(), MBID_YES);
    Ask();
    EXPECT_TRUE(Pump());
    ASSERT_EQ(seam_->asked.size(), c.questions.size());
    for (std::size_t i = 0; i < c.questions.size(); ++i) {
        const AskedQuestion& asked = seam_->asked[i];
        EXPECT_EQ(asked.text, c.questions[i]);
        EXPECT_EQ(asked.caption, "Program - Notification");
        // The discard question has No as its default button.
        const bool discard = c.questions[i] == kDiscardQuestion;
        EXPECT_EQ(asked.style, discard ? kQuestionStyle | MB_DEFBUTTON2 : kQuestionStyle);
        EXPECT_EQ(asked.style, discard ? 0x4114u : 0x4014u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfirmCloseTest,
    ::testing::Combine(
        ::testing::Values(CloseCase{"QuitThenDiscardForChanges", 1, 1, kChanged, {kQuitQuestion, kDiscardQuestion}},
                          CloseCase{"QuitAloneWithoutChanges", 1, 1, kNoChanges, {kQuitQuestion}},
                          CloseCase{"QuitAloneWhenChangesAreNotToBeAsked", 1, 0, kChanged, {kQuitQuestion}},
                          CloseCase{"QuitAloneForTheMemoryErrorState", 1, 1, kMemError, {kQuitQuestion}},
                          CloseCase{"DiscardAloneForChanges", 0, 1, kChanged, {kDiscardQuestion}},
                          CloseCase{"ChangesDroppedWhenNotToAsk", 0, 0, kChanged, {}},
                          CloseCase{"NothingToDiscard", 0, 1, kNoChanges, {}},
                          CloseCase{"MemoryErrorStateIsNoChange", 0, 1, kMemError, {}}),
        ::testing::Values(CloseSource::QuitCommand, CloseSource::CloseMessage)),
    [](const ::testing::TestParamInfo<std::tuple<CloseCase, CloseSource>>& p) {
        return std::string(std::get<0>(p.param).name) +
               (std::get<1>(p.param) == CloseSource::QuitCommand ? "ByQuit" : "ByClose");
    });

TEST_F(MainWindowTest, UnsavedChangesFromAnEditAreAskedAboutOnClose)
{
    StartOn({{"Alpha", "http://a/"}, {"Beta", "http://b/"}});
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    Command(cmd::Promote);
    ASSERT_EQ(Titles(), (std::vector<std::string>{"Beta", "Alpha"}));
    ASSERT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
    // The settings as they come: both questions.
    seam_->messageBoxAnswers = {MBID_YES, MBID_NO};
    WinSendMsg(ShellState.FrameWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(Pump());
    ASSERT_EQ(seam_->asked.size(), 2u);
    EXPECT_EQ(seam_->asked[0].text, kQuitQuestion);
    EXPECT_EQ(seam_->asked[1].text, kDiscardQuestion);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Beta", "Alpha"}));
}

// What is typed in an entry field is a change when the program ends: it is
// stored in its tag first, and asked about.
TEST_F(MainWindowTest, TypingNotYetStoredIsAskedAboutOnQuit)
{
    StartOn({{"Alpha", "http://a/"}, {"Beta", "http://b/"}});
    ASSERT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
    WinSetFocus(HWND_DESKTOP, ChildWindows.UrlEntry);
    WinSetWindowText(ChildWindows.UrlEntry, "http://typed/");
    Settings.Confirm_Quit = 0;
    seam_->messageBoxAnswers = {MBID_NO};
    Command(cmd::Quit);
    EXPECT_FALSE(Pump());
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].text, kDiscardQuestion);
    EXPECT_EQ(Urls(), (std::vector<std::string>{"http://typed/", "http://b/"}));
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
}

// Every block the document holds is given back once: by the close and by the
// shutdown after it, or by the shutdown alone after Quit.
TEST_F(MainWindowTest, ShutdownReleasesEveryDocumentBlockOnce)
{
    const std::string bytes = QuicklistBytes({{"Beta", "http://b/"}, {"Alpha", "http://a/"}, {"Gamma", "http://g/"}});
    WriteFile("explore.ini", bytes);
    for (const CloseSource source : {CloseSource::CloseMessage, CloseSource::QuitCommand}) {
        SCOPED_TRACE(source == CloseSource::CloseMessage ? "WM_CLOSE" : "Quit");
        const ULONG before = DosLiveMemoryBlocks();
        Start();
        // A sort keeps a backup block besides the file's blocks and the
        // baseline.
        Command(cmd::SortAscending);
        ASSERT_EQ(Titles(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
        ASSERT_GE(DosLiveMemoryBlocks(), before + 3);
        Settings.Confirm_Quit = 0;
        Settings.Confirm_Discard = 0;

        void* probe = nullptr;
        if (source == CloseSource::CloseMessage) {
            WinSendMsg(ShellState.FrameWindow, WM_CLOSE, 0, 0);
            EXPECT_TRUE(Pump());
            EXPECT_EQ(DosLiveMemoryBlocks(), before);
            // A block of the file buffer's size likely takes its address: a
            // second release of the stale pointer would take the probe.
            ASSERT_EQ(DosAllocMem(&probe, static_cast<ULONG>(bytes.size() + 10), PAG_COMMIT | PAG_READ | PAG_WRITE),
                      NO_ERROR);
        } else {
            Command(cmd::Quit);
            EXPECT_TRUE(Pump());
        }
        Stop();
        if (probe != nullptr) {
            EXPECT_EQ(DosFreeMem(probe), NO_ERROR);
        }
        EXPECT_EQ(DosLiveMemoryBlocks(), before);
        ResetProgramState();
    }
}

// A window left alone paints once and then rests: neither painting itself,
// nor the 50 ms tick, nor a hint tick that keeps the file caption starts
// another paint.
TEST_F(MainWindowTest, AWindowLeftAloneStopsPainting)
{
    StartOn({{"Alpha", "http://a/"}, {"Beta", "http://b/"}});
    // The hint tick that follows these two keeps the caption.
    Tick(kHintTimer);
    Tick(kHintTimer);
    g_clientProc = WinSubclassWindow(ShellState.ClientWindow, CountingClientProc);
    g_clientPaints = 0;
    g_clientTicks = 0;

    WinInvalidateRect(ShellState.ClientWindow, nullptr, TRUE);
    // The paint the invalidation asked for comes; then a pass paints nothing.
    int pass = 0;
    for (; pass < 200; ++pass) {
        if (PaintsInOnePass() == 0 && g_clientPaints > 0)
            break;
    }
    ASSERT_GT(g_clientPaints, 0) << "the client was not painted: nothing here is tested";
    ASSERT_LT(pass, 200) << "each paint of the client brings another";

    g_clientPaints = 0;
    g_clientTicks = 0;
    Tick(kHintTimer);
    for (pass = 0; pass < 1000 && g_clientTicks < 3; ++pass)
        PaintsInOnePass();
    ASSERT_EQ(g_clientTicks, 3);
    EXPECT_EQ(g_clientPaints, 0);
    EXPECT_EQ(Text(ChildWindows.TagCounterField), "Tag 1/2");
    EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + Path("explore.ini"));
}

// A paint shows what the fields hold and puts no text into any of them.
TEST_F(MainWindowTest, PaintingTheClientChangesNoText)
{
    StartOn({{"Alpha", "http://a/"}, {"Beta", "http://b/"}});
    const HWND fields[] = {ChildWindows.TagCounterField, ChildWindows.ChangeStateField, ChildWindows.MessageLine,
                           ChildWindows.TitleEntry, ChildWindows.UrlEntry};
    for (const HWND field : fields)
        WinSetWindowText(field, "put in by hand");
    g_clientProc = WinSubclassWindow(ShellState.ClientWindow, CountingClientProc);
    g_clientPaints = 0;
    WinInvalidateRect(ShellState.ClientWindow, nullptr, TRUE);
    for (int pass = 0; pass < 100 && g_clientPaints == 0; ++pass)
        PaintsInOnePass();
    ASSERT_GT(g_clientPaints, 0);
    for (const HWND field : fields)
        EXPECT_EQ(Text(field), "put in by hand") << field;
}

TEST_F(MainWindowTest, CommandIdsThatAreNoCommandsDoNothing)
{
    StartOn({{"Alpha", "http://a/"}, {"Beta", "http://b/"}});
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    const std::string message = Text(ChildWindows.MessageLine);
    for (const USHORT id : {USHORT{0}, USHORT{1}, cmd::FileMenu, cmd::WindowMenu, USHORT{52}, USHORT{999},
                            USHORT{0xFFFF}}) {
        SCOPED_TRACE(id);
        Command(id);
        EXPECT_FALSE(Pump());
        EXPECT_TRUE(seam_->asked.empty());
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha", "Beta"}));
        EXPECT_EQ(TitleSelection(), 1);
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
        EXPECT_EQ(Text(ChildWindows.MessageLine), message);
    }
}

}  // namespace
