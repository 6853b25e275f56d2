// Save and Save as on real files: the bytes written, the backup copy, every
// question and its answers, the change indicator, and what a failed save
// leaves behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>

#include "app/command_line.h"
#include "app/scripted_commands.h"
#include "app/startup.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "platform/pm_dos.h"
#include "settings/settings.h"
#include "tests/support/long_texts.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kSaveQuestion = "   Do you really want to save ?";
constexpr const char* kOverwriteQuestion = "   The Backupfile *.TVB\n   already exists !\n\n   Overwrite it ?\n";
constexpr const char* kNoBackup = "   Could not backup INI-File !";
constexpr const char* kWriteProtected = "Can not save to File !\nFile is probably write protected.\nAborting... ";
constexpr const char* kMissingSection = "  No QuickList-Tags or\n  no [quicklist] Section\n  found in INI-File !";
constexpr ULONG kYesNo = MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE;

class SaveTest : public ProgramTest {
protected:
    void StartOn(const std::string& bytes)
    {
        WriteFile("explore.ini", bytes);
        Start();
    }

    void Save(std::deque<ULONG> answers)
    {
        seam_->asked.clear();
        seam_->messageBoxAnswers = std::move(answers);
        Command(cmd::Save);
        Pump();
    }

    // Adds a tag in front of the selected one and commits its texts as the
    // user does: Add, the two texts typed, Enter.
    void AddTag(const std::string& title, const std::string& url)
    {
        Command(cmd::AddTag);
        WinSetWindowText(ChildWindows.TitleEntry, title.c_str());
        WinSetWindowText(ChildWindows.UrlEntry, url.c_str());
        PressAndRelease(VK_NEWLINE);
        Pump();
    }

    void Open(const std::string& path)
    {
        seam_->asked.clear();
        seam_->fileAnswers.push_back({true, path});
        Command(cmd::Open);
        Pump();
    }

    std::vector<std::string> AskedTexts() const
    {
        std::vector<std::string> texts;
        for (const AskedQuestion& question : seam_->asked)
            texts.push_back(question.text);
        return texts;
    }

    std::string Indicator() const { return Text(ChildWindows.ChangeStateField); }
    std::string IniFile() const { return ReadFile(Path("explore.ini")); }
    std::string BackupFile() const { return ReadFile(Path("explore.tvb")); }
    bool Exists(const std::string& relativePath) const
    {
        return QFileInfo::exists(QString::fromStdString(Path(relativePath)));
    }
    // The names in the scratch folder, to see that no temporary file stayed.
    QStringList FolderEntries() const
    {
        return QDir(QString::fromStdString(Path("."))).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

const Tags kThreeTags = {{"Alpha", "http://a/"}, {"Beta", "http://b/"}, {"Gamma", "http://c/"}};

// A file loaded and saved without edits comes back byte for byte, whatever
// its line ends, prefixes and blank lines.
struct RoundTripCase {
    const char* name;
    std::string bytes;
};

class RoundTripTest : public SaveTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, SavingWithoutEditsGivesTheFileBackByteForByte)
{
    StartOn(GetParam().bytes);
    ASSERT_TRUE(seam_->asked.empty()) << seam_->asked[0].text;
    Settings.Create_Backup = 0;
    Save({MBID_YES});
    EXPECT_EQ(IniFile(), GetParam().bytes);
    EXPECT_EQ(Indicator(), "No Changes");
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].text, kSaveQuestion);
    EXPECT_EQ(seam_->asked[0].caption, "Program - Notification");
    EXPECT_EQ(seam_->asked[0].style, kYesNo);
    EXPECT_EQ(seam_->asked[0].owner, ShellState.ClientWindow);
    EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + Path("explore.ini"));
}

const std::string kHead = "[main]\r\nhome=x\r\nautoload=1\r\n[quicklist]\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, RoundTripTest,
    ::testing::Values(
        RoundTripCase{"ThreeTags", "[main]\r\nhome=x\r\nautoload=1\r\n[quicklist]\r\nquicklist= Alpha\r\nhttp://a/\r\n"
                                   "quicklist= Beta\r\nhttp://b/\r\n"},
        RoundTripCase{"NoTags", "a\r\nb\r\nc\r\n[quicklist]\r\n"},
        RoundTripCase{"TwoHeadersBlankLinesAndTextBehindTheHeader",
                      "\r\n[quicklist]\r\n\r\nx=1\r\n[quicklist] ; tags\r\nquicklist= T\r\nhttp://t/\r\n"},
        RoundTripCase{"Utf8AndCodePageBytesAnd254ByteTexts",
                      "a\r\nb\r\nc\r\n[quicklist]\r\nquicklist= Gr\xc3\xbc\xc3\x9f" "e\r\nhttp://\x81\x94/\r\n"
                      "quicklist= " + std::string(254, 't') + "\r\n" + std::string(254, 'u') + "\r\n"},
        RoundTripCase{"LongTextsOfEveryKind",
                      "a\r\nb\r\nc\r\n[quicklist]\r\nquicklist= " + JapaneseTitle1K() + "\r\n" + TrackingUrl300() +
                          "\r\nquicklist= " + Cp850Title300() + "\r\n" + TrackingUrl300() + "#" + Cp850Title300() +
                          "\r\nquicklist= " + TrackingUrl300() + "\r\n" + JapaneseTitle1K() + "\r\n"},
        RoundTripCase{"LfLineEnds", "[main]\nhome=x\n[quicklist]\nquicklist= A\nhttp://a/\nquicklist= B\nhttp://b/\n"},
        RoundTripCase{"MixedLineEnds", "[main]\nhome=x\r\n[quicklist]\r\nquicklist= A\nhttp://a/\r\nquicklist= B\r\n"
                                       "http://b/\n"},
        RoundTripCase{"LastUrlWithoutLineEnd", kHead + "quicklist= A\r\na"},
        RoundTripCase{"LastTitleWithoutLineEnd", kHead + "quicklist= A\r\na\r\nquicklist= B"},
        RoundTripCase{"LastTitleWithLineEndAndNoUrlLine", kHead + "quicklist= A\r\na\r\nquicklist= B\r\n"},
        RoundTripCase{"PrefixVariants", kHead + "quicklist=A\r\na\r\nQuickList= B\r\nb\r\nquicklist=  C\r\nc\r\n"
                                                "QUICKLIST=\r\n\r\n"},
        RoundTripCase{"BlankLinesAfterTheLastTag", kHead + "quicklist= A\r\na\r\n\r\n \t\r\n\n\r"},
        RoundTripCase{"EmptyUrlAndBlankLinesAfterIt", kHead + "quicklist= A\r\n\r\n\r\n\r\n"},
        RoundTripCase{"HeaderOnTheFirstLine", "[quicklist]\r\nquicklist= A\r\nhttp://a/\r\n"},
        RoundTripCase{"HeaderOnTheLastLine", "a\r\nb\r\nc\r\n[quicklist]"},
        RoundTripCase{"HeaderInsideTitlesAndUrls",
                      kHead + "quicklist= [quicklist] news\r\nhttp://x/?[quicklist]\r\nquicklist= B\r\nb\r\n"},
        RoundTripCase{"HeaderWithLeadingBlanksAndAComment", "a\r\n  [quicklist] ; tags\r\nquicklist= A\r\na\r\n"},
        RoundTripCase{"LoneCrsInsideLines",
                      "a\rb\r\nc\r\n[quicklist]\r\nquicklist= A\rB\r\nhttp://a/\r\r\nquicklist= C\r\nc\r"}),
    [](const auto& test) { return std::string(test.param.name); });

