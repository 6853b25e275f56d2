// Saving and copying files safely: the new bytes replace the old ones whole
// or not at all, whatever step fails; a saved file keeps its owner, group,
// mode, extended attributes and other names; a copy never writes through a
// link and never onto its own source.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/pm.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct stat StatOf(const fs::path& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

APIRET Save(const fs::path& path, const std::string& bytes)
{
    HSAVEFILE file = 0;
    const APIRET opened = DosSaveFileOpen(path.c_str(), &file);
    if (opened != NO_ERROR)
        return opened;
    const APIRET written = DosSaveFileWrite(file, bytes.data(), static_cast<ULONG>(bytes.size()));
    if (written != NO_ERROR) {
        DosSaveFileCancel(file);
        return written;
    }
    return DosSaveFileCommit(file);
}

// An access list that gives user 65534 read access: the binary form the
// kernel keeps in system.posix_acl_access.
std::string AccessListForNobody()
{
    std::string value;
    const auto put = [&value](std::uint32_t number, int bytes) {
        for (int i = 0; i < bytes; ++i)
            value += static_cast<char>((number >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    const std::uint32_t entries[][3] = {
        {0x01, 6, 0xFFFFFFFF}, {0x02, 4, 65534}, {0x04, 4, 0xFFFFFFFF}, {0x10, 4, 0xFFFFFFFF}, {0x20, 0, 0xFFFFFFFF}};
    for (const auto& entry : entries) {
        put(entry[0], 2);
        put(entry[1], 2);
        put(entry[2], 4);
    }
    return value;
}

class SafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        root = fs::path(temporary.path().toStdString());
    }
    void TearDown() override { DosFailNextSaveStep(0); }

    // The names in the folder, to see that nothing was left behind.
    std::set<std::string> Entries() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(root))
            names.insert(entry.path().filename().string());
        return names;
    }

    QTemporaryDir temporary;
    fs::path root;
};

// A failure at any step leaves the old file whole, or the new one whole,
// and no temporary file or copy beside it. Files with a second name are
// written in place; the others are replaced.
TEST_F(SafeSaveTest, AFailureAtAnyStepLeavesTheOldFileOrTheNewOneAndNothingElse)
{
    const std::string before(70000, 'o');
    const std::string after(50000, 'n');
    struct Step {
        const char* name;
        ULONG step;
    };
    const Step steps[] = {{"write", SAVE_STEP_WRITE}, {"sync", SAVE_STEP_SYNC}, {"rename", SAVE_STEP_RENAME},
                          {"copy aside", SAVE_STEP_COPY}, {"none", 0}};
    for (const bool linked : {false, true}) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(linked ? "written in place, " : "replaced, ") + "failing at " + step.name);
            const fs::path file = root / "explore.ini";
            WriteFile(file, before);
            if (linked)
                fs::create_hard_link(file, root / "other-name.ini");
            const std::set<std::string> entries = Entries();
            DosFailNextSaveStep(step.step);
            const APIRET saved = Save(file, after);
            DosFailNextSaveStep(0);
            // Each way of saving has its own steps: a step it does not take
            // cannot fail it.
            const bool taken = step.step == SAVE_STEP_WRITE || step.step == SAVE_STEP_SYNC ||
                               (step.step == SAVE_STEP_RENAME && !linked) || (step.step == SAVE_STEP_COPY && linked);
            EXPECT_EQ(saved == NO_ERROR, !taken);
            EXPECT_EQ(ReadFile(file), taken ? before : after);
            if (linked) {
                EXPECT_EQ(ReadFile(root / "other-name.ini"), ReadFile(file)) << "the two names stay one file";
            }
            EXPECT_EQ(Entries(), entries);
            fs::remove(root / "other-name.ini");
        }
    }
}

TEST_F(SafeSaveTest, AFileWithOtherNamesStaysOneFile)
{
    const fs::path file = root / "explore.ini";
    WriteFile(file, "old\r\n");
    fs::create_hard_link(file, root / "linked.ini");
    const ino_t inode = StatOf(file).st_ino;
    ASSERT_EQ(Save(file, "new\r\n"), NO_ERROR);
    EXPECT_EQ(ReadFile(file), "new\r\n");
    EXPECT_EQ(ReadFile(root / "linked.ini"), "new\r\n");
    EXPECT_EQ(StatOf(file).st_ino, inode);
    EXPECT_EQ(StatOf(file).st_nlink, 2u);
    EXPECT_EQ(Entries(), (std::set<std::string>{"explore.ini", "linked.ini"}));
}

