/*
 * Runs the whole program inside a test and gives the tests ways to drive and inspect it. The
 * program keeps its state in globals, so set-up resets them, points the current directory and the
 * configuration home at a fresh scratch directory and installs the seams before a test starts
 * anything. Files and profile entries a run should find at start-up are written before the start.
 * After that, input goes in as window messages sent to the client window, and results are read
 * back from the windows, the profile and the scratch files.
 */
#include "tests/support/program_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include <string_view>

#include "app/startup.h"
#include "document/change_tracking.h"
#include "document/disk_stamp.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "editing/duplicates.h"
#include "editing/find.h"
#include "editing/keyboard.h"
#include "editing/selection.h"
#include "editing/sort.h"
#include "settings/settings.h"
#include "tests/support/pump.h"
#include "ui/child_windows.h"
#include "ui/fly_over.h"
#include "ui/layout.h"
#include "ui/list_popup.h"
#include "ui/shell_state.h"
#include "ui/split_bar.h"
#include "ui/status_fields.h"
#include "ui/toolbar.h"

// Puts the listed globals back to their default values, releasing the document buffers before
// overwriting them. It does not shut a running program down, so callers stop it first, as Restart
// and TearDown do.
void ResetProgramState()
{
    ReleaseDocumentBuffers();
    ShellState = {};
    TagStore = {};
    ChildWindows = {};
    DocumentFile = {};
    DiskStamp = {};
    ChangeTracker = {};
    Settings = {};
    LayoutMetrics = {};
    FontMetricsBuffer = {};
    Split = {};
    Toolbar = {};
    FlyOver = {};
    ListPopup = {};
    Selection = {};
    Keyboard = {};
    SortState = {};
    FindState = {};
    Duplicates = {};
    HintCountdown = 0;
    CommandLineFile.clear();
}

void ProgramTest::SetUp()
{
    scratch_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(scratch_->isValid());
    QDir().mkpath(scratch_->filePath(QStringLiteral("config")));
    qputenv("XDG_CONFIG_HOME", scratch_->filePath(QStringLiteral("config")).toUtf8());
    qunsetenv("ETC");
    savedCwd_ = QDir::currentPath().toUtf8();
    // Relative file names now resolve inside the scratch directory. The old directory is saved
    // just before, for TearDown to return to.
    ASSERT_TRUE(QDir::setCurrent(scratch_->path()));
    seam_ = std::make_unique<DialogSeam>();
    urls_ = std::make_unique<UrlSeam>();
    ResetProgramState();
}

void ProgramTest::TearDown()
{
    // The program shuts down while both seams are still in place, and the globals are reset only
    // after that.
    if (started_)
        Stop();
    urls_.reset();
    seam_.reset();
    QDir::setCurrent(QString::fromUtf8(savedCwd_));
    ResetProgramState();
    PumpMessages();
}

std::string ProgramTest::Path(const std::string& relativePath) const
{
    return scratch_->filePath(QString::fromStdString(relativePath)).toStdString();
}

