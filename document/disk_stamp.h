// What the file being edited was on the disk when it was last loaded or
// saved, so that a save notices when another program has changed it since,
// and what the window has seen of the file since then.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/pm_dos.h"

// How the file on the disk stands to the tags the window shows.
enum class FileOnDisk {
    Agrees,      // it holds what was loaded or last saved
    Changed,     // another program changed it, and the change is not loaded
    Deleted,     // it has gone
    Unloadable,  // another program changed it into something that cannot be loaded
};

struct DiskStampRecord {
    // A file was loaded or saved, or found missing, since the program began.
    bool Known = false;
    // The file existed then; its stamp and the hash of its bytes.
    bool Existed = false;
    FILESTAMP Stamp;
    std::size_t Hash = 0;
    // When the stamp was taken, in the seconds of a stamp.
    long long TakenAt = 0;
    // What the window has seen of the file since. Every new stamp is taken
    // of the tags shown, so with it the file agrees again.
    FileOnDisk OnDisk = FileOnDisk::Agrees;
    // A change of the file that typing not yet stored keeps from being
    // loaded: when the typing is stored or dropped, the file is looked at
    // again.
    bool ReloadWaits = false;
};

inline DiskStampRecord DiskStamp;

// The stamp of a file just read through its handle, with its bytes.
DiskStampRecord StampOfReadFile(HFILE file, std::string_view bytes);
// The stamp of a file just written, with the bytes written.
DiskStampRecord StampOfWrittenFile(const std::string& path, std::string_view bytes);
// The stamp of a file that was not there.
DiskStampRecord StampOfMissingFile();

// Whether the file at path differs from what was loaded or last saved: it
// appeared, or its bytes are others. Its size and time decide when they
// differ, or when they agree and the file was not written within moments
// of the stamp; otherwise its bytes are read and compared. A file that has
// gone since has nothing to lose.
bool ChangedOnDisk(const std::string& path);