// Root saving a user's file leaves it the user's, with its set-group-id
// bit, its attributes and its access list.
TEST_F(SafeSaveTest, ASavedFileKeepsItsOwnerGroupModeAndAttributes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user takes root";
    const fs::path file = root / "explore.ini";
    WriteFile(file, "old\r\n");
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(file.c_str(), 02640), 0);
    ASSERT_EQ(::setxattr(file.c_str(), "user.origin", "browser", 7, 0), 0);
    const std::string accessList = AccessListForNobody();
    const bool lists = ::setxattr(file.c_str(), "system.posix_acl_access", accessList.data(), accessList.size(), 0) == 0;
    const struct stat before = StatOf(file);

    ASSERT_EQ(Save(file, "new\r\n"), NO_ERROR);
    const struct stat after = StatOf(file);
    EXPECT_EQ(ReadFile(file), "new\r\n");
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    char value[16] = {};
    EXPECT_EQ(::getxattr(file.c_str(), "user.origin", value, sizeof value), 7);
    EXPECT_STREQ(value, "browser");
    if (lists) {
        std::string kept(accessList.size() + 16, '\0');
        const ssize_t size = ::getxattr(file.c_str(), "system.posix_acl_access", kept.data(), kept.size());
        ASSERT_GT(size, 0);
        kept.resize(static_cast<std::size_t>(size));
        EXPECT_EQ(kept, accessList);
    }
    EXPECT_EQ(Entries(), std::set<std::string>{"explore.ini"});
}

// A user who may write another user's file, but cannot give a new file to
// that user, writes it in place: the owner stays.
TEST_F(SafeSaveTest, AFileWhoseOwnerANewFileCannotKeepIsWrittenInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as two users takes root";
    fs::permissions(root, fs::perms::all);
    const fs::path file = root / "explore.ini";
    WriteFile(file, "old\r\n");
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    const ino_t inode = StatOf(file).st_ino;

    ASSERT_EQ(::setegid(65533), 0);
    ASSERT_EQ(::seteuid(65533), 0);
    const APIRET saved = Save(file, "new\r\n");
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(::setegid(0), 0);

    EXPECT_EQ(saved, NO_ERROR);
    EXPECT_EQ(ReadFile(file), "new\r\n");
    EXPECT_EQ(StatOf(file).st_uid, 65534u);
    EXPECT_EQ(StatOf(file).st_ino, inode);
    EXPECT_EQ(Entries(), std::set<std::string>{"explore.ini"});
}

// A copy is written whole beside its target and then named: a failure at
// any step leaves the old copy as it was and nothing else.
TEST_F(SafeSaveTest, ACopyThatFailsLeavesTheOldCopyWhole)
{
    const fs::path source = root / "explore.ini";
    const fs::path backup = root / "explore.tvb";
    WriteFile(source, std::string(90000, 's'));
    const ULONG steps[] = {SAVE_STEP_COPY, SAVE_STEP_SYNC, SAVE_STEP_LINK, SAVE_STEP_RENAME};
    for (const bool replacing : {false, true}) {
        for (const ULONG step : steps) {
            SCOPED_TRACE(std::string(replacing ? "replacing, " : "new, ") + "step " + std::to_string(step));
            fs::remove(backup);
            if (replacing)
                WriteFile(backup, "the old backup\r\n");
            const std::set<std::string> entries = Entries();
            DosFailNextSaveStep(step);
            const APIRET copied = DosCopy(source.c_str(), backup.c_str(), replacing ? DCPY_EXISTING : 0);
            DosFailNextSaveStep(0);
            const bool taken = step == SAVE_STEP_COPY || step == SAVE_STEP_SYNC ||
                               step == (replacing ? SAVE_STEP_RENAME : SAVE_STEP_LINK);
            EXPECT_EQ(copied == NO_ERROR, !taken);
            if (taken) {
                EXPECT_EQ(Entries(), entries);
                EXPECT_EQ(ReadFile(backup), replacing ? "the old backup\r\n" : "");
            } else {
                EXPECT_EQ(ReadFile(backup), ReadFile(source));
            }
        }
    }
}

// A link where the copy goes is replaced by the copy; the file it led to
// is not touched. A copy onto its own source, under any name, is refused.
TEST_F(SafeSaveTest, ACopyReplacesALinkAndNeverGoesOntoItsSource)
{
    const fs::path source = root / "explore.ini";
    const fs::path unrelated = root / "unrelated.txt";
    const fs::path backup = root / "explore.tvb";
    WriteFile(source, "the quick list\r\n");
    WriteFile(unrelated, "someone else's file\r\n");
    fs::create_symlink(unrelated, backup);

    EXPECT_EQ(DosCopy(source.c_str(), backup.c_str(), 0), ERROR_FILE_EXISTS);
    EXPECT_EQ(DosCopy(source.c_str(), backup.c_str(), DCPY_EXISTING), NO_ERROR);
    EXPECT_FALSE(fs::is_symlink(backup));
    EXPECT_EQ(ReadFile(backup), "the quick list\r\n");
    EXPECT_EQ(ReadFile(unrelated), "someone else's file\r\n");

    fs::create_hard_link(source, root / "same.tvb");
    for (const fs::path& target : {source, root / "." / "explore.ini", root / "same.tvb"}) {
        for (const ULONG options : {ULONG{0}, DCPY_EXISTING}) {
            EXPECT_EQ(DosCopy(source.c_str(), target.c_str(), options), ERROR_SAME_FILE) << target;
            EXPECT_EQ(ReadFile(source), "the quick list\r\n");
        }
    }
}

}  // namespace