// A tag whose texts were edited is written in the standard form, with the
// file's common line end; the tags around it, moved or not, keep theirs.
TEST_F(SaveTest, EditedTagsTakeTheCommonFormAndTheOthersKeepTheirs)
{
    const std::string head = "[main]\nhome=x\n[quicklist]\n";
    StartOn(head + "QuickList=A\nhttp://a/\r\nquicklist=  B\nhttp://b/\nquicklist=C\nhttp://c/");
    Settings.Confirm_Save = 0;
    Settings.Create_Backup = 0;
    Command(cmd::Demote);
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
    WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
    WinSetWindowText(ChildWindows.TitleEntry, "Edited");
    PressAndRelease(VK_NEWLINE);
    Pump();
    ASSERT_EQ(Titles(), (std::vector<std::string>{" B", "A", "Edited"}));
    Save({});
    EXPECT_EQ(IniFile(), head + "quicklist=  B\nhttp://b/\nQuickList=A\nhttp://a/\r\nquicklist= Edited\nhttp://c/\n");
    EXPECT_EQ(Indicator(), "No Changes");
}

// A new tag after a last line without a line end: that line gets the
// file's common end, the title left without a URL line gets an empty one,
// and the file loads back with the same tags.
TEST_F(SaveTest, ANewTagAfterALastLineWithoutLineEndLoadsBack)
{
    const std::string head = "[main]\n[quicklist]\nquicklist= A\nhttp://a/\n";
    StartOn(head + "quicklist= B");
    Settings.Confirm_Save = 0;
    Settings.Create_Backup = 0;
    AddTag("New", "http://n/");
    Command(cmd::MoveToBottom);
    ASSERT_EQ(Titles(), (std::vector<std::string>{"A", "B", "New"}));
    Save({});
    EXPECT_EQ(IniFile(), head + "quicklist= B\n\nquicklist= New\nhttp://n/\n");
    Open(Path("explore.ini"));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"A", "B", "New"}));
    EXPECT_EQ(Urls(), (std::vector<std::string>{"http://a/", "", "http://n/"}));
    EXPECT_EQ(Indicator(), "No Changes");
}

TEST_F(SaveTest, EditsAreWrittenInStoreOrderAndLoadBackAsTheSameTags)
{
    StartOn(QuicklistBytes(kThreeTags));
    Settings.Confirm_Save = 0;
    Settings.Create_Backup = 0;
    Command(cmd::Demote);
    AddTag("New", "http://n/");
    ASSERT_EQ(Indicator(), "Changed");
    Save({});
    EXPECT_TRUE(seam_->asked.empty());
    EXPECT_EQ(IniFile(), QuicklistBytes({{"Beta", "http://b/"}, {"New", "http://n/"}, {"Alpha", "http://a/"},
                                         {"Gamma", "http://c/"}}));
    EXPECT_EQ(Indicator(), "No Changes");

    Open(Path("explore.ini"));
    EXPECT_TRUE(seam_->asked.size() == 1 && seam_->asked[0].kind == AskedQuestion::Kind::FileDialog);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Beta", "New", "Alpha", "Gamma"}));
    EXPECT_EQ(Urls(), (std::vector<std::string>{"http://b/", "http://n/", "http://a/", "http://c/"}));
    EXPECT_EQ(Indicator(), "No Changes");
}

// The outcomes of Save, one row each: the questions asked, whether the file
// was written, and what the backup file holds afterwards.
enum class BackupBefore { None, OldBackup, Folder };
enum class BackupAfter { None, CopyOfTheOldFile, OldBackup, Folder };

struct OutcomeCase {
    const char* name;
    LONG confirmSave;
    LONG createBackup;
    BackupBefore before;
    std::deque<ULONG> answers;
    std::vector<std::string> questions;
    bool written;
    BackupAfter after;
};

class SaveOutcomeTest : public SaveTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(SaveOutcomeTest, QuestionsFileAndBackupAreAsTheAnswersSay)
{
    const OutcomeCase& c = GetParam();
    const std::string loaded = QuicklistBytes(kThreeTags);
    const std::string edited = QuicklistBytes({{"Beta", "http://b/"}, {"Alpha", "http://a/"}, {"Gamma", "http://c/"}});
    const std::string oldBackup = "the backup of an earlier save\r\n";
    if (c.before == BackupBefore::OldBackup)
        WriteFile("explore.tvb", oldBackup);
    if (c.before == BackupBefore::Folder)
        QDir().mkpath(QString::fromStdString(Path("explore.tvb")));
    StartOn(loaded);
    Settings.Confirm_Save = c.confirmSave;
    Settings.Create_Backup = c.createBackup;
    Command(cmd::Demote);

    Save(c.answers);

