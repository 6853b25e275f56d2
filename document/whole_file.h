// A user's file read whole into one memory block, with the checks every
// reader of it makes: it opens as a file, it is within the size limit, and
// every byte of it is read. A file read in part is no file read.
#pragma once

#include <string>

#include "document/disk_stamp.h"
#include "document/document_file.h"
#include "platform/pm.h"

struct WholeFile {
    // None when the file was read; NoMemory when no block could hold it.
    LoadMessage failure = LoadMessage::None;
    // A block from DosAllocMem of size bytes and the spare ones asked for,
    // which the caller frees; null unless the file was read.
    char* bytes = nullptr;
    ULONG size = 0;
    // What the file was on the disk as it was read, when asked for.
    DiskStampRecord stamp;
};

enum class TakeStamp { No, Yes };

// Why a file could not be opened, or its size not be taken: the message for
// the error of DosOpen or DosQueryFileInfo.
LoadMessage OpenFailure(APIRET error);

WholeFile ReadWholeFile(const std::string& path, ULONG spareBytes, TakeStamp takeStamp);
