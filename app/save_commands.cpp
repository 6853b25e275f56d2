#include "app/save_commands.h"

#include <string>

#include "app/disk_watch.h"
#include "app/file_commands.h"
#include "document/disk_stamp.h"
#include "document/document_file.h"
#include "document/save.h"
#include "document/tag_store.h"
#include "platform/pm.h"
#include "settings/settings.h"
#include "ui/child_windows.h"
#include "ui/shell_state.h"
#include "ui/status_fields.h"

namespace {

constexpr const char* kSaveQuestion = "   Do you really want to save ?";
constexpr const char* kBackupExists = "   The Backupfile *.TVB\n   already exists !\n\n   Overwrite it ?\n";
constexpr const char* kNoBackup = "   Could not backup INI-File !";
constexpr const char* kChangedOutside = "   The File was changed by another program !\n   Overwrite it ?";
constexpr ULONG kQuestion = MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE;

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
        ShowNormalMessage();
        if (DosCopy(DocumentFile.IniPath.c_str(), DocumentFile.BackupPath.c_str(), DCPY_EXISTING) == NO_ERROR)
            return true;
    }
    WinMessageBox(HWND_DESKTOP, ShellState.FrameWindow, kNoBackup, kNotificationCaption, 0,
                  MB_CANCEL | MB_ICONQUESTION | MB_MOVEABLE);
    ShowNormalMessage();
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
        WatchDocumentFile();
        ShowNormalMessage();
        return;
    }
    WinSetWindowText(ChildWindows.MessageLine, DocumentFile.BackupCaption.c_str());
    const ULONG answer = Settings.Confirm_Save == 1 ? WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow,
                                                                     kSaveQuestion, kNotificationCaption, 0, kQuestion)
                                                    : MBID_YES;
    if (answer != MBID_YES || !MayOverwriteOutsideChange()) {
        ShowNormalMessage();
        return;
    }
    // A file that does not exist yet has nothing to back up.
    if (Settings.Create_Backup == 1 && FileToBackUp(DocumentFile.IniPath) && !MakeBackup())
        return;
    DocumentFile.LoadPath = DocumentFile.IniPath;
    WriteQuicklistAndTell(ShellState.FrameWindow, TagStore.TitleList, TagStore.UrlList);
    ShowNormalMessage();
}

void SaveAsCommand()
{
    DocumentFile.FileDialogMode = kFileDialogSaveAs;
    FileDialog(ShellState.ClientWindow, ShellState.FrameWindow, TagStore.TitleList, TagStore.UrlList,
               ChildWindows.MessageLine, "Save As ...", "Save As ", DocumentFile.BackupPath.c_str());
}