    EXPECT_EQ(AskedTexts(), c.questions);
    for (const AskedQuestion& question : seam_->asked) {
        EXPECT_EQ(question.caption, "Program - Notification");
        const bool save = question.text == kSaveQuestion;
        EXPECT_EQ(question.owner, save ? ShellState.ClientWindow : ShellState.FrameWindow) << question.text;
        EXPECT_EQ(question.style, question.text == kNoBackup ? (MB_CANCEL | MB_ICONQUESTION | MB_MOVEABLE) : kYesNo);
    }
    EXPECT_EQ(IniFile(), c.written ? edited : loaded);
    EXPECT_EQ(Indicator(), c.written ? "No Changes" : "Changed");
    switch (c.after) {
    case BackupAfter::None:
        EXPECT_FALSE(Exists("explore.tvb"));
        break;
    case BackupAfter::CopyOfTheOldFile:
        EXPECT_EQ(BackupFile(), loaded);
        break;
    case BackupAfter::OldBackup:
        EXPECT_EQ(BackupFile(), oldBackup);
        break;
    case BackupAfter::Folder:
        EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("explore.tvb"))).isDir());
        break;
    }
    EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + Path("explore.ini"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SaveOutcomeTest,
    ::testing::Values(
        OutcomeCase{"NoToTheSaveQuestion", 1, 1, BackupBefore::None, {MBID_NO}, {kSaveQuestion}, false,
                    BackupAfter::None},
        OutcomeCase{"NoQuestionAndNoBackup", 0, 0, BackupBefore::None, {}, {}, true, BackupAfter::None},
        OutcomeCase{"YesAndNoBackup", 1, 0, BackupBefore::OldBackup, {MBID_YES}, {kSaveQuestion}, true,
                    BackupAfter::OldBackup},
        OutcomeCase{"FirstCopyMakesTheBackup", 1, 1, BackupBefore::None, {MBID_YES}, {kSaveQuestion}, true,
                    BackupAfter::CopyOfTheOldFile},
        OutcomeCase{"FirstCopyWithoutTheSaveQuestion", 0, 1, BackupBefore::None, {}, {}, true,
                    BackupAfter::CopyOfTheOldFile},
        OutcomeCase{"OverwriteYesReplacesTheBackup", 1, 1, BackupBefore::OldBackup, {MBID_YES, MBID_YES},
                    {kSaveQuestion, kOverwriteQuestion}, true, BackupAfter::CopyOfTheOldFile},
        OutcomeCase{"SecondCopyFailsAndNothingIsWritten", 1, 1, BackupBefore::Folder, {MBID_YES, MBID_YES, MBID_CANCEL},
                    {kSaveQuestion, kOverwriteQuestion, kNoBackup}, false, BackupAfter::Folder},
        OutcomeCase{"OverwriteNoWritesAndKeepsTheOldBackup", 1, 1, BackupBefore::OldBackup, {MBID_YES, MBID_NO},
                    {kSaveQuestion, kOverwriteQuestion}, true, BackupAfter::OldBackup}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SaveTest, FirstSaveMakesTheBackupAndTheSecondAsksToOverwriteIt)
{
    StartOn(QuicklistBytes(kThreeTags));
    Command(cmd::Demote);
    Save({MBID_YES});
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kSaveQuestion}));
    EXPECT_EQ(BackupFile(), QuicklistBytes(kThreeTags));
    const std::string afterFirst = IniFile();

    Command(cmd::Promote);
    Save({MBID_YES, MBID_YES});
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kSaveQuestion, kOverwriteQuestion}));
    EXPECT_EQ(BackupFile(), afterFirst);
    EXPECT_EQ(IniFile(), QuicklistBytes(kThreeTags));
}

TEST_F(SaveTest, SaveAsWritesTheChosenFileAndALaterSaveWritesTheLoadedOne)
{
    StartOn(QuicklistBytes(kThreeTags));
    Command(cmd::Demote);
    const std::string caption = Text(ChildWindows.MessageLine);
    const std::string other = Path("other.ini");

    seam_->fileAnswers.push_back({false, ""});
    Command(cmd::SaveAs);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(other)));
    EXPECT_EQ(Indicator(), "Changed");

    seam_->asked.clear();
    seam_->fileAnswers.push_back({true, other});
    Command(cmd::SaveAs);
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].kind, AskedQuestion::Kind::FileDialog);
    EXPECT_EQ(seam_->asked[0].text, "Save As ...");
    EXPECT_EQ(seam_->asked[0].caption, "Save As ");
    const std::string demoted = QuicklistBytes({{"Beta", "http://b/"}, {"Alpha", "http://a/"}, {"Gamma", "http://c/"}});
    EXPECT_EQ(ReadFile(other), demoted);
    EXPECT_EQ(IniFile(), QuicklistBytes(kThreeTags));
    EXPECT_FALSE(Exists("explore.tvb"));
    EXPECT_FALSE(Exists("other.tvb"));
    EXPECT_EQ(Indicator(), "No Changes");
    EXPECT_EQ(Text(ChildWindows.MessageLine), caption);

    Command(cmd::MoveToBottom);
    Save({MBID_YES});
    const std::string moved = QuicklistBytes({{"Beta", "http://b/"}, {"Gamma", "http://c/"}, {"Alpha", "http://a/"}});
    EXPECT_EQ(IniFile(), moved);
    EXPECT_EQ(BackupFile(), QuicklistBytes(kThreeTags));
    EXPECT_EQ(ReadFile(other), demoted);
}

// A load that found no section keeps every line it read; a save writes them
// back, then a header with the file's common line end, then the tags.
struct NoSectionCase {
    const char* name;
    std::string loaded;
    std::string keptAndHeader;
    std::string tag;  // the tag New as written
};

class NoSectionTest : public SaveTest, public ::testing::WithParamInterface<NoSectionCase> {};

TEST_P(NoSectionTest, SaveKeepsTheLinesAndAddsAHeaderThatLoadsBack)
{
    StartOn(GetParam().loaded);
    ASSERT_EQ(AskedTexts(), std::vector<std::string>{kMissingSection});
    ASSERT_TRUE(Titles().empty());
    Settings.Confirm_Save = 0;
    Settings.Create_Backup = 0;
    AddTag("New", "http://n/");
    Save({});
    EXPECT_TRUE(seam_->asked.empty());
    EXPECT_EQ(IniFile(), GetParam().keptAndHeader + GetParam().tag);
    EXPECT_EQ(Indicator(), "No Changes");

    Open(Path("explore.ini"));
    EXPECT_EQ(AskedTexts(), std::vector<std::string>{"Open"});
    EXPECT_EQ(Titles(), std::vector<std::string>{"New"});
    EXPECT_EQ(Urls(), std::vector<std::string>{"http://n/"});
}

const std::string kNewTag = "quicklist= New\r\nhttp://n/\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, NoSectionTest,
    ::testing::Values(
        NoSectionCase{"TwoLines", "[main]\r\nhome=x\r\n", "[main]\r\nhome=x\r\n[quicklist]\r\n", kNewTag},
        NoSectionCase{"Empty", "", "[quicklist]\r\n", kNewTag},
        NoSectionCase{"LastLineWithoutLineEnd", "a\r\nb\r\nc\r\nd", "a\r\nb\r\nc\r\nd\r\n[quicklist]\r\n", kNewTag},
        NoSectionCase{"HeaderInsideALine", "a\r\n; [quicklist]\r\n", "a\r\n; [quicklist]\r\n[quicklist]\r\n", kNewTag},
        NoSectionCase{"HeaderInOtherLetters", "[QuickList]\r\nquicklist= X\r\nx\r\n",
                      "[QuickList]\r\nquicklist= X\r\nx\r\n[quicklist]\r\n", kNewTag},
        NoSectionCase{"LoneCrsEndNoLine", "a\rb\r[quicklist]\r\n", "a\rb\r[quicklist]\r\n[quicklist]\r\n", kNewTag},
        NoSectionCase{"LineFeeds", "a\nb\n; [quicklist]\nquicklist= X\nx", "a\nb\n; [quicklist]\nquicklist= X\nx\n[quicklist]\n",
                      "quicklist= New\nhttp://n/\n"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SaveTest, SaveAfterAFailedLoadWritesAHeaderAndTheTags)
{
    Start();
    ASSERT_EQ(AskedTexts(), std::vector<std::string>{"   File not found !"});
    Settings.Confirm_Save = 0;
    Settings.Create_Backup = 0;
    AddTag("New", "http://n/");
    Save({});
    EXPECT_TRUE(seam_->asked.empty());
    EXPECT_EQ(IniFile(), "[quicklist]\r\nquicklist= New\r\nhttp://n/\r\n");
    EXPECT_EQ(Indicator(), "No Changes");
}

// A file opened that does not exist yet is created by Save, with nothing to
// back up.
TEST_F(SaveTest, SaveAfterOpeningAMissingFileCreatesIt)
{
    StartOn(QuicklistBytes(kThreeTags));
    Open(Path("missing.ini"));
    ASSERT_EQ(AskedTexts(), (std::vector<std::string>{"Open", "   File not found !"}));
    EXPECT_EQ(DocumentFile.IniPath, Path("missing.ini"));
    EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + Path("missing.ini"));
    ASSERT_TRUE(Titles().empty());
    AddTag("New", "http://n/");

    Save({MBID_YES});
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kSaveQuestion}));
    EXPECT_EQ(ReadFile(Path("missing.ini")), "[quicklist]\r\nquicklist= New\r\nhttp://n/\r\n");
    EXPECT_FALSE(Exists("missing.tvb"));
    EXPECT_EQ(IniFile(), QuicklistBytes(kThreeTags));
    EXPECT_EQ(Indicator(), "No Changes");
}

