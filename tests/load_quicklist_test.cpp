// Loading a quick list file into the two lists: the tags, the paths and
// captions, the messages, and what a refused or failed load leaves behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/load_messages.h"
#include "document/change_tracking.h"
#include "document/document_file.h"
#include "document/tag_image.h"
#include "document/tag_store.h"
#include "platform/pm.h"
#include "tests/support/owner_window.h"
#include "ui/child_windows.h"
#include "ui/status_fields.h"

namespace {

using namespace std::string_literals;
using Tag = std::pair<std::string, std::string>;

constexpr ULONG kErrorStyle = 0x4020;
constexpr ULONG kNoticeStyle = 0x4010;
const char* const kErrorCaption = "An Error occured:";
const char* const kNotification = "Program - Notification";
const char* const kFileNotFound = "   File not found !";
const char* const kNoSection = "  No QuickList-Tags or\n  no [quicklist] Section\n  found in INI-File !";
const char* const kNoMemory = "Could not allocate enough Memory !\n Program will terminate.";

// Three kept lines and the header, each with CR LF.
const std::string kHead = "; Tivora quick list\r\nHomePage=http://home/\r\n\r\n[quicklist]\r\n";

std::string Section(int tags)
{
    std::string section;
    for (int i = 0; i < tags; ++i)
        section += "quicklist= Title " + std::to_string(i) + "\r\nhttp://example.org/" + std::to_string(i) + "\r\n";
    return section;
}

// Whether drawing was on at each item insertion, per list.
std::vector<std::pair<HWND, bool>> g_insertions;
PFNWP g_listProc = nullptr;

MRESULT RecordingListProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == LM_INSERTITEM)
        g_insertions.emplace_back(hwnd, WinIsWindowUpdateEnabled(hwnd) != FALSE);
    return g_listProc(hwnd, msg, mp1, mp2);
}

std::vector<QMSG> TakePostedMessages()
{
    std::vector<QMSG> taken;
    QMSG message;
    while (WinPeekMsg(0, &message, NULLHANDLE, 0, 0, PM_REMOVE) != FALSE)
        taken.push_back(message);
    return taken;
}

class LoadQuicklistTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        DocumentFile = {};
        ChangeTracker = {};
        TagStore = {};
        TagStore.TitleList = titleList;
        TagStore.UrlList = urlList;
        ChildWindows = {};
        ChildWindows.ChangeStateField = changeStateField;
        ChildWindows.MessageLine = messageLine;
        ShowChangeStateWith(ShowChangeStateInField);
        liveBlocks = DosLiveMemoryBlocks();
    }

    void TearDown() override
    {
        DosFailNextAllocation(false);
        ReleaseFileBuffers();
        ReleaseChangeBaseline();
        EXPECT_EQ(DosLiveMemoryBlocks(), liveBlocks) << "a block outlived the document";
        DocumentFile = {};
        ChangeTracker = {};
        TagStore = {};
        ChildWindows = {};
        TakePostedMessages();
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    void Load(const std::string& path)
    {
        DocumentFile.LoadPath = path;
        LoadQuicklistAndTell(owner, titleList, urlList, messageLine);
    }

    std::vector<Tag> ListedTags()
    {
        const SHORT titles = SHORT1FROMMR(WinSendMsg(titleList, LM_QUERYITEMCOUNT, 0, 0));
        const SHORT urls = SHORT1FROMMR(WinSendMsg(urlList, LM_QUERYITEMCOUNT, 0, 0));
        EXPECT_EQ(titles, urls) << "the two lists hold the same number of items";
        std::vector<Tag> tags;
        for (SHORT i = 0; i < titles && i < urls; ++i) {
            ReadTag(i);
            tags.emplace_back(TitleBuffer, UrlBuffer);
        }
        return tags;
    }

    static std::string TextOf(HWND hwnd)
    {
        std::string text(static_cast<std::size_t>(WinQueryWindowTextLength(hwnd)) + 1, '\0');
        text.resize(static_cast<std::size_t>(WinQueryWindowText(hwnd, static_cast<LONG>(text.size()), text.data())));
        return text;
    }

    QTemporaryDir folder;
    DialogSeam seam;
    OwnerWindow ownerWindow{"LoadQuicklistTestOwner"};
    HWND owner = ownerWindow.hwnd();
    HWND titleList = ownerWindow.Child(WC_LISTBOX, 10);
    HWND urlList = ownerWindow.Child(WC_LISTBOX, 11);
    HWND messageLine = ownerWindow.Child(WC_ENTRYFIELD, 12);
    HWND changeStateField = ownerWindow.Child(WC_ENTRYFIELD, 13);
    ULONG liveBlocks = 0;
};

