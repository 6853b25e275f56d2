// Files and the environment, over POSIX calls.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <strings.h>
#include <string>
#include <utility>
#include <vector>

#include "platform/pm_dos.h"

namespace {

// One-shot switch: DosFailNextRead sets it, and DosRead takes its value and clears it, so it hits
// one read on whichever handle comes next.
bool g_failNextRead = false;

// Why a file could not be opened for reading.
APIRET OpenError(int error)
{
    // ENOENT and ENOTDIR stay apart here, a missing name against a path that runs through
    // something that is no directory. FromErrno merges the two.
    switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EISDIR: return ERROR_DIRECTORY;
    case ENXIO:
    case ENODEV: return ERROR_NOT_REGULAR_FILE;
    default: return ERROR_OPEN_FAILED;
    }
}

// A file's size in the record; sizes the record cannot hold are reported.
APIRET Describe(const struct stat& status, FILESTATUS3* info)
{
    // Checked before any field is written, so a refused size leaves the caller's record untouched.
    // With a 32-bit ULONG, 4294967295 bytes still fit and 4294967296 do not.
    if (static_cast<unsigned long long>(status.st_size) > std::numeric_limits<ULONG>::max())
        return ERROR_FILE_TOO_LARGE;
    info->cbFile = static_cast<ULONG>(status.st_size);
    info->cbFileAlloc = static_cast<ULONG>(status.st_size);
    info->attrFile = 0;
    return NO_ERROR;
}

APIRET FromErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_WRITE_FAULT;
    }
}

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    // stat follows links, so a link to a regular file counts. Any failure, a missing name or a
    // forbidden folder alike, reads as no.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The file named file in directory, matched exactly or else in any letter
// case; empty when there is none.
std::string FindInDirectory(const std::string& directory, const std::string& file)
{
    // base is the folder that gets searched, prefix is what the answer starts with. For the file
    // "a.txt", an empty directory searches "." but yields plain "a.txt", while "/etc" and "/etc/"
    // both yield "/etc/a.txt".
    const std::string base = directory.empty() ? std::string(".") : directory;
    const std::string prefix = directory.empty() ? std::string() : (directory.back() == '/' ? directory : directory + "/");
    // Trying the exact name first makes it win over a differently cased twin that readdir might
    // list earlier, and spares the scan.
    if (IsRegularFile(base + "/" + file))
        return prefix.empty() ? file : prefix + file;
    DIR* dir = ::opendir(base.c_str());
    if (dir == nullptr)
        return {};
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        // Among several names that differ only in case, the first regular file in readdir's order
        // is taken, and that order is not sorted.
        if (::strcasecmp(entry->d_name, file.c_str()) == 0 && IsRegularFile(base + "/" + entry->d_name)) {
            found = prefix.empty() ? std::string(entry->d_name) : prefix + entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

std::string Absolute(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    std::vector<char> cwd(4096);
    // The buffer doubles, 4096 to 8192 and on, while the folder's name does not fit. Any other
    // failure hands the path back still relative.
    while (::getcwd(cwd.data(), cwd.size()) == nullptr) {
        if (errno != ERANGE)
            return path;
        cwd.resize(cwd.size() * 2);
    }
    std::string directory(cwd.data());
    if (directory.back() != '/')
        directory += '/';
    // Only one leading "./" is dropped: in "/home/u", "./a" becomes "/home/u/a", but "../a"
    // becomes "/home/u/../a".
    return directory + (path.rfind("./", 0) == 0 ? path.substr(2) : path);
}

}  // namespace

APIRET DosOpen(const char* name, HFILE* file, ULONG* action, ULONG, ULONG, ULONG openFlags, ULONG, void*)
{
    if (file == nullptr || name == nullptr)
        return ERROR_INVALID_PARAMETER;
    *file = NULL_HFILE;
    // Nothing is ever created or replaced here, so a call that does not accept an existing file is
    // refused before the disk is touched.
    if ((openFlags & OPEN_ACTION_OPEN_IF_EXISTS) == 0)
        return ERROR_INVALID_PARAMETER;
    // The type is looked at before the name is opened: opening a device can
    // act on it, and opening a pipe waits for a writer.
    struct stat info {};
    if (::stat(name, &info) != 0)
        return OpenError(errno);
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? ERROR_DIRECTORY : ERROR_NOT_REGULAR_FILE;
    // The name may have been given to something else since: the file opened
    // is looked at again, and the open does not wait either way.
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return OpenError(errno);
    // Clearing the status flags takes O_NONBLOCK off again, since it was wanted only for the open
    // itself. On failure the descriptor is closed and the caller keeps NULL_HFILE.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return S_ISDIR(info.st_mode) ? ERROR_DIRECTORY : ERROR_NOT_REGULAR_FILE;
    }
    *file = fd;
    if (action != nullptr)
        *action = 1;
    return NO_ERROR;
}