// After an Open that loaded nothing, no line of the file loaded before is
// kept: Save as writes a header and the tags only.
TEST_F(SaveTest, SaveAsAfterOpeningAMissingFileWritesOnlyAHeaderAndTheTags)
{
    StartOn(QuicklistBytes(kThreeTags));
    Open(Path("missing.ini"));
    ASSERT_EQ(seam_->asked.size(), 2u);
    ASSERT_TRUE(Titles().empty());
    AddTag("New", "http://n/");
    seam_->fileAnswers.push_back({true, Path("written.ini")});
    Command(cmd::SaveAs);
    EXPECT_EQ(ReadFile(Path("written.ini")), "[quicklist]\r\nquicklist= New\r\nhttp://n/\r\n");
    EXPECT_FALSE(Exists("missing.ini"));
}

// A file that is refused leaves the document as it was: its tags, its sort
// to undo, and the file that Save writes. The refused file is never written.
TEST_F(SaveTest, RefusedOpenKeepsTheDocumentAndItsFile)
{
    const std::string withNul = std::string("a\r\nb\r\nc\r\n[quicklist]\r\nquicklist= X\r\nx") + '\0' + "y\r\n";
    const std::string refused = WriteFile("nul.ini", withNul);
    StartOn(QuicklistBytes({{"Gamma", "http://c/"}, {"Alpha", "http://a/"}, {"Beta", "http://b/"}}));
    Settings.Create_Backup = 0;
    Command(cmd::SortAscending);
    Save({MBID_YES});
    Command(cmd::MoveToBottom);
    ASSERT_EQ(Indicator(), "Changed");
    const SHORT selected = TitleSelection();

    Settings.Confirm_Discard = 0;
    Open(refused);
    ASSERT_EQ(seam_->asked.size(), 2u);
    EXPECT_NE(seam_->asked[1].text.find("NUL"), std::string::npos);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Beta", "Gamma", "Alpha"}));
    EXPECT_EQ(TitleSelection(), selected);
    EXPECT_EQ(Indicator(), "Changed");
    EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + Path("explore.ini"));

    Command(cmd::UndoSort);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Gamma", "Alpha", "Beta"}));
    Save({MBID_YES});
    EXPECT_EQ(IniFile(), QuicklistBytes({{"Gamma", "http://c/"}, {"Alpha", "http://a/"}, {"Beta", "http://b/"}}));
    EXPECT_EQ(ReadFile(refused), withNul);
}

// When the file found at start-up is refused, the program names no file:
// Save asks for one as Save as does, writes nothing when none is chosen,
// and then keeps saving to the file chosen.
TEST_F(SaveTest, SaveAfterARefusedStartAsksForAFile)
{
    const std::string withNul = std::string("a\r\nb\r\nc\r\n[quicklist]\r\nquicklist= X\r\nx") + '\0' + "y\r\n";
    StartOn(withNul);
    ASSERT_EQ(seam_->asked.size(), 1u);
    ASSERT_TRUE(Titles().empty());
    EXPECT_EQ(Indicator(), "No Changes");
    AddTag("New", "http://n/");

    seam_->fileAnswers.push_back({false, ""});
    Save({});
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].kind, AskedQuestion::Kind::FileDialog);
    EXPECT_EQ(seam_->asked[0].text, "Save As ...");
    EXPECT_EQ(IniFile(), withNul);
    EXPECT_EQ(FolderEntries(), QStringList{"explore.ini"});
    EXPECT_EQ(Indicator(), "Changed");

    seam_->fileAnswers.push_back({true, Path("chosen.ini")});
    Save({});
    const std::string written = "[quicklist]\r\nquicklist= New\r\nhttp://n/\r\n";
    EXPECT_EQ(ReadFile(Path("chosen.ini")), written);
    EXPECT_EQ(IniFile(), withNul);
    EXPECT_EQ(Indicator(), "No Changes");
    EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + Path("chosen.ini"));

    Command(cmd::Demote);
    AddTag("Second", "http://s/");
    Settings.Create_Backup = 1;
    Save({MBID_YES});
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kSaveQuestion}));
    EXPECT_EQ(ReadFile(Path("chosen.tvb")), written);
    EXPECT_NE(ReadFile(Path("chosen.ini")), written);
    EXPECT_EQ(IniFile(), withNul);
}

// A file named on the command line that does not exist is created by Save;
// the explore.ini of the folder is not touched.
TEST_F(SaveTest, SaveCreatesAMissingFileNamedOnTheCommandLine)
{
    WriteFile("explore.ini", QuicklistBytes(kThreeTags));
    CommandLineFile = "typo.ini";
    Start();
    ASSERT_EQ(AskedTexts(), std::vector<std::string>{"   File not found !"});
    AddTag("New", "http://n/");
    Save({MBID_YES});
    EXPECT_EQ(ReadFile(Path("typo.ini")), "[quicklist]\r\nquicklist= New\r\nhttp://n/\r\n");
    EXPECT_EQ(IniFile(), QuicklistBytes(kThreeTags));
}

