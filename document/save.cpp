#include "document/save.h"

#include <string_view>
#include <vector>

#include "app/child_windows.h"
#include "app/shell_state.h"
#include "document/change_tracking.h"
#include "document/disk_stamp.h"
#include "document/document_file.h"
#include "document/file_dialog.h"
#include "document/quicklist_format.h"
#include "document/tag_store.h"
#include "platform/pm.h"
#include "settings/settings.h"

namespace {

constexpr const char* kWriteProtected = "Can not save to File !\nFile is probably write protected.\nAborting... ";
constexpr const char* kNotWritten =
    "Could not write the File !\nThe File was not saved and is unchanged.\nAborting... ";
constexpr const char* kSaveQuestion = "   Do you really want to save ?";
constexpr const char* kBackupExists = "   The Backupfile *.TVB\n   already exists !\n\n   Overwrite it ?\n";
constexpr const char* kNoBackup = "   Could not backup INI-File !";
constexpr const char* kChangedOutside = "   The File was changed by another program !\n   Overwrite it ?";
constexpr ULONG kQuestion = MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE;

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

void Tell(HWND owner, const char* text, ULONG style)
{
    WinMessageBox(HWND_DESKTOP, owner, text, kNotificationCaption, 0, style);
}

bool FileExists(const std::string& path)
{
    FILESTATUS3 status;
    const APIRET found = DosQueryPathInfo(path.c_str(), FIL_STANDARD, &status, sizeof status);
    return found != ERROR_FILE_NOT_FOUND && found != ERROR_PATH_NOT_FOUND;
}

// The backup copy before Save; false when Save must stop. The question
// about an old backup is asked only when there is one; any other failure
// stops the save, so that the file is never written without its backup.
bool MakeBackup()
{
    const APIRET copied = DosCopy(DocumentFile.IniPath.c_str(), DocumentFile.BackupPath.c_str(), 0);
    if (copied == NO_ERROR)
        return true;
    if (copied == ERROR_FILE_EXISTS) {
        if (WinMessageBox(HWND_DESKTOP, ShellState.FrameWindow, kBackupExists, kNotificationCaption, 0, kQuestion) !=
            MBID_YES)
            return true;
        WinSetWindowText(ChildWindows.MessageLine, DocumentFile.FileCaption.c_str());
        if (DosCopy(DocumentFile.IniPath.c_str(), DocumentFile.BackupPath.c_str(), DCPY_EXISTING) == NO_ERROR)
            return true;
    }
    WinMessageBox(HWND_DESKTOP, ShellState.FrameWindow, kNoBackup, kNotificationCaption, 0,
                  MB_CANCEL | MB_ICONQUESTION | MB_MOVEABLE);
    WinSetWindowText(ChildWindows.MessageLine, DocumentFile.FileCaption.c_str());
    return false;
}

// Whether the save may go on over what another program wrote to the file
// since it was loaded or last saved: only when there is no such change, or
// the user says Yes.
bool MayOverwriteOutsideChange()
{
    if (!ChangedOnDisk(DocumentFile.IniPath))
        return true;
    return WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow, kChangedOutside, kNotificationCaption, 0,
                         MB_YESNO | MB_ICONEXCLAMATION | MB_MOVEABLE | MB_DEFBUTTON2) == MBID_YES;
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

bool WriteQuicklist(HWND owner, HWND titleList, HWND urlList)
{
    HSAVEFILE file = 0;
    if (DosSaveFileOpen(DocumentFile.LoadPath.c_str(), &file) != NO_ERROR) {
        Tell(owner, kWriteProtected, MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE);
        return false;
    }
    const std::string bytes = QuicklistFileBytes(titleList, urlList);
    if (DosSaveFileWrite(file, bytes.data(), static_cast<ULONG>(bytes.size())) != NO_ERROR ||
        DosSaveFileCommit(file) != NO_ERROR) {
        DosSaveFileCancel(file);
        Tell(owner, kNotWritten, MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE);
        return false;
    }
    // The file the document names is on the disk as written; a copy written
    // elsewhere by Save as leaves that record alone.
    if (DocumentFile.LoadPath == DocumentFile.IniPath || DocumentFile.IniPath.empty())
        DiskStamp = StampOfWrittenFile(DocumentFile.LoadPath, bytes);
    TakeBaseline();
    CheckChanges();
    return true;
}

void SaveCommand()
{
    // Without a file of its own the document is saved as Save as saves it,
    // and the file chosen becomes the one that later saves write.
    if (DocumentFile.IniPath.empty()) {
        DocumentFile.FileDialogMode = kFileDialogSaveAs;
        if (FileDialog(ShellState.ClientWindow, ShellState.FrameWindow, TagStore.TitleList, TagStore.UrlList,
                       ChildWindows.MessageLine, "Save As ...", "Save As ", kDefaultIniName) != FileDialogResult::Done)
            return;
        NameDocumentFile();
        WinSetWindowText(ChildWindows.MessageLine, DocumentFile.FileCaption.c_str());
        return;
    }
    WinSetWindowText(ChildWindows.MessageLine, DocumentFile.BackupCaption.c_str());
    const ULONG answer = Settings.Confirm_Save == 1 ? WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow,
                                                                     kSaveQuestion, kNotificationCaption, 0, kQuestion)
                                                    : MBID_YES;
    if (answer != MBID_YES || !MayOverwriteOutsideChange()) {
        WinSetWindowText(ChildWindows.MessageLine, DocumentFile.FileCaption.c_str());
        return;
    }
    // A file that does not exist yet has nothing to back up.
    if (Settings.Create_Backup == 1 && FileExists(DocumentFile.IniPath) && !MakeBackup())
        return;
    DocumentFile.LoadPath = DocumentFile.IniPath;
    WriteQuicklist(ShellState.FrameWindow, TagStore.TitleList, TagStore.UrlList);
    WinSetWindowText(ChildWindows.MessageLine, DocumentFile.FileCaption.c_str());
}

void SaveAsCommand()
{
    DocumentFile.FileDialogMode = kFileDialogSaveAs;
    FileDialog(ShellState.ClientWindow, ShellState.FrameWindow, TagStore.TitleList, TagStore.UrlList,
               ChildWindows.MessageLine, "Save As ...", "Save As ", DocumentFile.BackupPath.c_str());
}
