// tivora --check-links: one line a tag in the tags' order, each link asked
// once, and the exit status.
#include <gtest/gtest.h>

#include <atomic>

#include "app/command_line.h"
#include "app/scripted_commands.h"
#include "tests/support/program_fixture.h"
#include "tests/support/web_server.h"

namespace {

// Runs the command inside the test process against a local web server and compares its standard
// output and return status with exact expected values. SetUp registers the server's routes and
// starts it; each test then writes a tag file whose links point at those routes, at local files or
// at a name that cannot resolve, and passes its path to CheckLinks.
class CheckLinksCommandTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        httplib::Server& s = web_.server();
        s.Get("/ok", [this](const httplib::Request&, httplib::Response&) { ++okAsked_; });
        // The Location is a bare path, yet the expected line shows the full web_.Url("/new"), so
        // the target has to be resolved against the link asked.
        s.Get("/old", [](const httplib::Request&, httplib::Response& r) {
            r.status = 301;
            r.set_header("Location", "/new");
        });
        s.Get("/new", [](const httplib::Request&, httplib::Response&) {});
        s.Get("/gone", [](const httplib::Request&, httplib::Response& r) { r.status = 410; });
        // A fatal failure here makes gtest skip the test body, so no test runs without its server.
        ASSERT_TRUE(web_.Start());
    }

    // Replaces printed with what this one run wrote, so a test can call it repeatedly with the
    // same string.
    int CheckLinks(const std::string& file, std::string& printed)
    {
        CommandLine line;
        line.action = CommandLine::Action::CheckLinks;
        line.file = file;
        ::testing::internal::CaptureStdout();
        const int status = RunWithoutWindow(line);
        printed = ::testing::internal::GetCapturedStdout();
        return status;
    }

    WebServer web_;
    // Atomic because the handler counts on a server thread while the test reads it on its own.
    std::atomic<int> okAsked_{0};
};

TEST_F(CheckLinksCommandTest, PrintsEveryTagsStateInTheTagsOrder)
{
    const std::string missing = "file://" + Path("missing.html");
    const std::string path = WriteFile("explore.ini", QuicklistBytes({{"Fine", web_.Url("/ok")},
                                                                      {"Mail", "mailto:a@example.org"},
                                                                      {"Old", web_.Url("/old")},
                                                                      {"Fine again", web_.Url("/ok")},
                                                                      {"Gone", web_.Url("/gone")},
                                                                      {"Here", "file://" + Path("explore.ini")},
                                                                      {"Lost", missing}}));
    std::string printed;
    EXPECT_EQ(CheckLinks(path, printed), 0);
    // Tabs separate state, status, link, redirect target and title; without a redirect the target
    // is empty, leaving two tabs together. The status is 0 for mailto and file links, which get no
    // HTTP answer.
    EXPECT_EQ(printed, "OK\t200\t" + web_.Url("/ok") + "\t\tFine\n"
                       "Skipped\t0\tmailto:a@example.org\t\tMail\n"
                       "Moved\t301\t" + web_.Url("/old") + "\t" + web_.Url("/new") + "\tOld\n"
                       "OK\t200\t" + web_.Url("/ok") + "\t\tFine again\n"
                       "Dead\t410\t" + web_.Url("/gone") + "\t\tGone\n"
                       "OK\t0\tfile://" + Path("explore.ini") + "\t\tHere\n"
                       "Dead\t0\t" + missing + "\t\tLost\n");
    EXPECT_EQ(okAsked_, 1) << "a link shared by two tags is asked for once";
}

// A name that does not resolve is a dead site only when some site answered;
// with no answer at all (no network) it is failing. A missing file is dead
// either way.
TEST_F(CheckLinksCommandTest, UnresolvedNamesAreDeadOnlyWhenSomeSiteAnswered)
{
    const std::string missing = "file://" + Path("missing.html");
    std::string printed;
    const std::string alone =
        WriteFile("alone.ini", QuicklistBytes({{"Nowhere", "http://nowhere.invalid/"}, {"Lost", missing}}));
    // Dead or failing links still give status 0.
    EXPECT_EQ(CheckLinks(alone, printed), 0);
    EXPECT_EQ(printed.substr(0, printed.find('\t')), "Failing") << printed;
    EXPECT_NE(printed.find("Dead\t0\t" + missing), std::string::npos) << printed;

    // The unresolved name comes first, so its printed state depends on an answer to a later tag.
    const std::string answered = WriteFile(
        "answered.ini", QuicklistBytes({{"Nowhere", "http://nowhere.invalid/"}, {"Fine", web_.Url("/ok")}}));
    EXPECT_EQ(CheckLinks(answered, printed), 0);
    EXPECT_EQ(printed.substr(0, printed.find('\t')), "Dead") << printed;
}

TEST_F(CheckLinksCommandTest, FailsOnAFileItCannotLoad)
{
    std::string printed;
    EXPECT_EQ(CheckLinks(Path("nothing-here.ini"), printed), 1);
    EXPECT_EQ(printed, "");
    // This file exists and can be read, but holds only a [main] section.
    const std::string noSection = WriteFile("other.ini", "[main]\r\nhome=http://example.org/\r\n");
    EXPECT_EQ(CheckLinks(noSection, printed), 1);
    EXPECT_EQ(printed, "");
}

}  // namespace