// Paths are bytes: a name that is not UTF-8 is read and written under its
// own name, and its backup beside it.
TEST_F(SaveTest, AFileNameThatIsNotUtf8IsSavedUnderItsOwnName)
{
    const std::string path = Path("caf\xE9.ini");
    {
        std::ofstream(path, std::ios::binary) << QuicklistBytes(kThreeTags);
    }
    CommandLineFile = path;
    Start();
    ASSERT_TRUE(seam_->asked.empty());
    ASSERT_EQ(Titles().size(), 3u);
    Command(cmd::Demote);
    Save({MBID_YES});
    EXPECT_EQ(AskedTexts(), std::vector<std::string>{kSaveQuestion});
    const std::string demoted = QuicklistBytes({{"Beta", "http://b/"}, {"Alpha", "http://a/"}, {"Gamma", "http://c/"}});
    EXPECT_EQ(ReadFile(path), demoted);
    EXPECT_EQ(ReadFile(Path("caf\xE9.tvb")), QuicklistBytes(kThreeTags));
    EXPECT_EQ(FolderEntries().size(), 2) << FolderEntries().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Indicator(), "No Changes");
    // The scratch folder cannot name these files to remove them.
    ::unlink(path.c_str());
    ::unlink(Path("caf\xE9.tvb").c_str());
}

TEST_F(SaveTest, WriteProtectedFileIsRefusedAndLeftAsItWas)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root from writing";
    StartOn(QuicklistBytes(kThreeTags));
    Settings.Create_Backup = 0;
    ASSERT_EQ(::chmod(Path("explore.ini").c_str(), 0444), 0);
    Command(cmd::Demote);
    Save({MBID_YES, MBID_OK});
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kSaveQuestion, kWriteProtected}));
    EXPECT_EQ(seam_->asked[1].style, MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE);
    EXPECT_EQ(IniFile(), QuicklistBytes(kThreeTags));
    EXPECT_EQ(Indicator(), "Changed");
    ::chmod(Path("explore.ini").c_str(), 0644);
}

TEST_F(SaveTest, FolderThatCannotTakeTheFileIsRefused)
{
    StartOn(QuicklistBytes(kThreeTags));
    Command(cmd::Demote);
    seam_->asked.clear();
    seam_->messageBoxAnswers = {MBID_OK};
    seam_->fileAnswers.push_back({true, Path("no such folder/other.ini")});
    Command(cmd::SaveAs);
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{"Save As ...", kWriteProtected}));
    EXPECT_EQ(seam_->asked[1].owner, ShellState.FrameWindow);
    EXPECT_EQ(Indicator(), "Changed");
}

TEST_F(SaveTest, FailedWriteLeavesTheOldFileAndTheIndicator)
{
    StartOn(QuicklistBytes(kThreeTags));
    Settings.Create_Backup = 0;
    Command(cmd::Demote);
    const QStringList entriesBefore = FolderEntries();
    DosFailNextSaveFileWrite(true);
    Save({MBID_YES, MBID_OK});
    ASSERT_EQ(seam_->asked.size(), 2u);
    EXPECT_NE(seam_->asked[1].text.find("not saved"), std::string::npos) << seam_->asked[1].text;
    EXPECT_EQ(seam_->asked[1].style, MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE);
    EXPECT_EQ(seam_->asked[1].owner, ShellState.FrameWindow);
    EXPECT_EQ(IniFile(), QuicklistBytes(kThreeTags));
    EXPECT_EQ(Indicator(), "Changed");
    EXPECT_EQ(FolderEntries(), entriesBefore);

    // The baseline is still the loaded file: undoing the edit is no change,
    // and the next save goes through.
    Command(cmd::Promote);
    EXPECT_EQ(Indicator(), "No Changes");
    Command(cmd::Demote);
    Save({MBID_YES});
    EXPECT_EQ(AskedTexts(), std::vector<std::string>{kSaveQuestion});
    EXPECT_EQ(IniFile(), QuicklistBytes({{"Beta", "http://b/"}, {"Alpha", "http://a/"}, {"Gamma", "http://c/"}}));
}

TEST_F(SaveTest, SaveKeepsTheFilesPermissions)
{
    StartOn(QuicklistBytes(kThreeTags));
    Settings.Create_Backup = 0;
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}}) {
        ASSERT_EQ(::chmod(Path("explore.ini").c_str(), mode), 0);
        Command(cmd::Demote);
        Save({MBID_YES});
        struct stat info {};
        ASSERT_EQ(::stat(Path("explore.ini").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(Indicator(), "No Changes");
    }
}

TEST_F(SaveTest, SaveWritesThroughASymbolicLink)
{
    const std::string target = WriteFile("real/quicklist.ini", QuicklistBytes(kThreeTags));
    ASSERT_EQ(::symlink(target.c_str(), Path("explore.ini").c_str()), 0);
    Start();
    ASSERT_EQ(Titles().size(), 3u);
    Command(cmd::Demote);
    Save({MBID_YES});
    const std::string demoted = QuicklistBytes({{"Beta", "http://b/"}, {"Alpha", "http://a/"}, {"Gamma", "http://c/"}});
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("explore.ini"))).isSymLink());
    EXPECT_EQ(ReadFile(target), demoted);
    EXPECT_EQ(BackupFile(), QuicklistBytes(kThreeTags));
    EXPECT_FALSE(QFileInfo(QString::fromStdString(Path("explore.tvb"))).isSymLink());
    EXPECT_EQ(Indicator(), "No Changes");
}

}  // namespace