TEST_F(LoadQuicklistTest, LoadsTheSectionsTagsAndNamesTheFile)
{
    const std::string path = Write("explore.ini", kHead + "quicklist= A\r\na\r\nquicklist= B\r\nb\r\n");
    Load(path);

    EXPECT_TRUE(seam.asked.empty());
    EXPECT_EQ(ListedTags(), (std::vector<Tag>{{"A", "a"}, {"B", "b"}}));
    EXPECT_EQ(TagStore.TagCount, 2);
    EXPECT_EQ(DocumentFile.FirstTagLine, 4);
    EXPECT_EQ(DocumentFile.LineCount, 8u);
    EXPECT_EQ(DocumentFile.FileTagCount, 2);
    EXPECT_EQ(DocumentFile.IniPath, path);
    const std::string backup = folder.filePath("explore.tvb").toStdString();
    EXPECT_EQ(DocumentFile.BackupPath, backup);
    EXPECT_EQ(DocumentFile.FileCaption, "File - " + path);
    EXPECT_EQ(DocumentFile.BackupCaption, "Backupfile - " + backup);
    EXPECT_EQ(TextOf(messageLine), "Loading " + path);

    // The file's bytes are kept as read, with a table of its lines.
    ASSERT_NE(DocumentFile.FileBuffer, nullptr);
    ASSERT_NE(DocumentFile.LineTable, nullptr);
    const std::string bytes = kHead + "quicklist= A\r\na\r\nquicklist= B\r\nb\r\n";
    EXPECT_EQ(std::string_view(DocumentFile.FileBuffer, DocumentFile.FileSize), bytes);
    const std::vector<std::string> lines = {"; Tivora quick list", "HomePage=http://home/", "", "[quicklist]",
                                            "quicklist= A", "a", "quicklist= B", "b"};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(bytes.substr(DocumentFile.LineTable[k].start, DocumentFile.LineTable[k].length), lines[k]) << k;
        EXPECT_EQ(DocumentFile.LineTable[k].end, quicklist::LineEnd::CrLf) << "line " << k;
    }

    // The loaded tags are the baseline.
    EXPECT_EQ(TextOf(changeStateField), "No Changes");
    EXPECT_EQ(ChangeTracker.ChangeState, kNoChanges);
    EXPECT_EQ(ChangeTracker.BaselineCount, 2);
    ASSERT_TRUE(ChangeTracker.BaselinePresent);
    EXPECT_EQ(ImageTitle(ChangeTracker.ChangeBaseline, 1), "B");
    EXPECT_EQ(ImageUrl(ChangeTracker.ChangeBaseline, 1), "b");
}

TEST_F(LoadQuicklistTest, AppendsWithTheListsDrawingOffAndTurnsItBackOn)
{
    g_insertions.clear();
    g_listProc = WinSubclassWindow(titleList, RecordingListProc);
    ASSERT_EQ(WinSubclassWindow(urlList, RecordingListProc), g_listProc);
    Load(Write("explore.ini", kHead + Section(3)));

    ASSERT_EQ(g_insertions.size(), 6u);
    for (const auto& [list, drawing] : g_insertions)
        EXPECT_FALSE(drawing) << (list == titleList ? "title list" : "URL list");
    EXPECT_TRUE(WinIsWindowUpdateEnabled(titleList));
    EXPECT_TRUE(WinIsWindowUpdateEnabled(urlList));
    EXPECT_TRUE(WinIsWindowVisible(titleList));
    EXPECT_TRUE(WinIsWindowVisible(urlList));
}

struct SectionCase {
    const char* name;
    std::string section;
    std::vector<Tag> tags;
};
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }

class LoadSectionTest : public LoadQuicklistTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(LoadSectionTest, ListsTheTagsTheLinesPairInto)
{
    Load(Write("explore.ini", kHead + GetParam().section));
    EXPECT_TRUE(seam.asked.empty());
    EXPECT_EQ(ListedTags(), GetParam().tags);
    EXPECT_EQ(TagStore.TagCount, static_cast<SHORT>(GetParam().tags.size()));
    EXPECT_EQ(TextOf(changeStateField), "No Changes");
}

