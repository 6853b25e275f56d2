// Safe saving and copying over POSIX calls. New data goes to a temporary
// file beside the target, is synced, and takes the target's place by a
// rename; a target that has to keep its inode is written in place after a
// synced copy of its old bytes exists. Paths are bytes from end to end.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/pm_dos.h"

namespace {

ULONG g_failStep = 0;

// True, with errno set, when the test switch makes this step fail now.
bool Failing(ULONG step)
{
    if (g_failStep != step)
        return false;
    g_failStep = 0;
    errno = EIO;
    return true;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names: a symbolic link (or a chain of them) is followed to
// its end, also when that end does not exist yet.
std::string FollowLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return path;
        const std::string next(target.data(), static_cast<std::size_t>(length));
        path = !next.empty() && next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    return path;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool Same(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes all of data at offset, or at the file's position when offset is
// negative. A failure injected at step leaves half of the data written, as
// a disk that fills up does.
bool WriteAll(int fd, const char* data, std::size_t size, ULONG step, off_t offset = -1)
{
    if (Failing(step)) {
        const std::size_t half = size / 2;
        if (half > 0)
            (void)(offset < 0 ? ::write(fd, data, half) : ::pwrite(fd, data, half, offset));
        errno = EIO;
        return false;
    }
    while (size > 0) {
        const ssize_t put = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= static_cast<std::size_t>(put);
        if (offset >= 0)
            offset += put;
    }
    return true;
}

bool ReadAll(int fd, std::string& bytes)
{
    bytes.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool Sync(int fd)
{
    return !Failing(SAVE_STEP_SYNC) && ::fsync(fd) == 0;
}

// The renames and links of a folder last only once the folder is synced.
void SyncFolder(const std::string& path)
{
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

// A new, hidden file beside target, named after it unless that name would
// be too long for the folder; -1 when the folder takes no file.
int CreateBeside(const std::string& target, std::string& name)
{
    const std::string base = NameOf(target);
    const std::string stem = base.size() <= 200 ? "." + base : std::string(".tivora");
    name = FolderOf(target) + "/" + stem + ".XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        name.clear();
    return fd;
}

// Gives the file open as to the owner, group, whole mode and extended
// attributes (access lists among them) of the file open as from. False when
// any of it cannot be given.
bool CarryIdentity(int from, const struct stat& status, int to)
{
    // A change of owner clears the set-id bits: the mode comes after it.
    if (::fchown(to, status.st_uid, status.st_gid) != 0 || ::fchmod(to, status.st_mode & 07777) != 0)
        return false;
    const ssize_t listSize = ::flistxattr(from, nullptr, 0);
    if (listSize < 0)
        return errno == ENOTSUP;
    std::vector<char> names(static_cast<std::size_t>(listSize) + 1);
    const ssize_t listed = ::flistxattr(from, names.data(), names.size());
    if (listed < 0)
        return false;
    for (ssize_t at = 0; at < listed;) {
        const char* name = names.data() + at;
        at += static_cast<ssize_t>(std::char_traits<char>::length(name)) + 1;
        const ssize_t valueSize = ::fgetxattr(from, name, nullptr, 0);
        if (valueSize < 0)
            return false;
        std::vector<char> value(static_cast<std::size_t>(valueSize) + 1);
        const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
        if (got < 0 || ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0) != 0)
            return false;
    }
    return true;
}

struct PendingSave {
    std::string target;
    // A new file: its temporary name and handle.
    std::string temporary;
    int fd = -1;
    // A file written in place: the data, kept until the commit.
    bool inPlace = false;
    std::string data;
};

std::map<HSAVEFILE, PendingSave>& Pending()
{
    static std::map<HSAVEFILE, PendingSave> pending;
    return pending;
}

HSAVEFILE g_next = 1;

void Drop(PendingSave& save)
{
    if (save.fd >= 0)
        ::close(save.fd);
    save.fd = -1;
    if (!save.temporary.empty())
        ::unlink(save.temporary.c_str());
    save.temporary.clear();
}

// A new file beside the target that will take its place: false when the
// target's identity cannot be given to it.
bool PrepareNewFile(PendingSave& save, bool exists, const struct stat& status)
{
    save.fd = CreateBeside(save.target, save.temporary);
    if (save.fd < 0)
        return false;
    bool carried = true;
    if (exists) {
        const int old = ::open(save.target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        carried = old >= 0 && CarryIdentity(old, status, save.fd);
        if (old >= 0)
            ::close(old);
    } else {
        carried = ::fchmod(save.fd, NewFileMode()) == 0;
    }
    if (!carried)
        Drop(save);
    return carried;
}

// Writes bytes over the file open as fd and cuts it to their length.
bool Overwrite(int fd, const std::string& bytes)
{
    return WriteAll(fd, bytes.data(), bytes.size(), SAVE_STEP_WRITE, 0) &&
           ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && Sync(fd);
}

APIRET CommitInPlace(PendingSave& save)
{
    const int fd = ::open(save.target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    std::string old;
    if (fd < 0 || !ReadAll(fd, old)) {
        if (fd >= 0)
            ::close(fd);
        return ERROR_WRITE_FAULT;
    }
    // The old bytes are safe beside the file before it is touched.
    std::string copyName;
    const int copy = CreateBeside(save.target, copyName);
    bool copied = copy >= 0 && WriteAll(copy, old.data(), old.size(), SAVE_STEP_COPY) && Sync(copy);
    if (copy >= 0)
        copied = ::close(copy) == 0 && copied;
    if (!copied) {
        if (!copyName.empty())
            ::unlink(copyName.c_str());
        ::close(fd);
        return ERROR_WRITE_FAULT;
    }
    SyncFolder(save.target);

    if (Overwrite(fd, save.data)) {
        ::close(fd);
        ::unlink(copyName.c_str());
        return NO_ERROR;
    }
    // The old bytes go back; should that fail too, their copy stays.
    if (Overwrite(fd, old))
        ::unlink(copyName.c_str());
    ::close(fd);
    return ERROR_WRITE_FAULT;
}

}  // namespace

APIRET DosSaveFileOpen(const char* path, HSAVEFILE* file)
{
    if (path == nullptr || file == nullptr || *path == '\0')
        return ERROR_ACCESS_DENIED;
    *file = 0;
    PendingSave save;
    save.target = FollowLinks(path);
    struct stat status {};
    const bool exists = ::stat(save.target.c_str(), &status) == 0;
    if (exists && (!S_ISREG(status.st_mode) || ::access(save.target.c_str(), W_OK) != 0))
        return ERROR_ACCESS_DENIED;
    // A file with other names stays one file with them; a file whose owner
    // or attributes a new file cannot take keeps them. Both are written in
    // place.
    save.inPlace = exists && (status.st_nlink > 1 || !PrepareNewFile(save, exists, status));
    if (!save.inPlace && save.fd < 0 && !PrepareNewFile(save, exists, status))
        return ERROR_ACCESS_DENIED;
    // Written in place, the file needs room beside it for its old bytes.
    if (save.inPlace && ::access(FolderOf(save.target).c_str(), W_OK | X_OK) != 0)
        return ERROR_ACCESS_DENIED;
    *file = g_next++;
    Pending()[*file] = std::move(save);
    return NO_ERROR;
}

APIRET DosSaveFileWrite(HSAVEFILE file, const void* data, ULONG size)
{
    auto found = Pending().find(file);
    if (found == Pending().end())
        return ERROR_INVALID_HANDLE;
    PendingSave& save = found->second;
    if (save.inPlace) {
        save.data.append(static_cast<const char*>(data), size);
        return NO_ERROR;
    }
    if (save.fd < 0)
        return ERROR_INVALID_HANDLE;
    if (!WriteAll(save.fd, static_cast<const char*>(data), size, SAVE_STEP_WRITE)) {
        Drop(save);
        return ERROR_WRITE_FAULT;
    }
    return NO_ERROR;
}

APIRET DosSaveFileCommit(HSAVEFILE file)
{
    auto found = Pending().find(file);
    if (found == Pending().end())
        return ERROR_INVALID_HANDLE;
    PendingSave save = std::move(found->second);
    Pending().erase(found);
    if (save.inPlace)
        return CommitInPlace(save);
    if (save.fd < 0)
        return ERROR_WRITE_FAULT;
    // The bytes are on the disk before the name moves to them.
    const bool synced = Sync(save.fd);
    const bool closed = ::close(save.fd) == 0;
    save.fd = -1;
    if (!synced || !closed || Failing(SAVE_STEP_RENAME) ||
        ::rename(save.temporary.c_str(), save.target.c_str()) != 0) {
        Drop(save);
        return ERROR_WRITE_FAULT;
    }
    SyncFolder(save.target);
    return NO_ERROR;
}

void DosSaveFileCancel(HSAVEFILE file)
{
    auto found = Pending().find(file);
    if (found == Pending().end())
        return;
    Drop(found->second);
    Pending().erase(found);
}

APIRET DosCopy(const char* source, const char* target, ULONG options)
{
    if (source == nullptr || target == nullptr || *source == '\0' || *target == '\0')
        return ERROR_FILE_NOT_FOUND;
    // The source is read only when it is a file: a pipe is not waited on.
    const int in = ::open(source, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (in < 0)
        return errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(in, F_SETFL, 0) != 0) {
        ::close(in);
        return ERROR_ACCESS_DENIED;
    }
    // What stands at the target's name is looked at, not what a link there
    // leads to: a link is replaced like a file.
    struct stat there {};
    if (::lstat(target, &there) == 0) {
        APIRET refused = NO_ERROR;
        if (S_ISREG(there.st_mode) && Same(there, info))
            refused = ERROR_SAME_FILE;
        else if ((options & DCPY_EXISTING) == 0)
            refused = ERROR_FILE_EXISTS;
        else if (!S_ISREG(there.st_mode) && !S_ISLNK(there.st_mode))
            refused = ERROR_ACCESS_DENIED;
        if (refused != NO_ERROR) {
            ::close(in);
            return refused;
        }
    }

    std::string temporary;
    const int out = CreateBeside(target, temporary);
    if (out < 0) {
        ::close(in);
        return ERROR_ACCESS_DENIED;
    }
    bool written = ::fchmod(out, info.st_mode & 0777) == 0;
    std::string bytes;
    written = written && ReadAll(in, bytes) && WriteAll(out, bytes.data(), bytes.size(), SAVE_STEP_COPY) && Sync(out);
    ::close(in);
    written = ::close(out) == 0 && written;
    if (!written) {
        ::unlink(temporary.c_str());
        return ERROR_WRITE_FAULT;
    }

    APIRET placed = NO_ERROR;
    if ((options & DCPY_EXISTING) != 0) {
        if (Failing(SAVE_STEP_RENAME) || ::rename(temporary.c_str(), target) != 0)
            placed = ERROR_WRITE_FAULT;
    } else if (Failing(SAVE_STEP_LINK) || ::link(temporary.c_str(), target) != 0) {
        // A link fails when the name was taken meanwhile; a folder that
        // knows no links takes the name by a rename where it is still free.
        const int error = errno;
        const bool taken = error == EEXIST || ::lstat(target, &there) == 0;
        const bool noLinks = error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK;
        if (taken)
            placed = ERROR_FILE_EXISTS;
        else if (!noLinks || ::rename(temporary.c_str(), target) != 0)
            placed = ERROR_WRITE_FAULT;
    }
    ::unlink(temporary.c_str());
    if (placed == NO_ERROR)
        SyncFolder(target);
    return placed;
}

void DosFailNextSaveStep(ULONG step)
{
    g_failStep = step;
}

void DosFailNextSaveFileWrite(bool fail)
{
    g_failStep = fail ? SAVE_STEP_WRITE : 0;
}
