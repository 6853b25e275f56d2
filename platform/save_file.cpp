// Safe saving and copying over POSIX calls. New data goes to a new file
// beside the target, is synced, and takes the target's place by a rename; a
// target that has to keep its inode is written in place after a synced copy
// of its old bytes has a fixed name beside it. Paths are bytes from end to
// end.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pm_dos.h"

namespace {

ULONG g_failSteps = 0;
bool g_namedTemporaries = false;
std::function<void()> g_whenReady;

// True, with errno set, when the test switch makes this step fail now.
bool Failing(ULONG step)
{
    const ULONG bit = 1u << step;
    if ((g_failSteps & bit) == 0)
        return false;
    g_failSteps &= ~bit;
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
std::string FollowLinks(const std::string& path)
{
    std::string end;
    DosQueryLinkEnd(path.c_str(), &end);
    return end;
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

// Reads the whole file from its start.
bool ReadAll(int fd, std::string& bytes)
{
    bytes.clear();
    char buffer[1 << 16];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

bool Sync(int fd)
{
    return !Failing(SAVE_STEP_SYNC) && ::fsync(fd) == 0;
}

// The renames and links of a folder last only once the folder is synced.
bool SyncFolder(const std::string& path, ULONG step = 0)
{
    if (step != 0 && Failing(step))
        return false;
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
}

// The program's own names beside a file: the front of a hidden new file's
// name, and the name of the copy of its previous version. A name too long
// to take more is stood for by its hash.
std::string HashedName(const std::string& name)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

std::string HiddenStem(const std::string& target)
{
    const std::string name = NameOf(target);
    return (name.size() <= 200 ? "." + name : ".tivora-" + HashedName(name)) + ".tivora-";
}

std::string PreviousVersionOf(const std::string& target)
{
    const std::string name = NameOf(target);
    return FolderOf(target) + "/" +
           (name.size() <= 200 ? name + ".tivora-previous" : ".tivora-previous-" + HashedName(name));
}

constexpr std::size_t kRandomChars = 6;

std::string RandomChars()
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 generator{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    std::string chars;
    for (std::size_t i = 0; i < kRandomChars; ++i)
        chars += kAlphabet[generator() % (sizeof kAlphabet - 1)];
    return chars;
}

// A new file beside a target, not yet bearing the target's name. It has no
// name at all where the file system allows it, and otherwise a hidden name
// of the program's pattern. It is locked while it lives, so that a later
// save can tell the leftover of a crash from the file of a running save.
struct NewFile {
    int fd = -1;
    std::string target;
    // The hidden name; empty while the file has none.
    std::string name;
};

void Discard(NewFile& file)
{
    if (file.fd >= 0)
        ::close(file.fd);
    file.fd = -1;
    if (!file.name.empty())
        ::unlink(file.name.c_str());
    file.name.clear();
}

// A free hidden name of the program's pattern beside target, taken by
// claim, which fails with EEXIST while the name is another's; empty when
// none could be taken.
template <class Claim>
std::string ClaimHiddenName(const std::string& target, Claim claim)
{
    const std::string front = FolderOf(target) + "/" + HiddenStem(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = front + RandomChars();
        if (claim(name))
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// Creates a file of the given mode under a free hidden name.
bool CreateNamed(NewFile& file, mode_t mode)
{
    file.name = ClaimHiddenName(file.target, [&file, mode](const std::string& name) {
        file.fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        return file.fd >= 0;
    });
    return file.fd >= 0;
}

// A new, empty file beside target that only its owner can read.
bool CreateBeside(const std::string& target, NewFile& file)
{
    file = NewFile{};
    file.target = target;
    if (!g_namedTemporaries)
        file.fd = ::open(FolderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file.fd < 0 && !CreateNamed(file, 0600))
        return false;
    ::flock(file.fd, LOCK_EX | LOCK_NB);
    return true;
}

// Gives an unnamed file the name path; a named one gets it as a second name.
// Fails with EEXIST when the name is taken.
bool Link(const NewFile& file, const std::string& path)
{
    if (!file.name.empty())
        return ::link(file.name.c_str(), path.c_str()) == 0;
    const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    // Without /proc, the privilege to link by the handle itself may do.
    return ::linkat(file.fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

// The new file takes the name path when it is free (EEXIST when taken). A
// folder that knows no second names gets the name by a rename while it is
// still free.
bool NameAs(NewFile& file, const std::string& path, ULONG step)
{
    if (Failing(step))
        return false;
    if (Link(file, path)) {
        if (!file.name.empty())
            ::unlink(file.name.c_str());
        file.name.clear();
        return true;
    }
    const int error = errno;
    struct stat there {};
    if (error == EEXIST || ::lstat(path.c_str(), &there) == 0) {
        errno = EEXIST;
        return false;
    }
    const bool noLinks = error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK;
    if (!noLinks || file.name.empty() || ::rename(file.name.c_str(), path.c_str()) != 0) {
        errno = error;
        return false;
    }
    file.name.clear();
    return true;
}

// The new file takes the place of whatever bears the name path.
bool PutInPlace(NewFile& file, const std::string& path, ULONG step)
{
    if (Failing(step))
        return false;
    // An unnamed file is named first, for the rename; for that moment it
    // bears the pattern a later save clears up after a crash.
    if (file.name.empty())
        file.name = ClaimHiddenName(file.target, [&file](const std::string& name) { return Link(file, name); });
    if (file.name.empty())
        return false;
    if (::rename(file.name.c_str(), path.c_str()) != 0)
        return false;
    file.name.clear();
    return true;
}

// Whether name is one the program gives a hidden new file of target.
bool IsHiddenNameOf(const std::string& name, const std::string& stem)
{
    if (name.size() != stem.size() + kRandomChars || name.compare(0, stem.size(), stem) != 0)
        return false;
    for (std::size_t i = stem.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// A hidden file younger than this may belong to a save that has not locked
// it yet.
constexpr time_t kLeftoverAgeSeconds = 60;

// Removes the hidden new files of target that a crash left behind: names of
// the program's own pattern, of regular files of this user, not touched for
// a while, and locked by no running program.
void RemoveLeftovers(const std::string& target)
{
    const std::string folder = FolderOf(target);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    const std::string stem = HiddenStem(target);
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsHiddenNameOf(entry->d_name, stem))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat info {};
        struct stat named {};
        const bool leftover = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                              (::geteuid() == 0 || info.st_uid == ::geteuid()) &&
                              now - info.st_mtime > kLeftoverAgeSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                              ::lstat(path.c_str(), &named) == 0 && Same(info, named);
        if (leftover)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(listing);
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

// A copy of a file's bytes is as protected as the file: it takes the file's
// identity, or, where it cannot take all of it, is left to its owner alone.
void ProtectLikeSource(int from, const struct stat& status, int to)
{
    if (CarryIdentity(from, status, to))
        return;
    for (const char* list : {"system.posix_acl_access", "system.posix_acl_default"})
        ::fremovexattr(to, list);
    ::fchmod(to, status.st_mode & 0600);
}

struct PendingSave {
    std::string target;
    // Replacing: the new bytes. In place: the copy of the old ones.
    NewFile file;
    bool inPlace = false;
    bool ready = false;
    // In place: the target, open for writing, its old bytes and the new ones.
    int targetFd = -1;
    std::string old;
    std::string data;
    // In place: the copy's fixed name, once it bears it.
    std::string previous;
};

std::map<HSAVEFILE, PendingSave>& Pending()
{
    static std::map<HSAVEFILE, PendingSave> pending;
    return pending;
}

HSAVEFILE g_next = 1;

void Drop(PendingSave& save)
{
    Discard(save.file);
    if (save.targetFd >= 0)
        ::close(save.targetFd);
    save.targetFd = -1;
    // Nothing was written yet: the copy of the old bytes has nothing to
    // keep.
    if (!save.previous.empty()) {
        ::unlink(save.previous.c_str());
        SyncFolder(save.target);
    }
    save.previous.clear();
}

// A new file beside the target that will take its place: false when the
// target's identity cannot be given to it.
bool PrepareNewFile(PendingSave& save, bool exists, const struct stat& status)
{
    if (!CreateBeside(save.target, save.file))
        return false;
    bool carried = true;
    if (exists) {
        const int old = ::open(save.target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        carried = old >= 0 && CarryIdentity(old, status, save.file.fd);
        if (old >= 0)
            ::close(old);
    } else {
        carried = ::fchmod(save.file.fd, NewFileMode()) == 0;
    }
    if (!carried)
        Discard(save.file);
    return carried;
}

// Writes bytes over the file open as fd and cuts it to their length.
bool Overwrite(int fd, const std::string& bytes, ULONG step)
{
    return WriteAll(fd, bytes.data(), bytes.size(), step, 0) &&
           ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && Sync(fd);
}

// Whether the file open as fd holds exactly bytes.
bool Holds(int fd, const std::string& bytes)
{
    std::string now;
    return ReadAll(fd, now) && now == bytes;
}

// In place, the old bytes are copied aside under a fixed name, synced with
// their name, before the target is touched.
APIRET ReadyInPlace(PendingSave& save)
{
    save.targetFd = ::open(save.target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (save.targetFd < 0 || !ReadAll(save.targetFd, save.old))
        return ERROR_WRITE_FAULT;
    struct stat status {};
    if (::fstat(save.targetFd, &status) != 0 || !CreateBeside(save.target, save.file))
        return ERROR_WRITE_FAULT;
    ProtectLikeSource(save.targetFd, status, save.file.fd);
    if (!WriteAll(save.file.fd, save.old.data(), save.old.size(), SAVE_STEP_COPY) || !Sync(save.file.fd))
        return ERROR_WRITE_FAULT;
    const std::string previous = PreviousVersionOf(save.target);
    if (!NameAs(save.file, previous, SAVE_STEP_LINK))
        return errno == EEXIST ? ERROR_SAVE_INTERRUPTED : ERROR_WRITE_FAULT;
    save.previous = previous;
    Discard(save.file);
    return SyncFolder(save.target) ? NO_ERROR : ERROR_WRITE_FAULT;
}

APIRET CommitInPlace(PendingSave& save)
{
    if (Overwrite(save.targetFd, save.data, SAVE_STEP_WRITE)) {
        ::close(save.targetFd);
        save.targetFd = -1;
        ::unlink(save.previous.c_str());
        SyncFolder(save.target);
        return NO_ERROR;
    }
    // The old bytes go back, and are read back: only a file that holds them
    // whole is as it was. Otherwise their copy stays where it is.
    const bool restored = Overwrite(save.targetFd, save.old, SAVE_STEP_RESTORE) && Holds(save.targetFd, save.old);
    ::close(save.targetFd);
    save.targetFd = -1;
    if (!restored)
        return ERROR_SAVE_DAMAGED;
    ::unlink(save.previous.c_str());
    SyncFolder(save.target);
    return ERROR_WRITE_FAULT;
}

APIRET CommitNewFile(PendingSave& save)
{
    if (!PutInPlace(save.file, save.target, SAVE_STEP_RENAME)) {
        Discard(save.file);
        return ERROR_WRITE_FAULT;
    }
    Discard(save.file);
    return SyncFolder(save.target, SAVE_STEP_SYNC_FOLDER) ? NO_ERROR : ERROR_SAVE_NOT_DURABLE;
}

// Reads the whole file at path.
bool ReadPath(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ReadAll(fd, bytes);
    ::close(fd);
    return read;
}

}  // namespace

APIRET DosSaveFileOpen(const char* path, HSAVEFILE* file)
{
    if (path == nullptr || file == nullptr || *path == '\0')
        return ERROR_ACCESS_DENIED;
    *file = 0;
    PendingSave save;
    save.target = FollowLinks(path);
    RemoveLeftovers(save.target);
    struct stat status {};
    const bool exists = ::stat(save.target.c_str(), &status) == 0;
    if (exists && (!S_ISREG(status.st_mode) || ::access(save.target.c_str(), W_OK) != 0))
        return ERROR_ACCESS_DENIED;
    // A file with other names stays one file with them; a file whose owner
    // or attributes a new file cannot take keeps them. Both are written in
    // place.
    save.inPlace = exists && (status.st_nlink > 1 || !PrepareNewFile(save, exists, status));
    if (!save.inPlace && save.file.fd < 0 && !PrepareNewFile(save, exists, status))
        return ERROR_ACCESS_DENIED;
    if (save.inPlace) {
        // Written in place, the file needs room beside it for its old bytes,
        // and the room of the copy an interrupted save left is not free.
        if (::access(FolderOf(save.target).c_str(), W_OK | X_OK) != 0)
            return ERROR_ACCESS_DENIED;
        struct stat previous {};
        if (::lstat(PreviousVersionOf(save.target).c_str(), &previous) == 0)
            return ERROR_SAVE_INTERRUPTED;
    }
    *file = g_next++;
    Pending()[*file] = std::move(save);
    return NO_ERROR;
}

APIRET DosSaveFileWrite(HSAVEFILE file, const void* data, ULONG size)
{
    auto found = Pending().find(file);
    if (found == Pending().end() || found->second.ready)
        return ERROR_INVALID_HANDLE;
    PendingSave& save = found->second;
    if (save.inPlace) {
        save.data.append(static_cast<const char*>(data), size);
        return NO_ERROR;
    }
    if (save.file.fd < 0)
        return ERROR_INVALID_HANDLE;
    if (!WriteAll(save.file.fd, static_cast<const char*>(data), size, SAVE_STEP_WRITE)) {
        Discard(save.file);
        return ERROR_WRITE_FAULT;
    }
    return NO_ERROR;
}

APIRET DosSaveFileReady(HSAVEFILE file)
{
    auto found = Pending().find(file);
    if (found == Pending().end())
        return ERROR_INVALID_HANDLE;
    PendingSave& save = found->second;
    if (save.ready)
        return NO_ERROR;
    APIRET result = NO_ERROR;
    if (save.inPlace)
        result = ReadyInPlace(save);
    else if (save.file.fd < 0)
        result = ERROR_WRITE_FAULT;
    // The bytes are on the disk before the name moves to them.
    else if (!Sync(save.file.fd))
        result = ERROR_WRITE_FAULT;
    if (result != NO_ERROR) {
        Drop(save);
        Pending().erase(found);
        return result;
    }
    save.ready = true;
    if (g_whenReady) {
        const std::function<void()> happening = std::move(g_whenReady);
        g_whenReady = nullptr;
        happening();
    }
    return NO_ERROR;
}

APIRET DosSaveFileCommit(HSAVEFILE file)
{
    if (const APIRET ready = DosSaveFileReady(file); ready != NO_ERROR)
        return ready;
    auto found = Pending().find(file);
    PendingSave save = std::move(found->second);
    Pending().erase(found);
    return save.inPlace ? CommitInPlace(save) : CommitNewFile(save);
}

void DosSaveFileCancel(HSAVEFILE file)
{
    auto found = Pending().find(file);
    if (found == Pending().end())
        return;
    Drop(found->second);
    Pending().erase(found);
}

APIRET DosQueryPreviousVersion(const char* path, std::string* copy)
{
    if (path == nullptr || *path == '\0')
        return ERROR_FILE_NOT_FOUND;
    const std::string previous = PreviousVersionOf(FollowLinks(path));
    struct stat info {};
    if (::lstat(previous.c_str(), &info) != 0)
        return ERROR_FILE_NOT_FOUND;
    if (copy != nullptr)
        *copy = previous;
    return NO_ERROR;
}

APIRET DosRestorePreviousVersion(const char* path)
{
    if (path == nullptr || *path == '\0')
        return ERROR_FILE_NOT_FOUND;
    const std::string target = FollowLinks(path);
    const std::string previous = PreviousVersionOf(target);
    std::string bytes;
    if (!ReadPath(previous, bytes))
        return ERROR_FILE_NOT_FOUND;
    // Written in place, as the interrupted save wrote: the file keeps its
    // other names. Until the file holds the bytes whole, the copy stays.
    const int fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0)
        return ERROR_ACCESS_DENIED;
    struct stat info {};
    const bool restored =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && Overwrite(fd, bytes, SAVE_STEP_WRITE) && Holds(fd, bytes);
    ::close(fd);
    if (!restored)
        return ERROR_WRITE_FAULT;
    ::unlink(previous.c_str());
    SyncFolder(target);
    return NO_ERROR;
}

APIRET DosDropPreviousVersion(const char* path)
{
    if (path == nullptr || *path == '\0')
        return ERROR_FILE_NOT_FOUND;
    const std::string target = FollowLinks(path);
    if (::unlink(PreviousVersionOf(target).c_str()) != 0)
        return errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    SyncFolder(target);
    return NO_ERROR;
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

    RemoveLeftovers(target);
    NewFile out;
    if (!CreateBeside(target, out)) {
        ::close(in);
        return ERROR_ACCESS_DENIED;
    }
    ProtectLikeSource(in, info, out.fd);
    std::string bytes;
    const bool written =
        ReadAll(in, bytes) && WriteAll(out.fd, bytes.data(), bytes.size(), SAVE_STEP_COPY) && Sync(out.fd);
    ::close(in);
    if (!written) {
        Discard(out);
        return ERROR_WRITE_FAULT;
    }

    APIRET placed = NO_ERROR;
    if ((options & DCPY_EXISTING) != 0) {
        if (!PutInPlace(out, target, SAVE_STEP_RENAME))
            placed = ERROR_WRITE_FAULT;
    } else if (!NameAs(out, target, SAVE_STEP_LINK)) {
        // The name was taken meanwhile, or cannot be given.
        placed = errno == EEXIST ? ERROR_FILE_EXISTS : ERROR_WRITE_FAULT;
    }
    Discard(out);
    if (placed == NO_ERROR && !SyncFolder(target))
        placed = ERROR_WRITE_FAULT;
    return placed;
}

void DosFailNextSaveStep(ULONG step)
{
    if (step == 0)
        g_failSteps = 0;
    else
        g_failSteps |= 1u << step;
}

void DosFailNextSaveFileWrite(bool fail)
{
    if (fail)
        g_failSteps |= 1u << SAVE_STEP_WRITE;
    else
        g_failSteps &= ~(1u << SAVE_STEP_WRITE);
}

void DosUseNamedTemporaryFiles(bool named)
{
    g_namedTemporaries = named;
}

void DosWhenNextSaveIsReady(std::function<void()> happening)
{
    g_whenReady = std::move(happening);
}