INSTANTIATE_TEST_SUITE_P(
    Sections, LoadSectionTest,
    ::testing::Values(
        SectionCase{"OddLinesWithLineEnd", "quicklist= A\r\na\r\nquicklist= B\r\n", {{"A", "a"}, {"B", ""}}},
        SectionCase{"BlankLineAfterTheLastUrl", "quicklist= A\r\na\r\n\r\n", {{"A", "a"}}},
        SectionCase{"LastUrlWithoutLineEnd", "quicklist= A\r\na\r\nquicklist= B\r\nb", {{"A", "a"}, {"B", "b"}}},
        SectionCase{"LastTitleWithoutLineEnd", "quicklist= A\r\na\r\nquicklist= B", {{"A", "a"}, {"B", ""}}},
        SectionCase{"BlankLinesAfterTheLastTag", "quicklist= A\r\na\r\n\r\n\r\n\r\n", {{"A", "a"}}},
        SectionCase{"HeaderInsideTitlesAndUrls",
                    "quicklist= [quicklist]\r\nhttp://x/?[quicklist]\r\nquicklist= B\r\nb\r\n",
                    {{"[quicklist]", "http://x/?[quicklist]"}, {"B", "b"}}},
        SectionCase{"EmptySection", "", {}},
        SectionCase{"ShortTitleLines", "quicklist=\r\na\r\nquicklist= \r\nb\r\n", {{"", "a"}, {"", "b"}}},
        SectionCase{"PrefixVariants", "QuickList=Title\r\nurl\r\nquicklist=  B\r\nb\r\nQUICKLIST=\r\nc\r\n",
                    {{"Title", "url"}, {" B", "b"}, {"", "c"}}},
        SectionCase{"EmptyUrlLines", "quicklist= A\r\n\r\nquicklist= B\r\n\r\n\r\n", {{"A", ""}, {"B", ""}}},
        SectionCase{"LoneCrsStayInTheirLines", "quicklist= A\rx\r\na\ry\r\nquicklist= B\r\nb\r!",
                    {{"A\rx", "a\ry"}, {"B", "b\r!"}}},
        SectionCase{"LfAndMixedLineEnds", "quicklist= A\nB\nquicklist= C\r\nc\r\r\n\n",
                    {{"A", "B"}, {"C", "c\r"}}},
        SectionCase{"ByteForByteText", "quicklist= Caf\xC3\xA9 \xE2\x82\xAC\r\nhttp://x/\x82\r\n",
                    {{"Caf\xC3\xA9 \xE2\x82\xAC", "http://x/\x82"}}}),
    [](const auto& named) { return std::string(named.param.name); });

struct MissingSectionCase {
    const char* name;
    std::string data;
};
void PrintTo(const MissingSectionCase& c, std::ostream* os) { *os << c.name; }

class MissingSectionTest : public LoadQuicklistTest, public ::testing::WithParamInterface<MissingSectionCase> {};

TEST_P(MissingSectionTest, TellsAndKeepsTheFileWithoutTags)
{
    // A state the load must leave alone.
    ChangeTracker.BaselineCount = 7;
    ChangeTracker.BaselinePresent = true;
    SetChangeState(kChanged);

    const std::string path = Write("dir.v2.ini", GetParam().data);
    Load(path);

    ASSERT_EQ(seam.asked.size(), 1u);
    EXPECT_EQ(seam.asked[0].text, kNoSection);
    EXPECT_EQ(seam.asked[0].caption, kNotification);
    EXPECT_EQ(seam.asked[0].style, kNoticeStyle);
    EXPECT_EQ(seam.asked[0].owner, owner);
    EXPECT_EQ(TagStore.TagCount, 0);
    EXPECT_TRUE(ListedTags().empty());
    EXPECT_EQ(DocumentFile.FirstTagLine, 0);
    EXPECT_EQ(DocumentFile.IniPath, path);
    EXPECT_EQ(DocumentFile.BackupPath, folder.filePath("dir.v2.tvb").toStdString());
    EXPECT_EQ(DocumentFile.FileCaption, "File - " + path);
    EXPECT_EQ(DocumentFile.BackupCaption, "Backupfile - " + DocumentFile.BackupPath);
    EXPECT_NE(DocumentFile.FileBuffer, nullptr);
    EXPECT_NE(DocumentFile.LineTable, nullptr);
    EXPECT_EQ(ChangeTracker.BaselineCount, 7);
    EXPECT_EQ(ChangeTracker.ChangeState, kChanged);
    EXPECT_EQ(TextOf(changeStateField), "Changed");
}