APIRET DosQueryFileInfo(HFILE file, ULONG level, FILESTATUS3* info, ULONG)
{
    if (file == NULL_HFILE || info == nullptr || level != FIL_STANDARD)
        return ERROR_INVALID_HANDLE;
    struct stat status {};
    if (::fstat(file, &status) != 0)
        return ERROR_INVALID_HANDLE;
    // The handle is asked, not a name, so the answer still concerns the opened file after its name
    // was moved or replaced.
    return Describe(status, info);
}

APIRET DosQueryPathInfo(const char* name, ULONG level, FILESTATUS3* info, ULONG)
{
    if (name == nullptr || info == nullptr || level != FIL_STANDARD)
        return ERROR_INVALID_PARAMETER;
    struct stat status {};
    if (::stat(name, &status) != 0)
        return OpenError(errno);
    if (S_ISDIR(status.st_mode))
        return ERROR_DIRECTORY;
    if (!S_ISREG(status.st_mode))
        return ERROR_NOT_REGULAR_FILE;
    return Describe(status, info);
}

void DosFailNextRead(bool fail)
{
    g_failNextRead = fail;
}

APIRET DosRead(HFILE file, void* buffer, ULONG count, ULONG* actual)
{
    if (actual != nullptr)
        *actual = 0;
    if (file == NULL_HFILE || (buffer == nullptr && count > 0))
        return ERROR_INVALID_HANDLE;
    ULONG wanted = count;
    // The switch is taken only after the arguments pass, so a rejected call leaves it set for the
    // next read.
    const bool failing = g_failNextRead;
    g_failNextRead = false;
    // A failing read still delivers data: of 100 bytes asked for, up to 50 arrive along with
    // ERROR_READ_FAULT. A count of 1 gives none.
    if (failing)
        wanted = count / 2;
    ULONG total = 0;
    auto* bytes = static_cast<char*>(buffer);
    // One read call may return less than asked, so the loop goes on until the count is met or the
    // file ends.
    while (total < wanted) {
        const ssize_t got = ::read(file, bytes + total, wanted - total);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Bytes that arrived before the error are in the buffer and are counted for the
            // caller.
            if (actual != nullptr)
                *actual = total;
            return errno == EIO ? ERROR_READ_FAULT : FromErrno(errno);
        }
        // The end of the file is no error: the caller sees it as NO_ERROR with fewer bytes than it
        // asked for.
        if (got == 0)
            break;
        total += static_cast<ULONG>(got);
    }
    if (actual != nullptr)
        *actual = total;
    return failing ? ERROR_READ_FAULT : NO_ERROR;
}

APIRET DosClose(HFILE file)
{
    if (file == NULL_HFILE)
        return ERROR_INVALID_HANDLE;
    return ::close(file) == 0 ? NO_ERROR : ERROR_INVALID_HANDLE;
}

APIRET DosScanEnv(const char* name, const char** value)
{
    if (name == nullptr || value == nullptr)
        return ERROR_INVALID_PARAMETER;
    // The text belongs to the environment: the caller must not free it, and a later change of the
    // variable may invalidate it.
    const char* found = std::getenv(name);
    *value = found;
    return found == nullptr ? ERROR_ENVVAR_NOT_FOUND : NO_ERROR;
}