namespace {

constexpr const char* kChangedOutside = "   The File was changed by another program !\n   Overwrite it ?";
constexpr const char* kNotWritten = "Could not write the File !\nThe File was not saved and is unchanged.\nAborting... ";
const Tags kDemotedTags = {{"Beta", "http://b/"}, {"Alpha", "http://a/"}, {"Gamma", "http://c/"}};

std::string BytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Sets the file's modification time, to the nanosecond.
void SetModified(const std::string& path, const timespec& when)
{
    const timespec times[2] = {when, when};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

timespec ModifiedOf(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mtim;
}

// What another program does to the file while it is open in the window.
struct OutsideCase {
    const char* name;
    std::function<void(const std::string& path)> change;
    bool asked;  // whether Save asks before it overwrites
};
void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class OutsideChangeTest : public SaveTest, public ::testing::WithParamInterface<OutsideCase> {};

// Another program's change since the file was loaded or saved is never
// overwritten without the user's Yes, whatever Confirm_Save says; the
// backup then keeps the other program's version.
TEST_P(OutsideChangeTest, SaveAsksBeforeItOverwritesAnotherProgramsChange)
{
    StartOn(QuicklistBytes(kThreeTags));
    Settings.Confirm_Save = 0;
    Command(cmd::Demote);
    GetParam().change(Path("explore.ini"));
    const std::string onDisk = Exists("explore.ini") ? IniFile() : std::string();

    Save({MBID_NO});
    if (!GetParam().asked) {
        EXPECT_TRUE(seam_->asked.empty()) << seam_->asked[0].text;
        EXPECT_EQ(IniFile(), QuicklistBytes(kDemotedTags));
        return;
    }
    ASSERT_EQ(AskedTexts(), std::vector<std::string>{kChangedOutside});
    EXPECT_EQ(seam_->asked[0].caption, "Program - Notification");
    EXPECT_EQ(seam_->asked[0].style & (MB_YESNO | MB_DEFBUTTON2), MB_YESNO | MB_DEFBUTTON2) << "No is the default";
    EXPECT_EQ(IniFile(), onDisk);
    EXPECT_FALSE(Exists("explore.tvb"));
    EXPECT_EQ(Indicator(), "Changed");
    EXPECT_EQ(Text(ChildWindows.MessageLine), "File - " + Path("explore.ini"));

    Save({MBID_YES});
    EXPECT_EQ(AskedTexts(), std::vector<std::string>{kChangedOutside});
    EXPECT_EQ(IniFile(), QuicklistBytes(kDemotedTags));
    EXPECT_EQ(BackupFile(), onDisk);
    EXPECT_EQ(Indicator(), "No Changes");
    // What was just written is what the next save finds.
    Command(cmd::Promote);
    Save({});
    EXPECT_EQ(AskedTexts(), std::vector<std::string>{kOverwriteQuestion});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OutsideChangeTest,
    ::testing::Values(
        OutsideCase{"Rewritten", [](const std::string& path) { PutBytes(path, "[main]\r\nsaved by another\r\n"); },
                    true},
        OutsideCase{"OtherBytesOfTheSameSizeAndTime",
                    [](const std::string& path) {
                        const timespec modified = ModifiedOf(path);
                        std::string bytes = BytesOf(path);
                        bytes[bytes.size() - 3] = 'X';
                        PutBytes(path, bytes);
                        SetModified(path, modified);
                    },
                    true},
        OutsideCase{"ReplacedByAnotherFileWithTheSameBytes",
                    [](const std::string& path) {
                        PutBytes(path + ".new", BytesOf(path));
                        std::rename((path + ".new").c_str(), path.c_str());
                    },
                    false},
        OutsideCase{"TouchedOnly",
                    [](const std::string& path) {
                        timespec later = ModifiedOf(path);
                        later.tv_sec += 60;
                        SetModified(path, later);
                    },
                    false},
        OutsideCase{"Removed", [](const std::string& path) { std::remove(path.c_str()); }, false}),
    [](const auto& test) { return std::string(test.param.name); });

// A file that did not exist when it was opened, and that another program
// has made since, is not overwritten without asking.
TEST_F(SaveTest, AFileMadeByAnotherProgramAfterOpeningItMissingIsNotOverwrittenUnasked)
{
    Start();
    ASSERT_EQ(AskedTexts(), std::vector<std::string>{"   File not found !"});
    AddTag("New", "http://n/");
    WriteFile("explore.ini", QuicklistBytes(kThreeTags));
    Settings.Confirm_Save = 0;
    Save({MBID_NO});
    EXPECT_EQ(AskedTexts(), std::vector<std::string>{kChangedOutside});
    EXPECT_EQ(IniFile(), QuicklistBytes(kThreeTags));
}

// The backup is asked about only when it exists; a backup that cannot be
// written for any other reason stops the save, and leaves nothing behind.
TEST_F(SaveTest, ABackupThatCannotBeWrittenSaysSoAndNothingIsWritten)
{
    StartOn(QuicklistBytes(kThreeTags));
    Command(cmd::Demote);
    const QStringList entries = FolderEntries();
    for (const ULONG step : {SAVE_STEP_COPY, SAVE_STEP_SYNC, SAVE_STEP_LINK}) {
        SCOPED_TRACE(step);
        DosFailNextSaveStep(step);
        Save({MBID_YES, MBID_CANCEL});
        EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kSaveQuestion, kNoBackup}));
        EXPECT_EQ(seam_->asked[1].style, MB_CANCEL | MB_ICONQUESTION | MB_MOVEABLE);
        EXPECT_EQ(IniFile(), QuicklistBytes(kThreeTags));
        EXPECT_EQ(FolderEntries(), entries);
        EXPECT_EQ(Indicator(), "Changed");
    }
}

// A failure at any step of Save leaves the old file, or the new one, and
// nothing partial: the backup's steps stop it before the file is touched;
// the file's own steps leave the backup made and the old file.
TEST_F(SaveTest, AFailureAtAnyStepOfSaveLeavesTheOldFileOrTheNewOne)
{
    struct Case {
        ULONG step;
        std::vector<std::string> questions;
    };
    const Case cases[] = {
        {SAVE_STEP_COPY, {kSaveQuestion, kNoBackup}},   {SAVE_STEP_LINK, {kSaveQuestion, kNoBackup}},
        {SAVE_STEP_WRITE, {kSaveQuestion, kNotWritten}}, {SAVE_STEP_RENAME, {kSaveQuestion, kNotWritten}},
        {0, {kSaveQuestion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        StartOn(QuicklistBytes(kThreeTags));
        Command(cmd::Demote);
        DosFailNextSaveStep(c.step);
        Save({MBID_YES, MBID_OK});
        DosFailNextSaveStep(0);
        EXPECT_EQ(AskedTexts(), c.questions);
        const bool saved = c.questions.size() == 1;
        EXPECT_EQ(IniFile(), saved ? QuicklistBytes(kDemotedTags) : QuicklistBytes(kThreeTags));
        const bool backedUp = saved || c.questions[1] == kNotWritten;
        EXPECT_EQ(FolderEntries(), backedUp ? (QStringList{"explore.ini", "explore.tvb"}) : QStringList{"explore.ini"});
        if (backedUp) {
            EXPECT_EQ(BackupFile(), QuicklistBytes(kThreeTags));
        }
        EXPECT_EQ(Indicator(), saved ? "No Changes" : "Changed");
        Stop();
        ResetProgramState();
        QFile::remove(QString::fromStdString(Path("explore.tvb")));
    }
}

// A sync that fails is a save that failed.
TEST_F(SaveTest, AFailedSyncIsAFailedSave)
{
    StartOn(QuicklistBytes(kThreeTags));
    Settings.Create_Backup = 0;
    Command(cmd::Demote);
    DosFailNextSaveStep(SAVE_STEP_SYNC);
    Save({MBID_YES, MBID_OK});
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kSaveQuestion, kNotWritten}));
    EXPECT_EQ(IniFile(), QuicklistBytes(kThreeTags));
    EXPECT_EQ(Indicator(), "Changed");
    EXPECT_EQ(FolderEntries(), QStringList{"explore.ini"});
}

// A file whose backup would be the file itself is not backed up onto
// itself: the save says so and writes nothing.
TEST_F(SaveTest, AFileThatIsItsOwnBackupIsNotCopiedOntoItself)
{
    WriteFile("list.tvb", QuicklistBytes(kThreeTags));
    CommandLineFile = "list.tvb";
    Start();
    ASSERT_EQ(DocumentFile.BackupPath, DocumentFile.IniPath);
    Command(cmd::Demote);
    Save({MBID_YES, MBID_CANCEL});
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kSaveQuestion, kNoBackup}));
    EXPECT_EQ(ReadFile(Path("list.tvb")), QuicklistBytes(kThreeTags));
}