INSTANTIATE_TEST_SUITE_P(
    Files, MissingSectionTest,
    ::testing::Values(MissingSectionCase{"HeaderInOtherCase", "a\r\nb\r\nc\r\n[QuickList]\r\nquicklist= A\r\na\r\n"},
                      MissingSectionCase{"HeaderInsideALine", "a\n; [quicklist]\nquicklist= A\na\n"},
                      MissingSectionCase{"EmptyFile", ""}),
    [](const auto& named) { return std::string(named.param.name); });

// The header may be any line of the file, the first one too.
TEST_F(LoadQuicklistTest, FindsTheHeaderOnAnyLine)
{
    for (const std::string head : {"[quicklist]\r\n", "a\r\n[quicklist]\r\n", "a\nb\n[quicklist]\n"}) {
        Load(Write("explore.ini", head + "quicklist= A\r\na\r\n"));
        EXPECT_TRUE(seam.asked.empty()) << head;
        EXPECT_EQ(ListedTags(), (std::vector<Tag>{{"A", "a"}})) << head;
        seam.asked.clear();
    }
}

// How a refused file is made: it returns the path to load.
using MakeFile = std::function<std::string(LoadQuicklistTest&)>;

struct RefusalCase {
    const char* name;
    MakeFile make;
    const char* text = nullptr;  // the exact text, or nullptr
    const char* mentions = "";   // a part the text holds
    bool namesTheFile = false;   // the text holds the file's path
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusedLoadTest : public LoadQuicklistTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedLoadTest, LeavesTheDocumentAsItWas)
{
    const RefusalCase& c = GetParam();
    Load(Write("explore.ini", kHead + "quicklist= A\r\na\r\nquicklist= B\r\nb\r\n"));
    ASSERT_TRUE(seam.asked.empty());
    const DocumentFileRecord before = DocumentFile;
    const ChangeTrackerRecord trackerBefore = ChangeTracker;
    const ULONG blocksBefore = DosLiveMemoryBlocks();

    const std::string path = c.make(*this);
    if (path.empty())
        GTEST_SKIP() << "this machine cannot make the file";
    // A load that waits for ever ends the test instead.
    ::alarm(30);
    Load(path);
    ::alarm(0);
    DosFailNextRead(false);

    ASSERT_EQ(seam.asked.size(), 1u);
    if (c.text != nullptr) {
        EXPECT_EQ(seam.asked[0].text, c.text);
    }
    EXPECT_NE(seam.asked[0].text.find(c.mentions), std::string::npos) << seam.asked[0].text;
    if (c.namesTheFile) {
        EXPECT_NE(seam.asked[0].text.find(path), std::string::npos) << seam.asked[0].text;
    }
    EXPECT_EQ(seam.asked[0].caption, kErrorCaption);
    EXPECT_EQ(seam.asked[0].style, kErrorStyle);
    EXPECT_EQ(seam.asked[0].owner, owner);

    EXPECT_EQ(ListedTags(), (std::vector<Tag>{{"A", "a"}, {"B", "b"}}));
    EXPECT_EQ(TagStore.TagCount, 2);
    EXPECT_EQ(DocumentFile.IniPath, before.IniPath);
    EXPECT_EQ(DocumentFile.BackupPath, before.BackupPath);
    EXPECT_EQ(DocumentFile.FileCaption, before.FileCaption);
    EXPECT_EQ(DocumentFile.BackupCaption, before.BackupCaption);
    EXPECT_EQ(DocumentFile.FileBuffer, before.FileBuffer);
    EXPECT_EQ(DocumentFile.LineTable, before.LineTable);
    EXPECT_EQ(DocumentFile.FirstTagLine, before.FirstTagLine);
    EXPECT_EQ(DocumentFile.FileSize, before.FileSize);
    EXPECT_EQ(DocumentFile.LineCount, before.LineCount);
    EXPECT_EQ(DocumentFile.FileTagCount, before.FileTagCount);
    EXPECT_EQ(ChangeTracker.ChangeBaseline, trackerBefore.ChangeBaseline);
    EXPECT_EQ(ChangeTracker.ChangeState, trackerBefore.ChangeState);
    EXPECT_EQ(TextOf(messageLine), "Loading " + before.IniPath);
    EXPECT_EQ(DosLiveMemoryBlocks(), blocksBefore) << "the refused file's bytes are released";
}

