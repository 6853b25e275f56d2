/*
 * Remembers a file's stamp and a hash of its bytes at a load or save, and later judges whether the
 * file at a path still holds the same. The StampOf functions only return a record; ChangedOnDisk
 * judges by the global DiskStamp, so a caller has to store the record there first. The cheap
 * checks of size and stamp come before reading and hashing the file.
 */
#include "document/disk_stamp.h"

#include <functional>

#include "document/document_file.h"
#include "platform/pm.h"

namespace {

std::size_t HashOf(std::string_view bytes)
{
    return std::hash<std::string_view>{}(bytes);
}

// Two writes within the same tick of the file system's clock leave the same
// time: a file written so close to its stamp is compared byte by byte.
constexpr long long kClockDoubtSeconds = 2;

bool SameStamp(const FILESTAMP& a, const FILESTAMP& b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedSeconds == b.modifiedSeconds &&
           a.modifiedNanoseconds == b.modifiedNanoseconds;
}

// The bytes of the file at path, when it can be read whole.
bool ReadWhole(const std::string& path, unsigned long long size, std::string& bytes)
{
    if (size > kMaxFileBytes)
        return false;
    HFILE file = NULL_HFILE;
    ULONG action = 0;
    if (DosOpen(path.c_str(), &file, &action, 0, FILE_NORMAL, OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
                OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READONLY, nullptr) != NO_ERROR)
        return false;
    // The spare byte reveals a file that has grown since its size was queried: with size 100, a
    // read that returns 101 bytes fails the check below.
    bytes.resize(static_cast<std::size_t>(size) + 1);
    ULONG read = 0;
    const APIRET rc = DosRead(file, bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    DosClose(file);
    bytes.resize(read);
    return rc == NO_ERROR && read == size;
}

}  // namespace

DiskStampRecord StampOfReadFile(HFILE file, std::string_view bytes)
{
    DiskStampRecord stamp;
    stamp.Known = true;
    stamp.Existed = DosQueryHandleStamp(file, &stamp.Stamp) == NO_ERROR;
    stamp.Hash = HashOf(bytes);
    stamp.TakenAt = DosQueryStampTime();
    return stamp;
}

DiskStampRecord StampOfWrittenFile(const std::string& path, std::string_view bytes)
{
    DiskStampRecord stamp;
    stamp.Known = true;
    stamp.Existed = DosQueryFileStamp(path.c_str(), &stamp.Stamp) == NO_ERROR;
    stamp.Hash = HashOf(bytes);
    stamp.TakenAt = DosQueryStampTime();
    return stamp;
}

DiskStampRecord StampOfMissingFile()
{
    // Existed stays false, so a file that later appears at the path counts as changed.
    DiskStampRecord stamp;
    stamp.Known = true;
    stamp.TakenAt = DosQueryStampTime();
    return stamp;
}

bool ChangedOnDisk(const std::string& path)
{
    if (!DiskStamp.Known)
        return false;
    FILESTAMP now;
    if (DosQueryFileStamp(path.c_str(), &now) != NO_ERROR)
        return false;
    if (!DiskStamp.Existed || now.size != DiskStamp.Stamp.size)
        return true;
    // With a modification time of 100, a stamp taken at 102 is still in doubt, and one taken at
    // 103 is settled.
    const bool settled = DiskStamp.Stamp.modifiedSeconds + kClockDoubtSeconds < DiskStamp.TakenAt;
    if (SameStamp(now, DiskStamp.Stamp) && settled)
        return false;
    std::string bytes;
    // A file that cannot be read whole counts as changed; one with a new time but the same hash
    // does not.
    return !ReadWhole(path, now.size, bytes) || HashOf(bytes) != DiskStamp.Hash;
}