// A backup name that is a link is replaced; the file it led to is left.
TEST_F(SaveTest, ABackupThatIsALinkIsReplacedNotWrittenThrough)
{
    const std::string unrelated = WriteFile("unrelated.txt", "someone else's file\r\n");
    ASSERT_EQ(::symlink(unrelated.c_str(), Path("explore.tvb").c_str()), 0);
    StartOn(QuicklistBytes(kThreeTags));
    Command(cmd::Demote);
    Save({MBID_YES, MBID_YES});
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kSaveQuestion, kOverwriteQuestion}));
    EXPECT_FALSE(QFileInfo(QString::fromStdString(Path("explore.tvb"))).isSymLink());
    EXPECT_EQ(BackupFile(), QuicklistBytes(kThreeTags));
    EXPECT_EQ(ReadFile(unrelated), "someone else's file\r\n");
    EXPECT_EQ(IniFile(), QuicklistBytes(kDemotedTags));
}

// A file with a second name stays one file with it.
TEST_F(SaveTest, AHardLinkedFileStaysOneFile)
{
    StartOn(QuicklistBytes(kThreeTags));
    ASSERT_EQ(::link(Path("explore.ini").c_str(), Path("second-name.ini").c_str()), 0);
    Command(cmd::Demote);
    Save({MBID_YES});
    EXPECT_EQ(IniFile(), QuicklistBytes(kDemotedTags));
    EXPECT_EQ(ReadFile(Path("second-name.ini")), QuicklistBytes(kDemotedTags));
    EXPECT_EQ(BackupFile(), QuicklistBytes(kThreeTags));
    EXPECT_EQ(FolderEntries(), (QStringList{"explore.ini", "explore.tvb", "second-name.ini"}));
}

}  // namespace

namespace {

constexpr const char* kChangedByAnother = "   The File was changed by another program !\n   Overwrite it ?";
const Tags kSavedTags = {{"Beta", "http://b/"}, {"Alpha", "http://a/"}, {"Gamma", "http://c/"}};

// Another program writes the file at some moment of a save. Whatever the
// moment (while a question is open, after the backup was copied, after the
// new bytes were synced), the save asks before it replaces the file, and
// No leaves the other program's version; Yes writes the tags.
TEST_F(SaveTest, AChangeMadeAtAnyMomentOfASaveIsNeverOverwrittenUnasked)
{
    const std::string other = "[main]\r\nwritten by another program\r\n[quicklist]\r\n";
    struct Case {
        const char* moment;
        std::string askedWhileOpen;  // the question open when it happens; empty: after the sync
        std::deque<ULONG> answers;   // up to the question about the change
        std::vector<std::string> asked;
        std::string backup;          // what explore.tvb holds afterwards
        bool backupAskedAfterYes;    // Yes comes before the backup question
    };
    const std::string old = QuicklistBytes(kThreeTags);
    const Case cases[] = {
        {"the save question", kSaveQuestion, {MBID_YES}, {kSaveQuestion, kChangedByAnother}, "old backup\r\n", true},
        {"the backup question, answered No", kOverwriteQuestion, {MBID_YES, MBID_NO},
         {kSaveQuestion, kOverwriteQuestion, kChangedByAnother}, "old backup\r\n", false},
        {"the backup question, answered Yes", kOverwriteQuestion, {MBID_YES, MBID_YES},
         {kSaveQuestion, kOverwriteQuestion, kChangedByAnother}, other, false},
        {"the new bytes synced", "", {MBID_YES, MBID_YES}, {kSaveQuestion, kOverwriteQuestion, kChangedByAnother}, old,
         false},
    };
    for (const bool overwrite : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.moment) + (overwrite ? ", then Yes" : ", then No"));
            WriteFile("explore.tvb", "old backup\r\n");
            StartOn(old);
            Command(cmd::Demote);
            const std::string path = Path("explore.ini");
            if (c.askedWhileOpen.empty()) {
                DosWhenNextSaveIsReady([&] { WriteFile("explore.ini", other); });
            } else {
                seam_->whileMessageBoxIsOpen = [&](const AskedQuestion& question) {
                    if (question.text == c.askedWhileOpen)
                        WriteFile("explore.ini", other);
                };
            }
            std::deque<ULONG> answers = c.answers;
            answers.push_back(overwrite ? MBID_YES : MBID_NO);
            Save(answers);
            seam_->whileMessageBoxIsOpen = nullptr;
            // After Yes the old backup is asked about, and kept (no answer).
            std::vector<std::string> asked = c.asked;
            if (overwrite && c.backupAskedAfterYes)
                asked.push_back(kOverwriteQuestion);
            EXPECT_EQ(AskedTexts(), asked);
            EXPECT_EQ(IniFile(), overwrite ? QuicklistBytes(kSavedTags) : other);
            EXPECT_EQ(BackupFile(), c.backup);
            EXPECT_EQ(Indicator(), overwrite ? "No Changes" : "Changed");
            Stop();
            ResetProgramState();
        }
    }
}

// An interrupted save in place left the file half written and its previous
// version beside it. The next start says so, names the copy and offers the
// previous version back: Yes puts it back byte for byte, into both names of
// the file; No leaves both as they are.
TEST_F(SaveTest, AnInterruptedSaveIsToldAtTheNextStartAndThePreviousVersionCanBeTakenBack)
{
    const std::string previous = QuicklistBytes(kThreeTags);
    const std::string mixed = QuicklistBytes(kSavedTags).substr(0, 75) + previous.substr(75);
    ASSERT_NE(mixed, previous);
    for (const bool takeBack : {true, false}) {
        SCOPED_TRACE(takeBack ? "taken back" : "left");
        WriteFile("explore.ini", mixed);
        ASSERT_EQ(::link(Path("explore.ini").c_str(), Path("second-name.ini").c_str()), 0);
        const std::string copy = WriteFile("explore.ini.tivora-previous", previous);
        seam_->messageBoxAnswers = {static_cast<ULONG>(takeBack ? MBID_YES : MBID_NO)};
        seam_->answerWhenEmpty = MBID_OK;
        Start();
        ASSERT_FALSE(seam_->asked.empty());
        EXPECT_EQ(seam_->asked[0].text, "   A save of\n   " + Path("explore.ini") +
                                            "\n   was interrupted ! The File may be damaged.\n   Its previous "
                                            "version is kept in\n   " +
                                            copy + "\n\n   Take the previous version back ?");
        EXPECT_EQ(seam_->asked[0].style & (MB_YESNO | MB_DEFBUTTON2), MB_YESNO | MB_DEFBUTTON2) << "No is the default";
        EXPECT_EQ(IniFile(), takeBack ? previous : mixed);
        EXPECT_EQ(ReadFile(Path("second-name.ini")), IniFile());
        EXPECT_EQ(Exists("explore.ini.tivora-previous"), !takeBack);
        if (takeBack) {
            EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
        }
        Stop();
        ResetProgramState();
        QFile::remove(QString::fromStdString(Path("second-name.ini")));
        QFile::remove(QString::fromStdString(copy));
    }
}