MakeFile WithBytes(std::string bytes)
{
    return [bytes](LoadQuicklistTest& test) { return test.Write("other.ini", bytes); };
}

// A tag whose title takes this many characters when shown.
std::string TitleOfLength(std::size_t characters, const std::string& character)
{
    std::string title;
    for (std::size_t i = 0; i < characters; ++i)
        title += character;
    return kHead + "quicklist= " + title + "\r\nhttp://x/\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedLoadTest,
    ::testing::Values(
        RefusalCase{"Directory",
                    [](LoadQuicklistTest& test) {
                        const std::string path = test.folder.filePath("other.ini").toStdString();
                        return QDir(test.folder.path()).mkdir("other.ini") ? path : std::string();
                    },
                    nullptr, "is a Folder", true},
        RefusalCase{"Pipe",
                    [](LoadQuicklistTest& test) {
                        const std::string path = test.folder.filePath("other.ini").toStdString();
                        return ::mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
                    },
                    nullptr, "is not a File", true},
        RefusalCase{"Device", [](LoadQuicklistTest&) { return std::string("/dev/null"); }, nullptr,
                    "is not a File", true},
        RefusalCase{"ReadProtected",
                    [](LoadQuicklistTest& test) {
                        if (::geteuid() == 0)
                            return std::string();
                        const std::string path = test.Write("other.ini", kHead);
                        return ::chmod(path.c_str(), 0) == 0 ? path : std::string();
                    },
                    nullptr, "Permission denied", true},
        RefusalCase{"LargerThan256MB",
                    [](LoadQuicklistTest& test) {
                        // Sparse: it takes no room on the disk.
                        const std::string path = test.Write("other.ini", kHead);
                        return ::truncate(path.c_str(), 256L * 1024 * 1024 + 1) == 0 ? path : std::string();
                    },
                    nullptr, "larger than 256 MB", true},
        RefusalCase{"ReadFails",
                    [](LoadQuicklistTest& test) {
                        DosFailNextRead(true);
                        return test.Write("other.ini", kHead + Section(50));
                    },
                    nullptr, "could not be read", true},
        RefusalCase{"NulInSection", WithBytes(kHead + "quicklist= A\r\na\0b\r\n"s), nullptr, "NUL"},
        RefusalCase{"NulInKeptLine", WithBytes("a\0\r\nb\r\nc\r\n[quicklist]\r\n"s), nullptr, "NUL"},
        RefusalCase{"BlankLineBetweenTags", WithBytes(kHead + "quicklist= A\r\na\r\n\r\nquicklist= B\r\nb\r\n"),
                    nullptr,
                    "   Line 7 of the File is not part of a Tag:\n   (a blank Line)\n"
                    "   Tivora can not edit the File\n   without shifting its Tags.",
                    true},
        RefusalCase{"OtherSectionAfterTheTags",
                    WithBytes(kHead + "quicklist= A\r\na\r\n\r\n[other]\r\nkey=value\r\n"),
                    nullptr,
                    "   Line 8 of the File is not part of a Tag:\n   [other]\n"
                    "   Tivora can not edit the File\n   without shifting its Tags.",
                    true},
        RefusalCase{"UrlWhereATitleBelongs",
                    WithBytes(kHead + "quicklist= A\r\na\r\nhttp://www.example.org/a/very/long/path\twith/more\r\n"),
                    nullptr,
                    "   Line 7 of the File is not part of a Tag:\n   http://www.example.org/a/very/long/path^I...\n"
                    "   Tivora can not edit the File\n   without shifting its Tags.",
                    true},
        RefusalCase{"KeyWhereTheFirstTitleBelongsInAnLfFile", WithBytes("[quicklist]\nkey=value\nquicklist= A\na\n"),
                    nullptr,
                    "   Line 2 of the File is not part of a Tag:\n   key=value\n"
                    "   Tivora can not edit the File\n   without shifting its Tags.",
                    true},
        RefusalCase{"MoreThan32767Tags", WithBytes(kHead + Section(32768)), nullptr, "32767"},
        RefusalCase{"MoreThan32767TagsLastWithoutUrl", WithBytes(kHead + Section(32767) + "quicklist= X\r\n"),
                    nullptr, "32767"},
        RefusalCase{"MoreThan32767TagsLastWithoutLineEnd", WithBytes(kHead + Section(32767) + "quicklist= X"),
                    nullptr, "32767"},
        RefusalCase{"TitleLongerThanAnEntryFieldTakes", WithBytes(TitleOfLength(32768, "t")), nullptr,
                    "longer than 32767 Characters"},
        RefusalCase{"UrlLongerThanAnEntryFieldTakes",
                    WithBytes(kHead + "quicklist= A\r\nhttp://x/" + std::string(1 << 20, 'u') + "\r\n"), nullptr,
                    "longer than 32767 Characters"},
        RefusalCase{"CharactersBeyondU+FFFFCountTwice", WithBytes(TitleOfLength(16384, "\xF0\x9F\x98\x80")),
                    nullptr, "longer than 32767 Characters"}),
    [](const auto& named) {
        std::string name = named.param.name;
        std::replace(name.begin(), name.end(), '+', '_');
        return name;
    });

