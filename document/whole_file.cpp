/*
 * Reads a file into one freshly allocated block in a fixed order: open, check the size, allocate,
 * read, stamp, close. A failure at any step releases what was acquired so far and comes back as a
 * LoadMessage with no block.
 */
#include "document/whole_file.h"

#include <string_view>

LoadMessage OpenFailure(APIRET error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return LoadMessage::FileNotFound;
    case ERROR_DIRECTORY:
        return LoadMessage::IsFolder;
    case ERROR_NOT_REGULAR_FILE:
        return LoadMessage::NotAFile;
    case ERROR_ACCESS_DENIED:
        return LoadMessage::ReadDenied;
    // Reached also from ReadWholeFile(), which sets this error itself when the size is over
    // kMaxFileBytes.
    case ERROR_FILE_TOO_LARGE:
        return LoadMessage::TooLarge;
    default:
        return LoadMessage::CannotOpen;
    }
}

namespace {

WholeFile Failed(LoadMessage why)
{
    WholeFile whole;
    whole.failure = why;
    return whole;
}

}  // namespace

WholeFile ReadWholeFile(const std::string& path, ULONG spareBytes, TakeStamp takeStamp)
{
    HFILE file = NULL_HFILE;
    ULONG action = 0;
    // A missing file is an error and is not created, and others are denied writing while the
    // handle is open.
    const APIRET opened =
        DosOpen(path.c_str(), &file, &action, 0, FILE_NORMAL, OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
                OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READONLY, nullptr);
    if (opened != NO_ERROR)
        return Failed(OpenFailure(opened));
    FILESTATUS3 status;
    APIRET queried = DosQueryFileInfo(file, FIL_STANDARD, &status, sizeof status);
    // The size is looked at only after a successful query, since status is not filled before.
    if (queried == NO_ERROR && status.cbFile > kMaxFileBytes)
        queried = ERROR_FILE_TOO_LARGE;
    if (queried != NO_ERROR) {
        DosClose(file);
        return Failed(OpenFailure(queried));
    }
    void* block = nullptr;
    if (DosAllocMem(&block, status.cbFile + spareBytes, PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR) {
        DosClose(file);
        return Failed(LoadMessage::NoMemory);
    }
    WholeFile whole;
    whole.bytes = static_cast<char*>(block);
    const APIRET read = DosRead(file, block, status.cbFile, &whole.size);
    // The stamp needs the open handle, so it is taken before the read is checked; a failed read
    // discards it.
    if (takeStamp == TakeStamp::Yes)
        whole.stamp = StampOfReadFile(file, std::string_view(whole.bytes, whole.size));
    DosClose(file);
    // A read can succeed and still be short: 60 bytes of 100 count as a failure.
    if (read != NO_ERROR || whole.size != status.cbFile) {
        DosFreeMem(block);
        return Failed(LoadMessage::ReadIncomplete);
    }
    return whole;
}
