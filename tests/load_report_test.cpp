// The document's loader on its own: it reports what came of a load (which
// message, about which file) and tells nobody itself, so no message box is
// asked and nothing is posted, whatever the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "document/change_tracking.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "platform/pm.h"
#include "tests/support/owner_window.h"

namespace {

using namespace std::string_literals;

// Ends right after the section line, so a case appends only its tag lines: kHead + "quicklist=
// A\r\na\r\n" is a file with one tag.
const std::string kHead = "; Tivora quick list\r\nHomePage=http://home/\r\n\r\n[quicklist]\r\n";

// The members are public because the make functions of the cases, which are no members, call Write
// and use folder.
class LoadReportTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // scratch folder.
        ASSERT_TRUE(folder.isValid());
        DocumentFile = {};
        ChangeTracker = {};
        TagStore = {};
        TagStore.TitleList = ownerWindow.Child(WC_LISTBOX, 10);
        TagStore.UrlList = ownerWindow.Child(WC_LISTBOX, 11);
        QMSG message;
        // Empties the queue, since AnythingPosted would take a message left from before for one
        // posted by the load.
        while (WinPeekMsg(0, &message, NULLHANDLE, 0, 0, PM_REMOVE) != FALSE) {
        }
    }

    void TearDown() override
    {
        // Releasing comes before the reset: the release calls take no argument, and clearing
        // DocumentFile first would drop its FileBuffer pointer while the block is still held.
        DosFailNextAllocation(false);
        ReleaseFileBuffers();
        ReleaseChangeBaseline();
        DocumentFile = {};
        ChangeTracker = {};
        TagStore = {};
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
        // The stream is a temporary, flushed and closed at the end of this statement, so the file
        // is complete before it is loaded. Binary mode keeps the \r\n and NUL bytes as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    LoadReport Load(const std::string& path)
    {
        // The loader gets its path through this global, not as an argument, so it must be set
        // before the call.
        DocumentFile.LoadPath = path;
        return LoadQuicklist(TagStore.TitleList, TagStore.UrlList);
    }

    static bool AnythingPosted()
    {
        QMSG message;
        // PM_NOREMOVE leaves the message in the queue, so asking twice gives the same answer.
        return WinPeekMsg(0, &message, NULLHANDLE, 0, 0, PM_NOREMOVE) != FALSE;
    }

    QTemporaryDir folder;
    DialogSeam seam;
    OwnerWindow ownerWindow{"LoadReportTestOwner"};
};

struct ReportCase {
    // Becomes part of the gtest test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Makes the file and returns its path.
    std::function<std::string(LoadReportTest&)> make;
    LoadOutcome outcome;
    // Checked apart from the outcome because one outcome can have several messages: Refused comes
    // with IsFolder and with HasNulBytes.
    LoadMessage message;
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class LoadReportCaseTest : public LoadReportTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(LoadReportCaseTest, ReportsTheOutcomeAndTellsNobody)
{
    const ReportCase& c = GetParam();
    const std::string path = c.make(*this);
    const LoadReport report = Load(path);
    // Disarms a planned failure that the load did not use up.
    DosFailNextAllocation(false);

    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(report.message, c.message);
    EXPECT_EQ(report.path, path);
    // The streamed text is evaluated only when the check fails, which means asked has an element
    // 0.
    EXPECT_TRUE(seam.asked.empty()) << seam.asked[0].text;
    EXPECT_FALSE(AnythingPosted());
}

// The NulBytes text needs its s suffix: a plain literal would be appended only up to the \0,
// leaving a file without any NUL byte.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadReportCaseTest,
    ::testing::Values(
        ReportCase{"Loaded", [](LoadReportTest& test) { return test.Write("a.ini", kHead + "quicklist= A\r\na\r\n"); },
                   LoadOutcome::Loaded, LoadMessage::None},
        ReportCase{"NoSection", [](LoadReportTest& test) { return test.Write("a.ini", "a\r\nb\r\n"); },
                   LoadOutcome::NoSection, LoadMessage::NoSection},
        ReportCase{"Missing", [](LoadReportTest& test) { return test.folder.filePath("none.ini").toStdString(); },
                   LoadOutcome::NotFound, LoadMessage::FileNotFound},
        ReportCase{"Folder",
                   [](LoadReportTest& test) {
                       QDir(test.folder.path()).mkdir("d.ini");
                       return test.folder.filePath("d.ini").toStdString();
                   },
                   LoadOutcome::Refused, LoadMessage::IsFolder},
        ReportCase{"NulBytes",
                   [](LoadReportTest& test) { return test.Write("a.ini", kHead + "quicklist= A\r\na\0b\r\n"s); },
                   LoadOutcome::Refused, LoadMessage::HasNulBytes},
        ReportCase{"OutOfMemory",
                   [](LoadReportTest& test) {
                       const std::string path = test.Write("a.ini", kHead + "quicklist= A\r\na\r\n");
                       // Armed after the file is written, so the failure is waiting when the load
                       // allocates. The bytes equal those of the Loaded case, so only the failure
                       // can change the outcome.
                       DosFailNextAllocation(true);
                       return path;
                   },
                   LoadOutcome::OutOfMemory, LoadMessage::NoMemory}),
    [](const auto& named) { return std::string(named.param.name); });

// A missing file changes nothing until the caller, having told the user,
// makes it the document: an empty quick list of that name.
TEST_F(LoadReportTest, AMissingFileBecomesTheDocumentOnlyWhenTaken)
{
    // One tag is loaded first, so that the checks after the failed load have a document that could
    // have been disturbed.
    ASSERT_EQ(Load(Write("a.ini", kHead + "quicklist= A\r\na\r\n")).outcome, LoadOutcome::Loaded);
    const std::string missing = folder.filePath("new.ini").toStdString();
    ASSERT_EQ(Load(missing).outcome, LoadOutcome::NotFound);
    EXPECT_EQ(TagStore.TagCount, 1);
    EXPECT_EQ(DocumentFile.IniPath, folder.filePath("a.ini").toStdString());

    // Takes no path: the name comes from the state the failed load left behind, so no other load
    // may come between.
    TakeMissingFile();
    EXPECT_EQ(TagStore.TagCount, 0);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(TagStore.TitleList, LM_QUERYITEMCOUNT, 0, 0)), 0);
    EXPECT_EQ(DocumentFile.IniPath, missing);
    EXPECT_EQ(DocumentFile.FileCaption, "File - " + missing);
    EXPECT_EQ(ChangeTracker.ChangeState, kNoChanges);
}

}  // namespace
