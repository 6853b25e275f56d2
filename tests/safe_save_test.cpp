// Saving and copying files safely: the new bytes replace the old ones whole
// or not at all, whatever step fails; a saved file keeps its owner, group,
// mode, extended attributes and other names; a copy never writes through a
// link and never onto its own source.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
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

// What a file of user and group 65534 has: its mode, an extended attribute
// and, where the file system keeps them, an access list. Its saves, its
// backup and the copy of its old bytes must have all of it.
struct Identity {
    mode_t mode = 0;
    std::string accessList;
    bool lists = false;
};

Identity GiveToNobody(const fs::path& file, mode_t mode)
{
    Identity identity;
    EXPECT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    EXPECT_EQ(::chmod(file.c_str(), mode), 0);
    EXPECT_EQ(::setxattr(file.c_str(), "user.origin", "browser", 7, 0), 0);
    identity.accessList = AccessListForNobody();
    identity.lists = ::setxattr(file.c_str(), "system.posix_acl_access", identity.accessList.data(),
                                identity.accessList.size(), 0) == 0;
    identity.mode = StatOf(file).st_mode & 07777;
    return identity;
}

void ExpectIdentity(const fs::path& path, const Identity& identity)
{
    const struct stat info = StatOf(path);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, identity.mode);
    char value[16] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.origin", value, sizeof value), 7);
    EXPECT_STREQ(value, "browser");
    if (identity.lists) {
        std::string kept(identity.accessList.size() + 16, '\0');
        const ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_access", kept.data(), kept.size());
        ASSERT_GT(size, 0);
        kept.resize(static_cast<std::size_t>(size));
        EXPECT_EQ(kept, identity.accessList);
    }
}

// Does what another user, 65533, may do, and is root again afterwards.
template <class Action>
auto AsAnotherUser(Action action)
{
    EXPECT_EQ(::setegid(65533), 0);
    EXPECT_EQ(::seteuid(65533), 0);
    const auto result = action();
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
    return result;
}

class SafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        root = fs::path(temporary.path().toStdString());
    }
    void TearDown() override
    {
        DosFailNextSaveStep(0);
        DosUseNamedTemporaryFiles(false);
    }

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
// and no temporary file or copy beside it; on a file system without unnamed
// files too. Files with a second name are written in place; the others are
// replaced. A folder that is not synced after the rename leaves the new
// file, but the save is not confirmed.
TEST_F(SafeSaveTest, AFailureAtAnyStepLeavesTheOldFileOrTheNewOneAndNothingElse)
{
    const std::string before(70000, 'o');
    const std::string after(50000, 'n');
    struct Step {
        const char* name;
        ULONG step;
    };
    const Step steps[] = {{"write", SAVE_STEP_WRITE},        {"sync", SAVE_STEP_SYNC},
                          {"rename", SAVE_STEP_RENAME},      {"copy aside", SAVE_STEP_COPY},
                          {"naming the copy", SAVE_STEP_LINK}, {"folder sync", SAVE_STEP_SYNC_FOLDER},
                          {"none", 0}};
    for (const bool named : {false, true}) {
        DosUseNamedTemporaryFiles(named);
        for (const bool linked : {false, true}) {
            for (const Step& step : steps) {
                SCOPED_TRACE(std::string(named ? "named, " : "unnamed, ") + (linked ? "in place, " : "replaced, ") +
                             "failing at " + step.name);
                const fs::path file = root / "explore.ini";
                WriteFile(file, before);
                if (linked)
                    fs::create_hard_link(file, root / "other-name.ini");
                const std::set<std::string> entries = Entries();
                DosFailNextSaveStep(step.step);
                const APIRET saved = Save(file, after);
                DosFailNextSaveStep(0);
                // Each way of saving has its own steps: a step it does not
                // take cannot fail it.
                const bool placed = step.step == SAVE_STEP_SYNC_FOLDER && !linked;
                const bool taken = step.step == SAVE_STEP_WRITE || step.step == SAVE_STEP_SYNC ||
                                   (!linked && step.step == SAVE_STEP_RENAME) ||
                                   (linked && (step.step == SAVE_STEP_COPY || step.step == SAVE_STEP_LINK));
                EXPECT_EQ(saved, placed ? ERROR_SAVE_NOT_DURABLE : taken ? ERROR_WRITE_FAULT : NO_ERROR);
                EXPECT_EQ(ReadFile(file), taken ? before : after);
                if (linked) {
                    EXPECT_EQ(ReadFile(root / "other-name.ini"), ReadFile(file)) << "the two names stay one file";
                }
                EXPECT_EQ(Entries(), entries);
                fs::remove(root / "other-name.ini");
            }
        }
    }
}

