// Watching a file for a window, over QFileSystemWatcher.
//
// The watcher looks at the file and at its folder: a file that a program
// replaces by a rename (as a safe save does), deletes or creates shows in
// the folder. QFileSystemWatcher goes on watching the old file after its
// name was given to another, or forgets the name when the old file is gone,
// so the name is watched afresh after every change. Changes come in bursts
// (a write, a rename, other files of the folder): they are gathered for a
// moment, and the window hears of them only when what the name leads to is
// another file, or the same file with another size or time, than before.
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>
#include <sys/stat.h>

#include <map>
#include <string>

#include "platform/pm_win.h"
#include "platform/window_registry.h"

namespace {

constexpr int kGatherMilliseconds = 100;

// What a name leads to, short of its bytes.
struct Sighting {
    bool exists = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    long long changedSeconds = 0;
    long long changedNanoseconds = 0;

    bool operator==(const Sighting&) const = default;
};

Sighting Look(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return Sighting{true,
                    static_cast<unsigned long long>(info.st_dev),
                    static_cast<unsigned long long>(info.st_ino),
                    static_cast<long long>(info.st_size),
                    static_cast<long long>(info.st_mtim.tv_sec),
                    static_cast<long long>(info.st_mtim.tv_nsec),
                    static_cast<long long>(info.st_ctim.tv_sec),
                    static_cast<long long>(info.st_ctim.tv_nsec)};
}

struct FileWatch {
    std::string path;
    QPointer<QFileSystemWatcher> watcher;
    QPointer<QTimer> gather;
    Sighting seen;
};

std::map<HWND, FileWatch> g_watches;

QString NameOf(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

// Watches the file the name leads to now, and its folder.
void WatchName(FileWatch& watch)
{
    const QString file = NameOf(watch.path);
    if (watch.watcher->files().contains(file))
        watch.watcher->removePath(file);
    if (QFileInfo::exists(file))
        watch.watcher->addPath(file);
    const QString folder = QFileInfo(file).absolutePath();
    if (!watch.watcher->directories().contains(folder) && QFileInfo(folder).isDir())
        watch.watcher->addPath(folder);
}

void Forget(std::map<HWND, FileWatch>::iterator found)
{
    // The watcher may be the sender of the signal being handled.
    if (found->second.watcher)
        found->second.watcher->deleteLater();
    g_watches.erase(found);
}

// The burst of changes is over: the window hears of it when the name leads
// to something else than it last heard of.
void Gathered(HWND hwnd, const QFileSystemWatcher* sender)
{
    const auto found = g_watches.find(hwnd);
    if (found == g_watches.end() || found->second.watcher != sender)
        return;
    if (platform::FindWindow(hwnd) == nullptr) {
        Forget(found);
        return;
    }
    FileWatch& watch = found->second;
    WatchName(watch);
    const Sighting now = Look(watch.path);
    if (now == watch.seen)
        return;
    watch.seen = now;
    WinPostMsg(hwnd, WM_FILECHANGED, MPFROMLONG(now.exists ? TRUE : FALSE), 0);
}

}  // namespace

BOOL WinWatchFile(HWND hwnd, const char* path)
{
    platform::Window* window = platform::FindWindow(hwnd);
    if (window == nullptr || path == nullptr || *path == '\0')
        return FALSE;
    FileWatch& watch = g_watches[hwnd];
    if (!watch.watcher) {
        // The watcher goes with the window's widget, should the window go
        // without a word.
        QObject* owner = window->widget ? static_cast<QObject*>(window->widget.data()) : nullptr;
        auto* watcher = new QFileSystemWatcher(owner);
        auto* gather = new QTimer(watcher);
        gather->setSingleShot(true);
        gather->setInterval(kGatherMilliseconds);
        QObject::connect(watcher, &QFileSystemWatcher::fileChanged, gather, qOverload<>(&QTimer::start));
        QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, gather, qOverload<>(&QTimer::start));
        QObject::connect(gather, &QTimer::timeout, watcher, [hwnd, watcher] { Gathered(hwnd, watcher); });
        watch.watcher = watcher;
        watch.gather = gather;
        watch.path.clear();
    }
    if (watch.path != path) {
        const QStringList watched = watch.watcher->files() + watch.watcher->directories();
        if (!watched.isEmpty())
            watch.watcher->removePaths(watched);
        watch.path = path;
        watch.seen = Look(watch.path);
    }
    WatchName(watch);
    return TRUE;
}

BOOL WinStopWatchingFile(HWND hwnd)
{
    const auto found = g_watches.find(hwnd);
    if (found == g_watches.end())
        return FALSE;
    Forget(found);
    return TRUE;
}
