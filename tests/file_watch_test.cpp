// Watching a file: a real file in a scratch folder, changed by the test as
// other programs change files, and the WM_FILECHANGED that reaches the
// window. The test waits for the outcome, never for a time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/pm.h"

namespace {

struct Heard {
    HWND hwnd;
    MPARAM exists;
};
std::vector<Heard> g_heard;

MRESULT RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_FILECHANGED)
        g_heard.push_back({hwnd, mp1});
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class FileWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch_.isValid());
        g_heard.clear();
        WinRegisterClass(0, "FileWatchTest", RecordingProc, 0, 0);
        first_ = NewWindow();
        second_ = NewWindow();
    }
    void TearDown() override
    {
        WinDestroyWindow(first_);
        WinDestroyWindow(second_);
        QCoreApplication::processEvents();
    }

    static HWND NewWindow()
    {
        return WinCreateWindow(HWND_DESKTOP, "FileWatchTest", "", 0, 0, 0, 100, 100, NULLHANDLE, HWND_TOP, 1,
                               nullptr, nullptr);
    }

    std::string Path(const char* name) const { return scratch_.filePath(QString::fromUtf8(name)).toStdString(); }

    static void Write(const std::string& path, const std::string& bytes)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    }

    // As a safe save writes: a new file beside the old one, renamed over it.
    static void Replace(const std::string& path, const std::string& bytes)
    {
        const std::string temporary = path + ".new";
        Write(temporary, bytes);
        ASSERT_EQ(std::rename(temporary.c_str(), path.c_str()), 0);
    }

    // Delivers events until the window has heard of a change, or a generous
    // deadline says it never will.
    static std::vector<MPARAM> WaitUntilHeard(HWND hwnd)
    {
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            std::vector<MPARAM> heard;
            for (const Heard& h : g_heard) {
                if (h.hwnd == hwnd)
                    heard.push_back(h.exists);
            }
            if (!heard.empty()) {
                std::erase_if(g_heard, [hwnd](const Heard& h) { return h.hwnd == hwnd; });
                return heard;
            }
        }
        return {};
    }

    QTemporaryDir scratch_;
    HWND first_ = NULLHANDLE;
    HWND second_ = NULLHANDLE;
};

// Each way of writing is done twice: the second change shows that the
// watch followed the file to its new self.
TEST_F(FileWatchTest, AChangeByAnotherProgramIsHeardEveryTime)
{
    const struct {
        const char* name;
        std::function<void(const std::string&, const std::string&)> write;
    } ways[] = {{"in place", &FileWatchTest::Write}, {"by rename", &FileWatchTest::Replace}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string path = Path(way.name);
        Write(path, "first");
        ASSERT_TRUE(WinWatchFile(first_, path.c_str()));
        for (const char* bytes : {"second, longer", "third"}) {
            way.write(path, bytes);
            EXPECT_EQ(WaitUntilHeard(first_), std::vector<MPARAM>{TRUE}) << bytes;
        }
        ASSERT_TRUE(WinStopWatchingFile(first_));
    }
}

TEST_F(FileWatchTest, ADeletedFileAndItsReturnAreHeard)
{
    const std::string path = Path("explore.ini");
    Write(path, "first");
    ASSERT_TRUE(WinWatchFile(first_, path.c_str()));
    ASSERT_EQ(std::remove(path.c_str()), 0);
    EXPECT_EQ(WaitUntilHeard(first_), std::vector<MPARAM>{FALSE});
    Write(path, "back again");
    EXPECT_EQ(WaitUntilHeard(first_), std::vector<MPARAM>{TRUE});
    Replace(path, "and replaced");
    EXPECT_EQ(WaitUntilHeard(first_), std::vector<MPARAM>{TRUE});
    // Only a watch of the new file sees it written in place.
    Write(path, "and written in place");
    EXPECT_EQ(WaitUntilHeard(first_), std::vector<MPARAM>{TRUE});
}

// A file that is not there yet is watched for its coming.
TEST_F(FileWatchTest, AFileThatIsCreatedIsHeard)
{
    const std::string path = Path("new.ini");
    ASSERT_TRUE(WinWatchFile(first_, path.c_str()));
    Replace(path, "created");
    EXPECT_EQ(WaitUntilHeard(first_), std::vector<MPARAM>{TRUE});
}

// Another file of the folder is no change of the watched one, and a window
// that stopped watching hears nothing. The second window watches the other
// file: what it hears comes after what the first would have heard of the
// same changes.
TEST_F(FileWatchTest, OnlyTheWatchedFileAndOnlyWhileWatchedIsHeard)
{
    const std::string watched = Path("watched.ini");
    const std::string other = Path("other.ini");
    Write(watched, "watched");
    Write(other, "other");
    ASSERT_TRUE(WinWatchFile(first_, watched.c_str()));
    ASSERT_TRUE(WinWatchFile(second_, other.c_str()));
    Replace(other, "other, replaced");
    EXPECT_EQ(WaitUntilHeard(second_), std::vector<MPARAM>{TRUE});
    Write(other, "other, written");
    EXPECT_EQ(WaitUntilHeard(second_), std::vector<MPARAM>{TRUE});
    EXPECT_TRUE(g_heard.empty());

    ASSERT_TRUE(WinStopWatchingFile(first_));
    Write(watched, "watched, changed after the end of the watch");
    Write(other, "other, changed again");
    EXPECT_EQ(WaitUntilHeard(second_), std::vector<MPARAM>{TRUE});
    EXPECT_TRUE(g_heard.empty());
    EXPECT_FALSE(WinStopWatchingFile(first_));
}

TEST_F(FileWatchTest, NoWindowNoNameNoWatch)
{
    EXPECT_FALSE(WinWatchFile(NULLHANDLE, Path("x").c_str()));
    EXPECT_FALSE(WinWatchFile(first_, ""));
    EXPECT_FALSE(WinWatchFile(first_, nullptr));
    EXPECT_FALSE(WinStopWatchingFile(first_));
}

}  // namespace