// Creates missing parent directories and replaces an existing file. The bytes go out without
// line-end translation, and the file closes on return, so a caller can use the path at once.
std::string ProgramTest::WriteFile(const std::string& relativePath, const std::string& bytes)
{
    const std::string path = Path(relativePath);
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

// Takes the path as given, unlike WriteFile, which resolves it in the scratch directory. A file
// that cannot be opened reads as an empty string, just as an empty file does.
std::string ProgramTest::ReadFile(const std::string& path) const
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A tag {"A", "z"} becomes the two lines "quicklist= A" and "z". Texts are not escaped, so a line
// break inside one would split it.
std::string ProgramTest::QuicklistBytes(const std::vector<std::pair<std::string, std::string>>& tags)
{
    std::string bytes = "[main]\r\nhome=http://www.example.org/\r\nautoload=1\r\n[quicklist]\r\n";
    for (const auto& [title, url] : tags)
        bytes += "quicklist= " + title + "\r\n" + url + "\r\n";
    return bytes;
}

void ProgramTest::Start()
{
    StartProgram();
    started_ = true;
    Pump();
}

void ProgramTest::StartOn(const std::vector<std::pair<std::string, std::string>>& tags)
{
    WriteFile("explore.ini", QuicklistBytes(tags));
    Start();
}

// The globals keep their last values here, so a test that starts again must call ResetProgramState
// in between. Clearing started_ keeps TearDown from shutting down twice.
void ProgramTest::Stop()
{
    ShutDownProgram();
    started_ = false;
    PumpMessages();
}

bool ProgramTest::Pump()
{
    return PumpMessages().quitSeen;
}

// The scratch directory survives, so the new run finds the files the old one left.
void ProgramTest::Restart()
{
    Stop();
    ResetProgramState();
    Start();
}

namespace {

constexpr const char* kProfileFile = "TIVORA.INI";
constexpr const char* kProfileApplication = "Profile";

}  // namespace

void ProgramTest::WriteProfileLong(const char* key, LONG value)
{
    const HINI profile = PrfOpenProfile(0, kProfileFile);
    ASSERT_NE(profile, 0);
    BYTE bytes[4];
    // Lowest byte first: 300 is stored as 2C 01 00 00. The cast to unsigned keeps the bit pattern
    // of negative values.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<BYTE>((static_cast<ULONG>(value) >> (8 * i)) & 0xFF);
    EXPECT_TRUE(PrfWriteProfileData(profile, kProfileApplication, key, bytes, sizeof bytes));
    PrfCloseProfile(profile);
}

void ProgramTest::WriteProfileText(const char* key, const std::string& value)
{
    const HINI profile = PrfOpenProfile(0, kProfileFile);
    ASSERT_NE(profile, 0);
    EXPECT_TRUE(PrfWriteProfileString(profile, kProfileApplication, key, value.c_str()));
    PrfCloseProfile(profile);
}

std::optional<LONG> ProgramTest::ProfileLong(const char* key)
{
    const HINI profile = PrfOpenProfile(0, kProfileFile);
    if (profile == 0)
        return std::nullopt;
    // Room beyond four bytes lets a longer entry show its different size, so it is rejected below
    // instead of being read cut short.
    BYTE bytes[8] = {};
    ULONG size = sizeof bytes;
    const bool found = PrfQueryProfileData(profile, kProfileApplication, key, bytes, &size) != FALSE;
    PrfCloseProfile(profile);
    if (!found || size != 4)
        return std::nullopt;
    ULONG bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<ULONG>(bytes[i]) << (8 * i);
    return static_cast<LONG>(bits);
}

std::optional<std::string> ProgramTest::ProfileText(const char* key)
{
    const HINI profile = PrfOpenProfile(0, kProfileFile);
    if (profile == 0)
        return std::nullopt;
    char buffer[256] = {};
    // Returned as the default when the key is absent, which tells a missing key from one stored
    // with an empty text.
    const char* const missing = "<no such key>";
    PrfQueryProfileString(profile, kProfileApplication, key, missing, buffer, sizeof buffer);
    PrfCloseProfile(profile);
    if (std::string(buffer) == missing)
        return std::nullopt;
    return std::string(buffer);
}

SWP WindowPos(HWND hwnd)
{
    SWP position{};
    EXPECT_TRUE(WinQueryWindowPos(hwnd, &position));
    return position;
}

void ProgramTest::PlaceFrame(LONG x, LONG y, LONG cx, LONG cy)
{
    // Without SWP_ZORDER the HWND_TOP argument has no effect; the frame only moves and changes
    // size.
    WinSetWindowPos(ShellState.FrameWindow, HWND_TOP, x, y, cx, cy, SWP_MOVE | SWP_SIZE);
}

FONTMETRICS FontMetricsOf(HWND hwnd)
{
    FONTMETRICS metrics{};
    const HPS hps = WinGetPS(hwnd);
    EXPECT_TRUE(GpiQueryFontMetrics(hps, sizeof metrics, &metrics));
    WinReleasePS(hps);
    return metrics;
}

SHORT FontTenths(HWND hwnd)
{
    return FontMetricsOf(hwnd).sNominalPointSize;
}

void ProgramTest::Tick(USHORT timer)
{
    WinSendMsg(ShellState.ClientWindow, WM_TIMER, MPFROMSHORT(static_cast<SHORT>(timer)), 0);
}

namespace {

std::vector<std::string> Items(HWND list)
{
    std::vector<std::string> items;
    const SHORT count = SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
    for (SHORT i = 0; i < count; ++i) {
        std::string_view bytes;
        WinSendMsg(list, LM_QUERYITEMBYTES, MPFROMSHORT(i), MPFROMP(&bytes));
        // The view does not own its bytes, so they are copied into a string before the next query.
        items.emplace_back(bytes);
    }
    return items;
}

}  // namespace

std::vector<std::string> ProgramTest::Titles() const
{
    return Items(TagStore.TitleList);
}

std::vector<std::string> ProgramTest::Urls() const
{
    return Items(TagStore.UrlList);
}

SHORT ProgramTest::TitleSelection() const
{
    return SHORT1FROMMR(WinSendMsg(TagStore.TitleList, LM_QUERYSELECTION, 0, 0));
}

SHORT ProgramTest::UrlSelection() const
{
    return SHORT1FROMMR(WinSendMsg(TagStore.UrlList, LM_QUERYSELECTION, 0, 0));
}

std::string ProgramTest::Text(HWND hwnd)
{
    // One extra byte holds the terminating null: for "abc" the buffer is 4 bytes, and the resize
    // to the 3 copied drops it again.
    std::string text(static_cast<std::size_t>(WinQueryWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(WinQueryWindowText(hwnd, static_cast<LONG>(text.size()), text.data())));
    return text;
}

// The message is sent, not posted, so the command has been handled on return. It bypasses the
// menu, so a disabled item's command still reaches the client window.
void ProgramTest::Command(USHORT id)
{
    WinSendMsg(ShellState.ClientWindow, WM_COMMAND, MPFROMSHORT(static_cast<SHORT>(id)), 0);
}

void ProgramTest::Key(USHORT virtualKey, bool release)
{
    const USHORT flags = KC_VIRTUALKEY | (release ? KC_KEYUP : 0);
    // The low word carries the flags and the next byte a repeat count of 1; the virtual key goes
    // in the high word of the second parameter.
    WinSendMsg(ShellState.ClientWindow, WM_CHAR, static_cast<MPARAM>(flags | (1u << 16)),
               MPFROM2SHORT(0, static_cast<SHORT>(virtualKey)));
}

void ProgramTest::PressAndRelease(USHORT virtualKey)
{
    Key(virtualKey, false);
    Key(virtualKey, true);
}

LONG LineHeight(HWND hwnd)
{
    return FontMetricsOf(hwnd).lMaxBaselineExt;
}

LONG WindowHeight(HWND hwnd)
{
    RECTL rect{};
    WinQueryWindowRect(hwnd, &rect);
    // Window coordinates grow upwards, so the top edge has the larger value.
    return rect.yTop - rect.yBottom;
}
