// Files and the environment: reading, copying, searching a path.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/pm.h"

namespace {

namespace fs = std::filesystem;

// Checks the Dos file calls against real files in a scratch directory: opening, sizes, reading,
// copying, environment lookup and path search. Contents are prepared and read back through the
// standard streams, so the calls are judged by something independent of them. FilesTest gives a
// test its own directory and puts the working directory back afterwards; SearchPathTest builds a
// small tree below it and moves into one of its folders. Output variables are often preset to odd
// values, which shows whether a call wrote them or left them alone.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    // The stream closes when it goes out of scope, so the bytes are in the file before the
    // caller's next step opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const fs::path& path)
{
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes of every value, more than one read buffer's worth.
std::string SampleBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    // Seven is odd, so each block of 256 holds every value once, and i / 256 shifts each block by
    // one: byte 0 is 0, byte 256 is (1792 + 1) & 0xFF = 1. A block read twice or out of place
    // therefore shows; the pattern repeats only after 65536 bytes.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

// Compares file contents without printing thousands of bytes on failure.
::testing::AssertionResult HoldsBytes(const fs::path& path, const std::string& expected)
{
    const std::string actual = ReadFile(path);
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // When both sizes in the message agree, the contents differ.
    return ::testing::AssertionFailure() << path << " holds " << actual.size() << " bytes, not the "
                                         << expected.size() << " expected";
}

// The scratch directory goes when the fixture is destroyed, which is after TearDown has moved the
// process out of it.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        root = fs::path(temporary.path().toStdString());
        startDirectory = fs::current_path();
    }
    void TearDown() override { fs::current_path(startDirectory); }

    // Opens for reading and never creates: a missing name has to come back as an error. The action
    // DosOpen reports is dropped, as the tests look at the return code and the handle.
    APIRET open(const fs::path& path, HFILE* file)
    {
        ULONG action = 0;
        return DosOpen(path.c_str(), file, &action, 0, FILE_NORMAL,
                       OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
                       OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READONLY, nullptr);
    }

    QTemporaryDir temporary;
    fs::path root;
    fs::path startDirectory;
};

TEST_F(FilesTest, AFileIsReadWhole)
{
    const std::string bytes = SampleBytes(200000);
    WriteFile(root / "tags.ini", bytes);
    HFILE file = NULL_HFILE;
    ASSERT_EQ(open(root / "tags.ini", &file), NO_ERROR);
    FILESTATUS3 info;
    ASSERT_EQ(DosQueryFileInfo(file, FIL_STANDARD, &info, sizeof info), NO_ERROR);
    EXPECT_EQ(info.cbFile, bytes.size());

    // Ten bytes more than the file holds are asked for, so the count must come from the file and
    // not from the request.
    std::string read(info.cbFile + 10, 'X');
    ULONG actual = 0;
    ASSERT_EQ(DosRead(file, read.data(), static_cast<ULONG>(read.size()), &actual), NO_ERROR);
    EXPECT_EQ(actual, bytes.size());
    EXPECT_TRUE(read.compare(0, actual, bytes) == 0);
    // At the end of the file a read still succeeds; the count of 0 is what tells the caller to
    // stop.
    ASSERT_EQ(DosRead(file, read.data(), 10, &actual), NO_ERROR);
    EXPECT_EQ(actual, 0u) << "nothing left to read";
    EXPECT_EQ(DosClose(file), NO_ERROR);
}