// A write in place that fails puts the old bytes back and reads them back
// before it says the file is unchanged. When they cannot be put back, the
// copy of the previous version stays under its fixed name, no later save
// goes over the file in place while it is there, and it can be taken back:
// into the file with all its names.
TEST_F(SafeSaveTest, AFailedWriteInPlaceLeavesTheOldBytesOrTheirCopy)
{
    const std::string before = "[quicklist]\r\n" + std::string(60000, 'o');
    const fs::path file = root / "explore.ini";
    const fs::path other = root / "other-name.ini";
    WriteFile(file, before);
    fs::create_hard_link(file, other);
    const std::set<std::string> entries = Entries();

    DosFailNextSaveStep(SAVE_STEP_WRITE);
    EXPECT_EQ(Save(file, std::string(90000, 'n')), ERROR_WRITE_FAULT);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(DosQueryPreviousVersion(file.c_str(), nullptr), ERROR_FILE_NOT_FOUND);

    DosFailNextSaveStep(SAVE_STEP_WRITE);
    DosFailNextSaveStep(SAVE_STEP_RESTORE);
    EXPECT_EQ(Save(file, std::string(90000, 'n')), ERROR_SAVE_DAMAGED);
    EXPECT_NE(ReadFile(file), before) << "half of the new bytes and half of the old";
    std::string copy;
    ASSERT_EQ(DosQueryPreviousVersion(file.c_str(), &copy), NO_ERROR);
    EXPECT_EQ(copy, (root / "explore.ini.tivora-previous").string());
    EXPECT_EQ(ReadFile(copy), before);

    HSAVEFILE save = 0;
    EXPECT_EQ(DosSaveFileOpen(file.c_str(), &save), ERROR_SAVE_INTERRUPTED);
    EXPECT_EQ(ReadFile(copy), before);

    const ino_t inode = StatOf(file).st_ino;
    ASSERT_EQ(DosRestorePreviousVersion(file.c_str()), NO_ERROR);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(ReadFile(other), before);
    EXPECT_EQ(StatOf(file).st_ino, inode);
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(Save(file, "new\r\n"), NO_ERROR);
    EXPECT_EQ(ReadFile(other), "new\r\n");
}

