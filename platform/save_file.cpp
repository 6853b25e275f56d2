// Safe saving over POSIX calls: the data goes to a temporary file beside the
// target, is synced, and replaces the target by a rename. Paths are bytes
// from end to end.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/pm_dos.h"

namespace {

struct PendingSave {
    std::string target;
    std::string temporary;
    int fd = -1;
};

std::map<HSAVEFILE, PendingSave>& Pending()
{
    static std::map<HSAVEFILE, PendingSave> pending;
    return pending;
}

HSAVEFILE g_next = 1;
bool g_failNextWrite = false;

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

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

void Drop(PendingSave& save)
{
    if (save.fd >= 0)
        ::close(save.fd);
    save.fd = -1;
    if (!save.temporary.empty())
        ::unlink(save.temporary.c_str());
    save.temporary.clear();
}

}  // namespace

APIRET DosSaveFileOpen(const char* path, HSAVEFILE* file)
{
    if (path == nullptr || file == nullptr || *path == '\0')
        return ERROR_ACCESS_DENIED;
    *file = 0;
    PendingSave save;
    save.target = FollowLinks(path);
    struct stat info {};
    mode_t mode = NewFileMode();
    if (::stat(save.target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || ::access(save.target.c_str(), W_OK) != 0)
            return ERROR_ACCESS_DENIED;
        mode = info.st_mode & 07777;
    }
    // The temporary file is hidden and named after the target, unless that
    // name would be too long for the folder.
    const std::string name = NameOf(save.target);
    const std::string stem = name.size() <= 200 ? "." + name : std::string(".tivora");
    std::string pattern = FolderOf(save.target) + "/" + stem + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return ERROR_ACCESS_DENIED;
    save.fd = fd;
    save.temporary = pattern;
    if (::fchmod(fd, mode) != 0) {
        Drop(save);
        return ERROR_ACCESS_DENIED;
    }
    *file = g_next++;
    Pending()[*file] = std::move(save);
    return NO_ERROR;
}

APIRET DosSaveFileWrite(HSAVEFILE file, const void* data, ULONG size)
{
    auto found = Pending().find(file);
    if (found == Pending().end() || found->second.fd < 0)
        return ERROR_INVALID_HANDLE;
    if (g_failNextWrite) {
        g_failNextWrite = false;
        Drop(found->second);
        return ERROR_WRITE_FAULT;
    }
    if (!WriteAll(found->second.fd, static_cast<const char*>(data), size)) {
        Drop(found->second);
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
    if (save.fd < 0)
        return ERROR_WRITE_FAULT;
    // The bytes are on the disk before the name moves to them.
    const bool synced = ::fsync(save.fd) == 0;
    const bool closed = ::close(save.fd) == 0;
    save.fd = -1;
    if (!synced || !closed || ::rename(save.temporary.c_str(), save.target.c_str()) != 0) {
        Drop(save);
        return ERROR_WRITE_FAULT;
    }
    // The rename itself is made lasting with the folder.
    const int folder = ::open(FolderOf(save.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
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

void DosFailNextSaveFileWrite(bool fail)
{
    g_failNextWrite = fail;
}