// The command line tells of a refused line on one line that names the file.
TEST_F(LoadQuicklistTest, ALineOfNoTagIsToldOnOneLineWithTheFile)
{
    const std::string path = Write("explore.ini", "[quicklist]\r\nquicklist= A\r\na\r\n  [other]\r\n");
    DocumentFile.LoadPath = path;
    const LoadReport report = LoadQuicklist(titleList, urlList);
    EXPECT_EQ(report.outcome, LoadOutcome::Refused);
    EXPECT_EQ(report.message, LoadMessage::StrayLine);
    EXPECT_EQ(report.line, 4u);
    EXPECT_EQ(report.lineStart, "  [other]");
    EXPECT_EQ(LoadReportText(report), path + ": Line 4 of the File is not part of a Tag:   [other] "
                                             "Tivora can not edit the File without shifting its Tags.");
    EXPECT_TRUE(seam.asked.empty());
}

// The longest texts the entry fields take load, in bytes as many as three
// times their characters.
TEST_F(LoadQuicklistTest, TextsAsLongAsTheEntryFieldsTakeLoad)
{
    for (const std::string& character : {std::string("t"), std::string("\xE6\x97\xA5"), std::string("\x82")}) {
        Load(Write("explore.ini", TitleOfLength(32767, character)));
        EXPECT_TRUE(seam.asked.empty()) << (seam.asked.empty() ? "" : seam.asked[0].text);
        ASSERT_EQ(TagStore.TagCount, 1);
        ReadTag(0);
        EXPECT_EQ(TitleBuffer.size(), 32767 * character.size());
        EXPECT_TRUE(TitleBuffer == TitleOfLength(32767, character).substr(kHead.size() + 11, TitleBuffer.size()));
        seam.asked.clear();
    }
}

// A file that does not exist is a new, empty quick list under that name: a
// Save creates it.
TEST_F(LoadQuicklistTest, AMissingFileIsAnEmptyQuicklistOfThatName)
{
    Load(Write("explore.ini", kHead + Section(2)));
    ASSERT_EQ(TagStore.TagCount, 2);
    const std::string path = folder.filePath("new.ini").toStdString();
    Load(path);

    ASSERT_EQ(seam.asked.size(), 1u);
    EXPECT_EQ(seam.asked[0].text, kFileNotFound);
    EXPECT_EQ(seam.asked[0].caption, kErrorCaption);
    EXPECT_EQ(seam.asked[0].style, kErrorStyle);
    EXPECT_TRUE(ListedTags().empty());
    EXPECT_EQ(TagStore.TagCount, 0);
    EXPECT_EQ(DocumentFile.IniPath, path);
    EXPECT_EQ(DocumentFile.BackupPath, folder.filePath("new.tvb").toStdString());
    EXPECT_EQ(DocumentFile.FileCaption, "File - " + path);
    EXPECT_EQ(DocumentFile.FileBuffer, nullptr);
    EXPECT_EQ(DocumentFile.FirstTagLine, 0);
    EXPECT_EQ(TextOf(changeStateField), "No Changes");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path))) << "a load creates nothing";
}