// While the previous version of an interrupted save is still there, Save
// asks before it goes over the file; No writes nothing. Yes writes the tags,
// removes the copy and makes no backup of a file that may be damaged.
TEST_F(SaveTest, SaveAsksBeforeItGoesOverTheFileOfAnInterruptedSave)
{
    const std::string copy = WriteFile("explore.ini.tivora-previous", "the previous version\r\n");
    WriteFile("explore.tvb", "a good backup\r\n");
    StartOn(QuicklistBytes(kThreeTags));
    Command(cmd::Demote);
    const std::string saveOver = "   A save of this File was interrupted !\n   Its previous version is kept in\n   " + copy +
                                 "\n\n   Save over the File anyway ? The previous version\n   is then removed, and no "
                                 "backup is made.";
    Save({MBID_YES, MBID_NO});
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kSaveQuestion, saveOver}));
    EXPECT_EQ(IniFile(), QuicklistBytes(kThreeTags));
    EXPECT_TRUE(Exists("explore.ini.tivora-previous"));

    Save({MBID_YES, MBID_YES});
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kSaveQuestion, saveOver}));
    EXPECT_EQ(IniFile(), QuicklistBytes(kSavedTags));
    EXPECT_FALSE(Exists("explore.ini.tivora-previous"));
    EXPECT_EQ(BackupFile(), "a good backup\r\n");
    EXPECT_EQ(Indicator(), "No Changes");
}

// Save as onto a file whose save was interrupted asks as Save does.
TEST_F(SaveTest, SaveAsAsksBeforeItGoesOverTheFileOfAnInterruptedSave)
{
    StartOn(QuicklistBytes(kThreeTags));
    const std::string other = WriteFile("other.ini", "the damaged file\r\n");
    const std::string copy = WriteFile("other.ini.tivora-previous", "the previous version\r\n");
    for (const ULONG answer : {MBID_NO, MBID_YES}) {
        seam_->asked.clear();
        seam_->fileAnswers.push_back({true, other});
        seam_->messageBoxAnswers = {answer};
        Command(cmd::SaveAs);
        Pump();
        ASSERT_EQ(seam_->asked.size(), 2u);
        EXPECT_NE(seam_->asked[1].text.find(copy), std::string::npos) << seam_->asked[1].text;
        EXPECT_EQ(ReadFile(other), answer == MBID_YES ? QuicklistBytes(kThreeTags) : "the damaged file\r\n");
        EXPECT_EQ(Exists("other.ini.tivora-previous"), answer != MBID_YES);
    }
}

// A write in place that fails says "unchanged" only when the file was read
// back whole; when the old bytes could not be put back, it says where the
// previous version is, and the next start offers it back.
TEST_F(SaveTest, AFailedWriteInPlaceSaysWhereThePreviousVersionIs)
{
    StartOn(QuicklistBytes(kThreeTags));
    Settings.Create_Backup = 0;
    ASSERT_EQ(::link(Path("explore.ini").c_str(), Path("second-name.ini").c_str()), 0);
    Command(cmd::Demote);
    DosFailNextSaveStep(SAVE_STEP_WRITE);
    Save({MBID_YES, MBID_OK});
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kSaveQuestion, kNotWritten}));
    EXPECT_EQ(IniFile(), QuicklistBytes(kThreeTags));

    DosFailNextSaveStep(SAVE_STEP_WRITE);
    DosFailNextSaveStep(SAVE_STEP_RESTORE);
    Save({MBID_YES, MBID_OK});
    const std::string copy = Path("explore.ini.tivora-previous");
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{kSaveQuestion, "Could not write the File !\nThe File may be "
                                                                     "damaged. Its previous version is kept in\n" +
                                                                         copy + "\nAborting... "}));
    EXPECT_EQ(ReadFile(copy), QuicklistBytes(kThreeTags));
    EXPECT_EQ(Indicator(), "Changed");

    seam_->messageBoxAnswers = {MBID_YES};
    Restart();
    EXPECT_EQ(IniFile(), QuicklistBytes(kThreeTags));
    EXPECT_EQ(ReadFile(Path("second-name.ini")), QuicklistBytes(kThreeTags));
    EXPECT_FALSE(Exists("explore.ini.tivora-previous"));
}

// A save whose rename the disk did not confirm is told as a failure: the
// file holds the tags, the indicator keeps saying "Changed", and the next
// save writes again without taking the file for another program's.
TEST_F(SaveTest, ASaveTheDiskDidNotConfirmIsToldAndCanBeMadeAgain)
{
    StartOn(QuicklistBytes(kThreeTags));
    Settings.Create_Backup = 0;
    Command(cmd::Demote);
    DosFailNextSaveStep(SAVE_STEP_SYNC_FOLDER);
    Save({MBID_YES, MBID_OK});
    EXPECT_EQ(AskedTexts(),
              (std::vector<std::string>{kSaveQuestion,
                                        "The File was written, but the Disk did not confirm it !\nAfter a power loss "
                                        "it may hold its previous version.\nSave again to be sure."}));
    EXPECT_EQ(IniFile(), QuicklistBytes(kSavedTags));
    EXPECT_EQ(Indicator(), "Changed");
    Save({MBID_YES});
    EXPECT_EQ(AskedTexts(), std::vector<std::string>{kSaveQuestion});
    EXPECT_EQ(Indicator(), "No Changes");
}

// The command line saves as the window does, and answers every question
// No: another program's change, made at any moment up to the last step, is
// kept, and so is the file of an interrupted save.
class CommandLineSaveTest : public SaveTest {
protected:
    int Sort(const std::string& file)
    {
        CommandLine line;
        line.action = CommandLine::Action::Sort;
        line.file = file;
        return RunWithoutWindow(line);
    }
};

TEST_F(CommandLineSaveTest, KeepsAChangeMadeWhileItSavesAndTheFileOfAnInterruptedSave)
{
    const std::string path = WriteFile("explore.ini", QuicklistBytes(kSavedTags));
    const std::string other = "[quicklist]\r\nquicklist= Written by another\r\nhttp://o/\r\n";
    DosWhenNextSaveIsReady([&] { WriteFile("explore.ini", other); });
    EXPECT_EQ(Sort(path), 1);
    EXPECT_EQ(IniFile(), other);

    WriteFile("explore.ini", QuicklistBytes(kSavedTags));
    WriteFile("explore.ini.tivora-previous", "the previous version\r\n");
    EXPECT_EQ(Sort(path), 1);
    EXPECT_EQ(IniFile(), QuicklistBytes(kSavedTags));
    EXPECT_EQ(ReadFile(Path("explore.ini.tivora-previous")), "the previous version\r\n");

    QFile::remove(QString::fromStdString(Path("explore.ini.tivora-previous")));
    EXPECT_EQ(Sort(path), 0);
    EXPECT_EQ(IniFile(), QuicklistBytes(kThreeTags));
}

}  // namespace
