#include "app/disk_watch.h"

#include <string>

#include "app/file_commands.h"
#include "app/load_messages.h"
#include "document/change_tracking.h"
#include "document/disk_stamp.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "editing/duplicates.h"
#include "editing/keyboard.h"
#include "editing/sort.h"
#include "platform/pm.h"
#include "ui/child_windows.h"
#include "ui/shell_state.h"
#include "ui/status_fields.h"

namespace {

constexpr const char* kReloadedOutsideChange = "File reloaded: changed on disk - ";
constexpr const char* kReloaded = "File reloaded - ";

// A note, until the hint timer brings the message line's own text back.
void Say(const char* text, const std::string& path)
{
    WinSetWindowText(ChildWindows.MessageLine, (text + path).c_str());
}

// How the file on the disk stands to the tags shown. While it does not hold
// them, the message line's own text says so; when it comes to hold them
// again, the message line's own text comes back.
void Mark(FileOnDisk state)
{
    const FileOnDisk before = DiskStamp.OnDisk;
    DiskStamp.OnDisk = state;
    if (state == FileOnDisk::Agrees)
        DiskStamp.ReloadWaits = false;
    if (state != FileOnDisk::Agrees || before != FileOnDisk::Agrees)
        ShowNormalMessage();
}

// A file that has gone differs from the tags only when there was one: a
// quick list that was never saved agrees with no file.
void MarkGone()
{
    Mark(DiskStamp.Existed ? FileOnDisk::Deleted : FileOnDisk::Agrees);
}

bool FileIsThere(const std::string& path)
{
    FILESTAMP stamp;
    return DosQueryFileStamp(path.c_str(), &stamp) == NO_ERROR;
}

// Whether the window holds something the file does not: changes, or typing
// not yet stored.
bool HasWorkOfItsOwn()
{
    return ChangeTracker.ChangeState != kNoChanges || Keyboard.EditedTag != LIT_NONE;
}

// After a reload the tag at the index selected before is selected, or the
// last tag when the file has fewer now; no tag in an empty list.
void SelectKept(SHORT kept)
{
    SHORT index = kept == LIT_NONE ? 0 : kept;
    if (index >= TagStore.TagCount)
        index = static_cast<SHORT>(TagStore.TagCount - 1);
    if (index == LIT_NONE) {
        SetCurrentTag(LIT_NONE);
        WinSetWindowText(ChildWindows.TitleEntry, "");
        WinSetWindowText(ChildWindows.UrlEntry, "");
        return;
    }
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(index), MPFROMLONG(TRUE));
}

// Loads the document's file again in place of the tags. A file that has
// gone, or that cannot be loaded, leaves the tags as they are, and the mark
// says so; the stamp stays that of the tags, so that Save still asks before
// it overwrites the file.
void Reload(const char* reloadedText)
{
    const std::string path = DocumentFile.IniPath;
    const SHORT kept = TagStore.CurrentTag;
    DocumentFile.LoadPath = path;
    DiskStamp.ReloadWaits = false;
    const LoadReport report = LoadQuicklist(TagStore.TitleList, TagStore.UrlList);
    if (report.outcome == LoadOutcome::NotFound) {
        MarkGone();
        return;
    }
    TellLoadReport(ShellState.FrameWindow, report, ChildWindows.MessageLine);
    if (report.outcome == LoadOutcome::Refused) {
        Mark(FileOnDisk::Unloadable);
        return;
    }
    if (report.outcome == LoadOutcome::OutOfMemory)
        return;
    // The sort to undo was a sort of the tags that went, and the marks were
    // theirs.
    ReleaseSortBackup();
    EnableUndoSort(false);
    ShowDuplicates(false);
    SelectKept(kept);
    RefreshTagCounter();
    Say(reloadedText, path);
}

}  // namespace

void WatchDocumentFile()
{
    if (DocumentFile.IniPath.empty()) {
        StopWatchingDocumentFile();
        return;
    }
    WinWatchFile(ShellState.ClientWindow, DocumentFile.IniPath.c_str());
}

void StopWatchingDocumentFile()
{
    WinStopWatchingFile(ShellState.ClientWindow);
}

void FileChangedOnDisk()
{
    const std::string& path = DocumentFile.IniPath;
    if (path.empty())
        return;
    if (!FileIsThere(path)) {
        MarkGone();
        return;
    }
    // The program's own save, or a write of the same bytes, is no change; a
    // file that comes back to the bytes of the tags agrees with them again.
    if (!ChangedOnDisk(path)) {
        Mark(FileOnDisk::Agrees);
        return;
    }
    if (HasWorkOfItsOwn()) {
        // Typing alone only holds the reload back until it is stored or
        // dropped; a change of the tags keeps the file from being loaded.
        DiskStamp.ReloadWaits = ChangeTracker.ChangeState == kNoChanges;
        Mark(FileOnDisk::Changed);
        return;
    }
    Reload(kReloadedOutsideChange);
}

void ReloadCommand()
{
    if (DocumentFile.IniPath.empty() || !MayDropChanges())
        return;
    Reload(kReloaded);
}
