#include "document/bookmark_files.h"

#include <string_view>

#include "document/bookmark_html.h"
#include "document/tag_store.h"
#include "platform/pm.h"

namespace {

// A whole file's bytes in a memory block, or why there are none.
struct WholeFile {
    LoadMessage failure = LoadMessage::None;
    bool noMemory = false;
    char* bytes = nullptr;
    ULONG size = 0;
};

WholeFile ReadWholeFile(const std::string& path)
{
    HFILE file = NULL_HFILE;
    ULONG action = 0;
    const APIRET opened =
        DosOpen(path.c_str(), &file, &action, 0, FILE_NORMAL, OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
                OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READONLY, nullptr);
    if (opened != NO_ERROR)
        return WholeFile{OpenFailure(opened)};
    FILESTATUS3 status;
    APIRET queried = DosQueryFileInfo(file, FIL_STANDARD, &status, sizeof status);
    if (queried == NO_ERROR && status.cbFile > kMaxFileBytes)
        queried = ERROR_FILE_TOO_LARGE;
    if (queried != NO_ERROR) {
        DosClose(file);
        return WholeFile{OpenFailure(queried)};
    }
    void* block = nullptr;
    if (DosAllocMem(&block, status.cbFile + 1, PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR) {
        DosClose(file);
        return WholeFile{LoadMessage::None, true};
    }
    ULONG size = 0;
    const APIRET read = DosRead(file, block, status.cbFile, &size);
    DosClose(file);
    if (read != NO_ERROR || size != status.cbFile) {
        DosFreeMem(block);
        return WholeFile{LoadMessage::ReadIncomplete};
    }
    return WholeFile{LoadMessage::None, false, static_cast<char*>(block), size};
}

}  // namespace

ExportResult ExportBookmarkFile(const std::string& path)
{
    HSAVEFILE file = 0;
    if (DosSaveFileOpen(path.c_str(), &file) != NO_ERROR)
        return ExportResult::NotOpened;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(TagStore.TagCount) * 160 + 1024);
    bookmark_html::AppendHead(bytes);
    for (SHORT i = 0; i < TagStore.TagCount; ++i)
        bookmark_html::AppendLink(bytes, TagTitle(i), TagUrl(i));
    bookmark_html::AppendTail(bytes);
    if (DosSaveFileWrite(file, bytes.data(), static_cast<ULONG>(bytes.size())) != NO_ERROR ||
        DosSaveFileCommit(file) != NO_ERROR) {
        DosSaveFileCancel(file);
        return ExportResult::NotWritten;
    }
    return ExportResult::Written;
}

ImportReport ImportBookmarkFile(const std::string& path)
{
    ImportReport report;
    report.room = static_cast<SHORT>(kMaxTags - TagStore.TagCount);
    const WholeFile file = ReadWholeFile(path);
    if (file.noMemory || file.failure != LoadMessage::None) {
        report.outcome = file.noMemory ? ImportOutcome::NoMemory : ImportOutcome::NotRead;
        report.readFailure = file.failure;
        return report;
    }
    // Texts that an entry field cannot show whole are left out, as a load
    // refuses them: no text is ever cut.
    const bookmark_html::ReadResult read = bookmark_html::ReadLinks(
        std::string_view(file.bytes, file.size), static_cast<std::size_t>(report.room), TagTextLimit);
    DosFreeMem(file.bytes);
    report.links = read.found;
    report.leftOut = read.tooLong;
    if (read.outOfMemory) {
        report.outcome = ImportOutcome::NoMemory;
        return report;
    }
    if (read.found == 0) {
        report.outcome = ImportOutcome::NoLinks;
        return report;
    }
    if (read.found > static_cast<std::size_t>(report.room)) {
        report.outcome = ImportOutcome::TooMany;
        return report;
    }
    report.first = TagStore.TagCount;
    EnableTagListUpdates(FALSE);
    for (const bookmark_html::Link& link : read.links)
        AppendTag(link.title.c_str(), link.url.c_str());
    EnableTagListUpdates(TRUE);
    report.imported = static_cast<SHORT>(read.links.size());
    return report;
}
