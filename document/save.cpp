#include "document/save.h"

#include <string_view>
#include <vector>

#include "document/change_tracking.h"
#include "document/disk_stamp.h"
#include "document/document_file.h"
#include "document/quicklist_format.h"
#include "document/tag_store.h"
#include "platform/pm.h"

namespace {

// The lines in front of the tags, as loaded.
std::vector<std::string_view> LoadedLines()
{
    std::vector<std::string_view> lines;
    if (DocumentFile.LineTable == nullptr)
        return lines;
    const bool headerFound = DocumentFile.FirstTagLine > 0;
    const LONG count = headerFound ? DocumentFile.FirstTagLine : DocumentFile.LastLineIndex + 1;
    lines.reserve(static_cast<std::size_t>(count));
    for (LONG k = 0; k < count; ++k)
        lines.emplace_back(DocumentFile.LineTable[k]);
    return lines;
}

}  // namespace

std::string QuicklistFileBytes(HWND titleList, HWND urlList)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(TagStore.TagCount) * 128 + 1024);
    quicklist::AppendHead(out, LoadedLines(), DocumentFile.FirstTagLine > 0);
    // The texts are written whole, straight from the lists.
    for (SHORT i = 0; i < TagStore.TagCount; ++i)
        quicklist::AppendTag(out, ItemBytes(titleList, i), ItemBytes(urlList, i));
    return out;
}

WriteResult WriteQuicklist(HWND titleList, HWND urlList)
{
    HSAVEFILE file = 0;
    if (DosSaveFileOpen(DocumentFile.LoadPath.c_str(), &file) != NO_ERROR)
        return WriteResult::NotOpened;
    const std::string bytes = QuicklistFileBytes(titleList, urlList);
    if (DosSaveFileWrite(file, bytes.data(), static_cast<ULONG>(bytes.size())) != NO_ERROR ||
        DosSaveFileCommit(file) != NO_ERROR) {
        DosSaveFileCancel(file);
        return WriteResult::NotWritten;
    }
    // The file the document names is on the disk as written; a copy written
    // elsewhere by Save as leaves that record alone.
    if (DocumentFile.LoadPath == DocumentFile.IniPath || DocumentFile.IniPath.empty())
        DiskStamp = StampOfWrittenFile(DocumentFile.LoadPath, bytes);
    TakeBaseline();
    CheckChanges();
    return WriteResult::Written;
}

bool FileToBackUp(const std::string& path)
{
    FILESTATUS3 status;
    const APIRET found = DosQueryPathInfo(path.c_str(), FIL_STANDARD, &status, sizeof status);
    return found != ERROR_FILE_NOT_FOUND && found != ERROR_PATH_NOT_FOUND;
}