APIRET DosSearchPath(ULONG flags, const char* pathList, const char* file, std::string* result)
{
    if (file == nullptr || result == nullptr || *file == '\0')
        return ERROR_FILE_NOT_FOUND;
    std::vector<std::string> directories;
    // An empty entry stands for the current directory, and being first it wins over the whole path
    // list.
    if ((flags & SEARCH_CUR_DIRECTORY) != 0)
        directories.emplace_back();
    if (pathList != nullptr) {
        std::string current;
        for (const char* p = pathList;; ++p) {
            // The closing null goes through the same branch as a separator, so the last entry is
            // kept too. "/a:;/b" gives "/a" and "/b": empty entries are dropped, as
            // FindInDirectory would take them for the current directory.
            if (*p == ':' || *p == ';' || *p == '\0') {
                if (!current.empty())
                    directories.push_back(current);
                current.clear();
                if (*p == '\0')
                    break;
            } else {
                current += *p;
            }
        }
    }
    // The order of directories outranks letter case: a match in another case in an earlier one
    // beats an exact match later. Without a match, result stays as it was.
    for (const std::string& directory : directories) {
        const std::string found = FindInDirectory(directory, file);
        if (!found.empty()) {
            *result = Absolute(found);
            return NO_ERROR;
        }
    }
    return ERROR_FILE_NOT_FOUND;
}

namespace {

void StampOf(const struct stat& status, FILESTAMP* stamp)
{
    // Device and inode tell which file it is, size and modification time whether it changed. Both
    // stamp queries fill the record here, so a stamp by name compares directly with one by handle.
    stamp->device = static_cast<unsigned long long>(status.st_dev);
    stamp->inode = static_cast<unsigned long long>(status.st_ino);
    stamp->size = static_cast<unsigned long long>(status.st_size);
    stamp->modifiedSeconds = static_cast<long long>(status.st_mtim.tv_sec);
    stamp->modifiedNanoseconds = static_cast<long>(status.st_mtim.tv_nsec);
}

}  // namespace

APIRET DosQueryFileStamp(const char* name, FILESTAMP* stamp)
{
    if (name == nullptr || stamp == nullptr)
        return ERROR_INVALID_PARAMETER;
    struct stat status {};
    if (::stat(name, &status) != 0)
        return OpenError(errno);
    StampOf(status, stamp);
    return NO_ERROR;
}

APIRET DosQueryHandleStamp(HFILE file, FILESTAMP* stamp)
{
    if (file == NULL_HFILE || stamp == nullptr)
        return ERROR_INVALID_HANDLE;
    struct stat status {};
    if (::fstat(file, &status) != 0)
        return ERROR_INVALID_HANDLE;
    StampOf(status, stamp);
    return NO_ERROR;
}

long long DosQueryStampTime()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Whole seconds since the same epoch as modifiedSeconds, with the fraction dropped.
    return static_cast<long long>(now.tv_sec);
}

APIRET DosQueryLinkEnd(const char* name, std::string* end)
{
    if (name == nullptr || end == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::string path = name;
    // As many links as the system itself follows before it gives up.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            break;
        // The spare byte reveals a link that grew after lstat: for a size of 5 the buffer holds 6,
        // and a length of 6 may be cut short, so it is not used. Some file systems report size 0
        // for links, hence PATH_MAX.
        std::vector<char> target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            break;
        const std::string next(target.data(), static_cast<std::size_t>(length));
        if (!next.empty() && next.front() == '/') {
            path = next;
            continue;
        }
        // A relative target counts from the link's own folder: "/a/b" leading to "c" becomes
        // "/a/c", and a bare "b" becomes "c".
        const std::size_t slash = path.rfind('/');
        path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + next;
    }
    *end = std::move(path);
    // This also succeeds for a dangling link, giving the missing name it leads to, and after 40
    // hops, giving the name reached by then.
    return NO_ERROR;
}
