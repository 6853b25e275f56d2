#include "document/save.h"

#include "document/change_tracking.h"
#include "document/disk_stamp.h"
#include "document/document_file.h"
#include "document/quicklist_file_bytes.h"
#include "document/tag_store.h"
#include "platform/pm.h"

namespace {

struct TagLists {
    HWND titles;
    HWND urls;
};

quicklist::TagTexts ListedTag(std::size_t index, const void* context)
{
    const auto* lists = static_cast<const TagLists*>(context);
    const auto item = static_cast<SHORT>(index);
    return quicklist::TagTexts{ItemBytes(lists->titles, item), ItemBytes(lists->urls, item)};
}

}  // namespace

std::string QuicklistFileBytes(HWND titleList, HWND urlList)
{
    const TagLists lists{titleList, urlList};
    return quicklist::FileBytes(LoadedQuicklistFile(), static_cast<std::size_t>(TagStore.TagCount), ListedTag, &lists);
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