// Every kind of name that is not a readable file is told apart, and none of
// them makes the open wait: a pipe without a writer would block for ever.
TEST_F(FilesTest, OpeningWhatCannotBeReadFailsAtOnceAndSaysWhy)
{
    WriteFile(root / "empty.ini", "");
    WriteFile(root / "secret.ini", "x");
    fs::permissions(root / "secret.ini", fs::perms::none);
    fs::create_directory(root / "folder");
    ASSERT_EQ(::mkfifo((root / "pipe.ini").c_str(), 0600), 0);
    fs::create_symlink(root / "pipe.ini", root / "link-to-pipe.ini");
    fs::create_symlink(root / "nowhere.ini", root / "dangling.ini");
    struct Case {
        fs::path path;
        APIRET expected;
    };
    // The superuser is not held back by permission bits, so the file without any permissions opens
    // when the tests run as root.
    const bool root_user = ::geteuid() == 0;
    // A missing folder in the middle of a path counts as a missing file, while a plain file used
    // as a folder gives ERROR_PATH_NOT_FOUND. Links are followed: one to a pipe is reported as the
    // pipe, a dangling one as missing.
    const Case cases[] = {
        {root / "missing.ini", ERROR_FILE_NOT_FOUND},
        {root / "missing" / "x.ini", ERROR_FILE_NOT_FOUND},
        {root / "empty.ini" / "x.ini", ERROR_PATH_NOT_FOUND},
        {root / "dangling.ini", ERROR_FILE_NOT_FOUND},
        {root / "folder", ERROR_DIRECTORY},
        {root / "pipe.ini", ERROR_NOT_REGULAR_FILE},
        {root / "link-to-pipe.ini", ERROR_NOT_REGULAR_FILE},
        {"/dev/null", ERROR_NOT_REGULAR_FILE},
        {root / "secret.ini", root_user ? NO_ERROR : ERROR_ACCESS_DENIED},
    };
    // A wait that never ends ends the test instead.
    ::alarm(20);
    for (const Case& c : cases) {
        // A leftover handle value, so a failed open must be seen to reset it to NULL_HFILE.
        HFILE file = 12345;
        EXPECT_EQ(open(c.path, &file), c.expected) << c.path;
        if (c.expected == NO_ERROR)
            DosClose(file);
        else
            EXPECT_EQ(file, NULL_HFILE) << c.path;
        FILESTATUS3 info;
        // Asking by path needs no right to read the file itself, so the protected file answers
        // here although its open is denied. For the other names both calls must agree.
        const APIRET queried = DosQueryPathInfo(c.path.c_str(), FIL_STANDARD, &info, sizeof info);
        EXPECT_EQ(queried, c.expected == ERROR_ACCESS_DENIED ? NO_ERROR : c.expected) << c.path;
    }
    HFILE file = NULL_HFILE;
    // Copying meets the pipe on either side, as source and as target, and must refuse it without
    // waiting; the alarm is still running for that reason.
    EXPECT_NE(DosCopy((root / "pipe.ini").c_str(), (root / "copy.ini").c_str(), DCPY_EXISTING), NO_ERROR);
    EXPECT_NE(DosCopy((root / "empty.ini").c_str(), (root / "pipe.ini").c_str(), DCPY_EXISTING), NO_ERROR);
    ::alarm(0);
    EXPECT_EQ(fs::status(root / "pipe.ini").type(), fs::file_type::fifo) << "the pipe is left as it was";

    ULONG action = 0;
    // These flags ask neither to open an existing file nor to create a new one, which leaves
    // nothing to do and is refused even though the file exists.
    EXPECT_EQ(DosOpen((root / "empty.ini").c_str(), &file, &action, 0, FILE_NORMAL, OPEN_ACTION_FAIL_IF_NEW,
                      OPEN_ACCESS_READONLY, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosOpen(nullptr, &file, &action, 0, FILE_NORMAL, OPEN_ACTION_OPEN_IF_EXISTS, 0, nullptr),
              ERROR_INVALID_PARAMETER);

    ASSERT_EQ(open(root / "empty.ini", &file), NO_ERROR);
    FILESTATUS3 info;
    // Preset so that the 0 below is known to have been written by the query.
    info.cbFile = 99;
    ASSERT_EQ(DosQueryFileInfo(file, FIL_STANDARD, &info, sizeof info), NO_ERROR);
    EXPECT_EQ(info.cbFile, 0u);
    EXPECT_EQ(DosClose(file), NO_ERROR);
    EXPECT_NE(DosClose(NULL_HFILE), NO_ERROR);
}

// A size past what the size field holds is reported, not cut to its low
// 32 bits. The file is sparse: it takes no room on the disk.
TEST_F(FilesTest, ASizeTooLargeForTheSizeFieldIsReported)
{
    const fs::path huge = root / "huge.ini";
    WriteFile(huge, "");
    // The low 32 bits of this size are 100, which is what a cut-off value would show as a
    // believable small file.
    fs::resize_file(huge, (std::uintmax_t{1} << 32) + 100);
    HFILE file = NULL_HFILE;
    ASSERT_EQ(open(huge, &file), NO_ERROR);
    FILESTATUS3 info;
    // Must survive the failed query: a caller never sees a partial size.
    info.cbFile = 7;
    EXPECT_EQ(DosQueryFileInfo(file, FIL_STANDARD, &info, sizeof info), ERROR_FILE_TOO_LARGE);
    EXPECT_EQ(info.cbFile, 7u);
    DosClose(file);
    EXPECT_EQ(DosQueryPathInfo(huge.c_str(), FIL_STANDARD, &info, sizeof info), ERROR_FILE_TOO_LARGE);
}

TEST_F(FilesTest, AFailedReadSaysSoAndHowMuchItRead)
{
    const std::string bytes = SampleBytes(1000);
    WriteFile(root / "tags.ini", bytes);
    HFILE file = NULL_HFILE;
    ASSERT_EQ(open(root / "tags.ini", &file), NO_ERROR);
    std::string read(bytes.size(), '\0');
    ULONG actual = 0;
    // Arms a failure for the read that follows. Even then the count has to be set, stay below the
    // full size, and cover only bytes that match the file.
    DosFailNextRead(true);
    EXPECT_EQ(DosRead(file, read.data(), static_cast<ULONG>(read.size()), &actual), ERROR_READ_FAULT);
    EXPECT_LT(actual, bytes.size());
    EXPECT_EQ(read.compare(0, actual, bytes, 0, actual), 0);
    DosClose(file);
}

TEST_F(FilesTest, CopyReplacesATargetOnlyWhenAsked)
{
    const std::string bytes = SampleBytes(150000);
    const fs::path source = root / "tags.ini";
    const fs::path target = root / "tags.bak";
    WriteFile(source, bytes);

    EXPECT_EQ(DosCopy(source.c_str(), target.c_str(), 0), NO_ERROR);
    EXPECT_TRUE(HoldsBytes(target, bytes));

    // Longer than the 150000 bytes of the source, so a copy that wrote over it without cutting it
    // would leave a tail of dots.
    WriteFile(target, "an older, longer backup that must not survive in part " + std::string(200000, '.'));
    const std::string older = ReadFile(target);
    EXPECT_EQ(DosCopy(source.c_str(), target.c_str(), 0), ERROR_FILE_EXISTS);
    EXPECT_TRUE(HoldsBytes(target, older)) << "an existing target is left as it was";
    EXPECT_EQ(DosCopy(source.c_str(), target.c_str(), DCPY_EXISTING), NO_ERROR);
    EXPECT_TRUE(HoldsBytes(target, bytes));

    EXPECT_EQ(DosCopy((root / "missing.ini").c_str(), (root / "new.bak").c_str(), DCPY_EXISTING),
              ERROR_FILE_NOT_FOUND);
    // The source has to be found before the target is created, or a failed copy would leave an
    // empty backup behind.
    EXPECT_FALSE(fs::exists(root / "new.bak"));
}

TEST_F(FilesTest, CopyingAFileOntoItselfKeepsIt)
{
    const std::string bytes = SampleBytes(5000);
    const fs::path file = root / "tags.ini";
    WriteFile(file, bytes);
    // The second path is spelled differently but names the same file, so comparing the two texts
    // would not notice it. Emptying the target before reading the source would lose the contents.
    // With DCPY_EXISTING the return code is left open and the contents alone are checked.
    for (const fs::path& target : {file, root / "." / "tags.ini"}) {
        DosCopy(file.c_str(), target.c_str(), DCPY_EXISTING);
        EXPECT_TRUE(HoldsBytes(file, bytes)) << target;
        EXPECT_NE(DosCopy(file.c_str(), target.c_str(), 0), NO_ERROR) << target;
        EXPECT_TRUE(HoldsBytes(file, bytes)) << target;
    }
}

TEST_F(FilesTest, ScanEnvFindsSetVariablesOnly)
{
    const char* value = "untouched";
    ::setenv("TIVORA_TEST_ETC", "/etc:/opt/etc", 1);
    EXPECT_EQ(DosScanEnv("TIVORA_TEST_ETC", &value), NO_ERROR);
    EXPECT_STREQ(value, "/etc:/opt/etc");
    ::setenv("TIVORA_TEST_ETC", "", 1);
    // Set but empty is still found; it differs from the unset variable below.
    EXPECT_EQ(DosScanEnv("TIVORA_TEST_ETC", &value), NO_ERROR);
    EXPECT_STREQ(value, "");
    ::unsetenv("TIVORA_TEST_ETC");
    EXPECT_EQ(DosScanEnv("TIVORA_TEST_ETC", &value), ERROR_ENVVAR_NOT_FOUND);
}

class SearchPathTest : public FilesTest {
protected:
    void SetUp() override
    {
        // The base comes first: it sets root and remembers the start directory, which would
        // otherwise be recorded after the move into cwd.
        FilesTest::SetUp();
        // cwd/Tivora.ini       the current directory, a case variant
        // a/tivora.INI         only a case variant
        // b/tivora.ini         the exact name beside a case variant
        // b/TIVORA.INI
        // c/other.ini          nothing that matches
        // d/tivora.ini/        a directory of the name, not a file
        for (const char* directory : {"cwd", "a", "b", "c", "d/tivora.ini"})
            fs::create_directories(root / directory);
        for (const char* file : {"cwd/Tivora.ini", "a/tivora.INI", "b/tivora.ini", "b/TIVORA.INI", "c/other.ini"})
            WriteFile(root / file, file);
        fs::current_path(root / "cwd");
    }

    // The path found, or "-" when none.
    std::string search(ULONG flags, const std::string& list, const char* file)
    {
        std::string found = "unchanged";
        const APIRET rc = DosSearchPath(flags, list.c_str(), file, &found);
        // Any failure becomes "-", but one other than ERROR_FILE_NOT_FOUND also fails the test, so
        // a wrong error cannot pass as an ordinary miss.
        if (rc != NO_ERROR) {
            EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
            return "-";
        }
        return found;
    }
    std::string at(const char* relative) { return (root / relative).string(); }
};

TEST_F(SearchPathTest, DirectoriesAreSearchedInOrderAndAnyCaseCounts)
{
    const std::string a = at("a"), b = at("b"), c = at("c"), d = at("d");
    struct Case {
        ULONG flags;
        std::string list;
        const char* file;
        std::string expected;
    };
    // In the first row folder a wins with a mere case variant although b has the exact name:
    // folder order counts before spelling. Both ; and : separate entries. Empty entries are
    // skipped and do not mean the current directory, which holds a Tivora.ini and would have been
    // found in the row with "::". A trailing slash is not doubled in the result.
    const Case cases[] = {
        {SEARCH_PATH, a + ";" + b, "tivora.ini", at("a/tivora.INI")},
        {SEARCH_PATH, b + ":" + a, "tivora.ini", at("b/tivora.ini")},  // the exact name wins
        {SEARCH_PATH, b, "TIVORA.INI", at("b/TIVORA.INI")},
        {SEARCH_PATH, c + ";" + d, "tivora.ini", "-"},
        {SEARCH_PATH, d + ";" + b, "tivora.ini", at("b/tivora.ini")},  // a directory is no file
        {SEARCH_PATH, "::" + c + ";;" + b + "/;", "tivora.ini", at("b/tivora.ini")},
        {SEARCH_PATH, "", "tivora.ini", "-"},
        {SEARCH_CUR_DIRECTORY, b, "tivora.ini", at("cwd/Tivora.ini")},  // the current directory first
        {SEARCH_CUR_DIRECTORY, "", "TIVORA.ini", at("cwd/Tivora.ini")},
        {SEARCH_CUR_DIRECTORY, a, "other.ini", "-"},
        {SEARCH_PATH, "../b", "tivora.ini", at("cwd/../b/tivora.ini")},  // relative to the current directory
        {SEARCH_PATH, b, "", "-"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(search(k.flags, k.list, k.file), k.expected) << k.list << " / " << k.file << " / " << k.flags;

    std::string found = "unchanged";
    // A null list is accepted when the current directory is searched.
    EXPECT_EQ(DosSearchPath(SEARCH_CUR_DIRECTORY, nullptr, "tivora.ini", &found), NO_ERROR);
    EXPECT_EQ(found, at("cwd/Tivora.ini"));
}

TEST_F(SearchPathTest, LongPathsAreFoundWhole)
{
    // A directory list entry of several hundred bytes.
    fs::path longDirectory = root;
    // Three names of 200 bytes each make the entry more than 600 bytes long, while each name stays
    // short enough for a usual file system.
    for (int i = 0; i < 3; ++i)
        longDirectory /= std::string(200, static_cast<char>('p' + i));
    fs::create_directories(longDirectory);
    WriteFile(longDirectory / "Tivora.INI", "far");
    EXPECT_EQ(search(SEARCH_PATH, at("c") + ":" + longDirectory.string(), "tivora.ini"),
              (longDirectory / "Tivora.INI").string());

    // A current directory deeper than one page of path bytes, made and
    // removed step by step: longer paths than the system takes at once.
    const auto step = [](int i) { return std::string(200, static_cast<char>('a' + i)); };
    // 25 steps of 200 bytes and a slash come to 5025 bytes, past a page of 4096 and past the check
    // for 5000 below.
    constexpr int kSteps = 25;
    for (int i = 0; i < kSteps; ++i) {
        fs::create_directory(step(i));
        fs::current_path(step(i));
    }
    const fs::path deep = fs::current_path();
    EXPECT_GT(deep.string().size(), 5000u);
    WriteFile("deep.ini", "deep");
    EXPECT_EQ(search(SEARCH_CUR_DIRECTORY, "", "DEEP.ini"), (deep / "deep.ini").string());
    fs::remove("deep.ini");
    // Goes up before removing, as a directory must be empty to be removed, and ends in the folder
    // where the descent began.
    for (int i = kSteps - 1; i >= 0; --i) {
        fs::current_path("..");
        fs::remove(step(i));
    }
}

}  // namespace