// A save made ready and never committed, as when the program is killed
// right then, leaves nothing in the folder where the file system has unnamed
// files. Where it has not, the hidden files of the program's own pattern
// that nobody holds any more and that were not touched for a while go at
// the next save of that file; nothing else does.
TEST_F(SafeSaveTest, ACrashLeavesNoFileBehindOrTheNextSaveRemovesIt)
{
    const fs::path file = root / "explore.ini";
    WriteFile(file, "old\r\n");
    const std::set<std::string> entries = Entries();
    HSAVEFILE pending = 0;
    ASSERT_EQ(DosSaveFileOpen(file.c_str(), &pending), NO_ERROR);
    ASSERT_EQ(DosSaveFileWrite(pending, "new\r\n", 5), NO_ERROR);
    ASSERT_EQ(DosSaveFileReady(pending), NO_ERROR);
    EXPECT_EQ(Entries(), entries) << "the new file has no name yet";
    DosSaveFileCancel(pending);

    DosUseNamedTemporaryFiles(true);
    const auto age = [this](const std::string& name) {
        const timespec old[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
        ::utimensat(AT_FDCWD, (root / name).c_str(), old, 0);
    };
    // A save of another running program, made ready and not yet committed.
    ASSERT_EQ(DosSaveFileOpen(file.c_str(), &pending), NO_ERROR);
    ASSERT_EQ(DosSaveFileWrite(pending, "new\r\n", 5), NO_ERROR);
    ASSERT_EQ(DosSaveFileReady(pending), NO_ERROR);
    std::set<std::string> running;
    for (const std::string& name : Entries()) {
        if (!entries.count(name))
            running.insert(name);
    }
    ASSERT_EQ(running.size(), 1u);
    age(*running.begin());
    const std::vector<std::string> kept = {".explore.ini.tivora-Young1", ".explore.ini.backup",
                                           ".explore.ini.tivora-AbC12", ".other.ini.tivora-AbC123",
                                           "explore.ini.tivora-AbC123"};
    for (const std::string& name : kept) {
        WriteFile(root / name, "not a leftover\r\n");
        if (name != ".explore.ini.tivora-Young1")
            age(name);
    }
    WriteFile(root / ".explore.ini.tivora-AbC123", "a leftover\r\n");
    age(".explore.ini.tivora-AbC123");

    ASSERT_EQ(Save(file, "newer\r\n"), NO_ERROR);
    std::set<std::string> expected = entries;
    expected.insert(running.begin(), running.end());
    expected.insert(kept.begin(), kept.end());
    EXPECT_EQ(Entries(), expected);
    DosSaveFileCancel(pending);
    EXPECT_EQ(ReadFile(file), "newer\r\n");
    DosUseNamedTemporaryFiles(false);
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
    const Identity identity = GiveToNobody(file, 02640);

    ASSERT_EQ(Save(file, "new\r\n"), NO_ERROR);
    EXPECT_EQ(ReadFile(file), "new\r\n");
    ExpectIdentity(file, identity);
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

    const APIRET saved = AsAnotherUser([&] { return Save(file, "new\r\n"); });

    EXPECT_EQ(saved, NO_ERROR);
    EXPECT_EQ(ReadFile(file), "new\r\n");
    EXPECT_EQ(StatOf(file).st_uid, 65534u);
    EXPECT_EQ(StatOf(file).st_ino, inode);
    EXPECT_EQ(Entries(), std::set<std::string>{"explore.ini"});
}

// The backup, and the copy of the old bytes a save in place keeps aside,
// are as protected as the file: its owner, group, mode with the set-group-id
// bit, attributes and access list. Where a copy cannot have the file's
// owner, only its owner may read it.
TEST_F(SafeSaveTest, ACopyIsAsProtectedAsTheFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user takes root";
    fs::permissions(root, fs::perms::all);
    const fs::path file = root / "explore.ini";
    WriteFile(file, "old\r\n");
    const Identity identity = GiveToNobody(file, 02660);

    ASSERT_EQ(DosCopy(file.c_str(), (root / "explore.tvb").c_str(), 0), NO_ERROR);
    ExpectIdentity(root / "explore.tvb", identity);
    ASSERT_EQ(DosCopy(file.c_str(), (root / "explore.tvb").c_str(), DCPY_EXISTING), NO_ERROR);
    ExpectIdentity(root / "explore.tvb", identity);

    fs::create_hard_link(file, root / "other-name.ini");
    DosFailNextSaveStep(SAVE_STEP_WRITE);
    DosFailNextSaveStep(SAVE_STEP_RESTORE);
    ASSERT_EQ(Save(file, std::string(1000, 'n')), ERROR_SAVE_DAMAGED);
    ExpectIdentity(root / "explore.ini.tivora-previous", identity);

    // Another user who may read the file, but cannot give a file to its
    // owner, gets a backup of its own that nobody else may read.
    const fs::path readable = root / "readable.ini";
    WriteFile(readable, "old\r\n");
    ASSERT_EQ(::chown(readable.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(readable.c_str(), 0664), 0);
    const APIRET copied = AsAnotherUser([&] { return DosCopy(readable.c_str(), (root / "readable.tvb").c_str(), 0); });
    ASSERT_EQ(copied, NO_ERROR);
    EXPECT_EQ(StatOf(root / "readable.tvb").st_uid, 65533u);
    EXPECT_EQ(StatOf(root / "readable.tvb").st_mode & 07777, 0600u);
    EXPECT_EQ(ReadFile(root / "readable.tvb"), "old\r\n");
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
