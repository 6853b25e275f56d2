#include "document/save.h"

#include "document/change_tracking.h"
#include "document/disk_stamp.h"
#include "document/document_file.h"
#include "document/quicklist_file_bytes.h"
#include "document/tag_store.h"
#include "document/whole_file.h"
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

namespace {

// What the disk holds now becomes what the document was last in step with:
// the user chose to overwrite another program's version of it.
void AcceptDiskVersion(const std::string& path)
{
    const WholeFile file = ReadWholeFile(path, 0, TakeStamp::Yes);
    if (file.failure != LoadMessage::None)
        return;
    DosFreeMem(file.bytes);
    // The tags shown still differ from the disk until they are written.
    const FileOnDisk onDisk = DiskStamp.OnDisk;
    const bool reloadWaits = DiskStamp.ReloadWaits;
    DiskStamp = file.stamp;
    DiskStamp.OnDisk = onDisk;
    DiskStamp.ReloadWaits = reloadWaits;
}

// The backup copy before a save; false when the save must stop. The
// question about an old backup is asked only when there is one; any other
// failure stops the save, so that the file is never written without its
// backup.
bool MakeBackup(const SaveAnswers& answers)
{
    const std::string& file = DocumentFile.IniPath;
    const std::string& backup = DocumentFile.BackupPath;
    const APIRET copied = DosCopy(file.c_str(), backup.c_str(), 0);
    if (copied == NO_ERROR)
        return true;
    if (copied != ERROR_FILE_EXISTS)
        return false;
    if (!answers.replaceBackup())
        return true;
    return DosCopy(file.c_str(), backup.c_str(), DCPY_EXISTING) == NO_ERROR;
}

// After an interrupted save the file may be a mix of two versions: it is
// written over only when the user says so, and the copy of its previous
// version then goes. False when the copy stays, and nothing may be written.
bool MayGoOverInterruptedSave(const std::string& path, const SaveAnswers& answers)
{
    const std::string copy = PreviousVersionCopy(path);
    if (copy.empty())
        return true;
    if (!answers.saveOverInterrupted(copy))
        return false;
    DosDropPreviousVersion(path.c_str());
    return true;
}

}  // namespace

WriteResult WriteQuicklist(HWND titleList, HWND urlList, const SaveAnswers& answers)
{
    const std::string& path = DocumentFile.LoadPath;
    if (!MayGoOverInterruptedSave(path, answers))
        return WriteResult::KeptInterrupted;
    HSAVEFILE file = 0;
    const APIRET opened = DosSaveFileOpen(path.c_str(), &file);
    if (opened == ERROR_SAVE_INTERRUPTED)
        return WriteResult::KeptInterrupted;
    if (opened != NO_ERROR)
        return WriteResult::NotOpened;
    const std::string bytes = QuicklistFileBytes(titleList, urlList);
    if (DosSaveFileWrite(file, bytes.data(), static_cast<ULONG>(bytes.size())) != NO_ERROR) {
        DosSaveFileCancel(file);
        return WriteResult::NotWritten;
    }
    const APIRET ready = DosSaveFileReady(file);
    if (ready != NO_ERROR)
        return ready == ERROR_SAVE_INTERRUPTED ? WriteResult::KeptInterrupted : WriteResult::NotWritten;
    // The last look at the disk before the file is replaced: whatever
    // another program wrote while the questions were open, the backup was
    // copied or the bytes were written is never lost unasked.
    const bool documentsFile = !DocumentFile.IniPath.empty() && path == DocumentFile.IniPath;
    if (documentsFile && ChangedOnDisk(path) && !answers.overwriteOutsideChange()) {
        DosSaveFileCancel(file);
        return WriteResult::KeptOutsideChange;
    }
    const APIRET committed = DosSaveFileCommit(file);
    if (committed != NO_ERROR && committed != ERROR_SAVE_NOT_DURABLE)
        return committed == ERROR_SAVE_DAMAGED ? WriteResult::Damaged : WriteResult::NotWritten;
    // The file the document names is on the disk as written; a copy written
    // elsewhere by Save as leaves that record alone.
    if (documentsFile || DocumentFile.IniPath.empty())
        DiskStamp = StampOfWrittenFile(path, bytes);
    // A save the disk did not confirm is no save: the indicator keeps
    // saying that the tags are not safely stored.
    if (committed == ERROR_SAVE_NOT_DURABLE)
        return WriteResult::NotDurable;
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

std::string PreviousVersionCopy(const std::string& path)
{
    std::string copy;
    if (DosQueryPreviousVersion(path.c_str(), &copy) != NO_ERROR)
        return {};
    return copy;
}

WriteResult SaveQuicklistFile(HWND titleList, HWND urlList, bool makeBackup, const SaveAnswers& answers)
{
    const std::string path = DocumentFile.IniPath;
    // A file that may be a mix of two versions is never copied over a good
    // backup.
    if (!PreviousVersionCopy(path).empty())
        makeBackup = false;
    if (!MayGoOverInterruptedSave(path, answers))
        return WriteResult::KeptInterrupted;
    if (ChangedOnDisk(path)) {
        if (!answers.overwriteOutsideChange())
            return WriteResult::KeptOutsideChange;
        AcceptDiskVersion(path);
    }
    // A file that does not exist yet has nothing to back up.
    if (makeBackup && FileToBackUp(path) && !MakeBackup(answers))
        return WriteResult::BackupFailed;
    DocumentFile.LoadPath = path;
    return WriteQuicklist(titleList, urlList, answers);
}