TEST_F(LoadQuicklistTest, LoadsTheMostTagsTheListsHold)
{
    // 32,767 tags need 65,534 section lines: line indexes beyond 16 bits.
    // The blank line at the end adds no tag.
    std::string data = kHead + Section(32766) + "quicklist= Last \xC3\xA9\r\nhttp://last/\r\n\r\n";
    Load(Write("explore.ini", data));

    EXPECT_TRUE(seam.asked.empty());
    EXPECT_EQ(TagStore.TagCount, 32767);
    EXPECT_EQ(DocumentFile.FirstTagLine, 4);
    EXPECT_EQ(DocumentFile.LineCount, 4u + 65534 + 1);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(titleList, LM_QUERYITEMCOUNT, 0, 0)), 32767);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(urlList, LM_QUERYITEMCOUNT, 0, 0)), 32767);
    ReadTag(0);
    EXPECT_EQ(TitleBuffer, "Title 0");
    EXPECT_EQ(UrlBuffer, "http://example.org/0");
    ReadTag(32766);
    EXPECT_EQ(TitleBuffer, "Last \xC3\xA9");
    EXPECT_EQ(UrlBuffer, "http://last/");
    EXPECT_EQ(TextOf(changeStateField), "No Changes");
}

TEST_F(LoadQuicklistTest, NamesAFileOfAnyPathLength)
{
    // Directories with dots in their names, about 1,500 bytes in all.
    QString directory = folder.path();
    while (directory.size() < 1500) {
        directory += "/d.irectory-with-a-rather-long-name-" + QString::number(directory.size());
        ASSERT_TRUE(QDir().mkpath(directory));
    }
    const std::string path = (directory + "/quicklist").toStdString();
    std::ofstream(path, std::ios::binary) << kHead << "quicklist= A\r\na\r\n";
    Load(path);

    EXPECT_TRUE(seam.asked.empty());
    EXPECT_EQ(TagStore.TagCount, 1);
    EXPECT_EQ(DocumentFile.IniPath, path);
    EXPECT_EQ(DocumentFile.BackupPath, path + ".tvb");
    EXPECT_EQ(DocumentFile.FileCaption, "File - " + path);
    EXPECT_EQ(DocumentFile.BackupCaption, "Backupfile - " + path + ".tvb");
    EXPECT_EQ(TextOf(messageLine), "Loading " + path);
}

class OutOfMemoryTest : public LoadQuicklistTest, public ::testing::WithParamInterface<ULONG> {};

TEST_P(OutOfMemoryTest, TellsAndEndsTheProgram)
{
    TakePostedMessages();
    const std::string path = Write("explore.ini", kHead + Section(2));
    DosFailAllocationAfter(GetParam());
    Load(path);

    ASSERT_EQ(seam.asked.size(), 1u);
    EXPECT_EQ(seam.asked[0].text, kNoMemory);
    EXPECT_EQ(seam.asked[0].caption, kNotification);
    EXPECT_EQ(seam.asked[0].style, kNoticeStyle);
    bool quitToOwner = false;
    for (const QMSG& message : TakePostedMessages())
        quitToOwner = quitToOwner || (message.msg == WM_QUIT && message.hwnd == owner);
    EXPECT_TRUE(quitToOwner);
    EXPECT_TRUE(ListedTags().empty());
    EXPECT_EQ(TagStore.TagCount, 0);
    ReleaseFileBuffers();
    EXPECT_EQ(DosLiveMemoryBlocks(), liveBlocks);
}

// The file's bytes are the first block a load takes, its line table the second.
INSTANTIATE_TEST_SUITE_P(Blocks, OutOfMemoryTest, ::testing::Values(1u, 2u),
                         [](const auto& named) { return named.param == 1 ? "FileBuffer" : "LineTable"; });

TEST_F(LoadQuicklistTest, ALaterLoadReleasesTheEarlierFilesBlocks)
{
    Load(Write("first.ini", kHead + Section(2)));
    const ULONG blocksAfterFirst = DosLiveMemoryBlocks();
    ClearTags();
    TagStore.TagCount = 0;
    Load(Write("second.ini", kHead + Section(3)));

    EXPECT_EQ(TagStore.TagCount, 3);
    EXPECT_EQ(DosLiveMemoryBlocks(), blocksAfterFirst);
    ReleaseFileBuffers();
    ReleaseChangeBaseline();
    EXPECT_EQ(DosLiveMemoryBlocks(), liveBlocks);
}

}  // namespace
