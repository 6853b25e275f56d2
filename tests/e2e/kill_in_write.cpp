// Preloaded into the editor by a process test: the first write at the start
// of the file named by TIVORA_KILL_IN_WRITE_OF puts half of its bytes into
// the file, and the process is then killed at once, as kill -9 kills it.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using PWrite = ssize_t (*)(int, const void*, size_t, off_t);

PWrite Real()
{
    static const auto real = reinterpret_cast<PWrite>(dlsym(RTLD_NEXT, "pwrite64"));
    return real;
}

// Whether fd is open on the file the test named.
bool IsTheFile(int fd)
{
    const char* named = std::getenv("TIVORA_KILL_IN_WRITE_OF");
    if (named == nullptr)
        return false;
    char wanted[PATH_MAX];
    if (realpath(named, wanted) == nullptr)
        return false;
    char open[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), open, sizeof open - 1);
    if (length < 0)
        return false;
    open[length] = '\0';
    return std::strcmp(open, wanted) == 0;
}

ssize_t WriteOrDie(int fd, const void* data, size_t count, off_t offset)
{
    if (offset != 0 || count < 2 || !IsTheFile(fd))
        return Real()(fd, data, count, offset);
    Real()(fd, data, count / 2, offset);
    kill(getpid(), SIGKILL);
    pause();
    return -1;
}

}  // namespace

extern "C" ssize_t pwrite(int fd, const void* data, size_t count, off_t offset)
{
    return WriteOrDie(fd, data, count, offset);
}

extern "C" ssize_t pwrite64(int fd, const void* data, size_t count, off_t offset)
{
    return WriteOrDie(fd, data, count, offset);
}
