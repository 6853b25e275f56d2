/*
 * Runs the window's Save and Save as. Save either goes through the file dialog, when the document
 * has no file yet, or optionally asks for confirmation and calls SaveQuicklistFile, which gets the
 * questions it may have to ask as a set of functions. The WriteResult that comes back is put into
 * words by TellWriteResult. The document's paths and the list windows are shared state, read from
 * DocumentFile, TagStore and ShellState.
 */
#include "app/save_commands.h"

#include <string>

#include "app/disk_watch.h"
#include "app/file_commands.h"
#include "app/previous_version.h"
#include "document/document_file.h"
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
constexpr const char* kWriteProtected = "Can not save to File !\nFile is probably write protected.\nAborting... ";
constexpr const char* kNotWritten =
    "Could not write the File !\nThe File was not saved and is unchanged.\nAborting... ";
constexpr const char* kNotDurable =
    "The File was written, but the Disk did not confirm it !\nAfter a power loss it may hold its previous "
    "version.\nSave again to be sure.";
constexpr const char* kDamaged = "Could not write the File !\nThe File may be damaged. Its previous version is kept in\n";
constexpr ULONG kQuestion = MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE;
constexpr ULONG kProblem = MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE;

bool MayReplaceBackup()
{
    if (WinMessageBox(HWND_DESKTOP, ShellState.FrameWindow, kBackupExists, kNotificationCaption, 0, kQuestion) !=
        MBID_YES)
        return false;
    ShowNormalMessage();
    return true;
}

// No is the default answer.
bool MayOverwriteOutsideChange()
{
    return WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow, kChangedOutside, kNotificationCaption, 0,
                         MB_YESNO | MB_ICONEXCLAMATION | MB_MOVEABLE | MB_DEFBUTTON2) == MBID_YES;
}

}  // namespace

const SaveAnswers& WindowSaveAnswers()
{
    // Filled by position: interrupted save, outside change, backup. The last two have the same
    // signature, so swapping them would still compile but ask the wrong question. Being static,
    // the set outlives the call that returns a reference to it.
    static constexpr SaveAnswers kWindowAnswers{MaySaveOverInterruptedSave, MayOverwriteOutsideChange,
                                                MayReplaceBackup};
    return kWindowAnswers;
}

bool TellWriteResult(HWND owner, WriteResult result)
{
    // Lives outside the switch because text points into it when the box is shown.
    std::string damaged;
    const char* text = nullptr;
    ULONG style = kProblem;
    switch (result) {
    case WriteResult::Written:
        return true;
    // In both cases the save stopped at a question that was answered with No, so another box would
    // tell nothing new.
    case WriteResult::KeptOutsideChange:
    case WriteResult::KeptInterrupted:
        return false;
    case WriteResult::NotOpened: text = kWriteProtected; break;
    case WriteResult::NotWritten: text = kNotWritten; break;
    case WriteResult::NotDurable: text = kNotDurable; break;
    case WriteResult::Damaged:
        damaged = kDamaged + PreviousVersionCopy(DocumentFile.LoadPath) + "\nAborting... ";
        text = damaged.c_str();
        break;
    // This box belongs to the frame window whatever owner was passed, and has Cancel as its single
    // button.
    case WriteResult::BackupFailed:
        text = kNoBackup;
        style = MB_CANCEL | MB_ICONQUESTION | MB_MOVEABLE;
        owner = ShellState.FrameWindow;
        break;
    }
    WinMessageBox(HWND_DESKTOP, owner, text, kNotificationCaption, 0, style);
    // NotDurable is reported as a problem yet counts as saved, since the file was written; the
    // other results that reach this line are failures.
    return result == WriteResult::NotDurable;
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
        // Reached only after Done, when the dialog has already saved the tags, so
        // SaveQuicklistFile is not called here. After any other result the document stays without
        // a file, and the next Save opens the dialog again.
        NameDocumentFile();
        WatchDocumentFile();
        ShowNormalMessage();
        return;
    }
    WinSetWindowText(ChildWindows.MessageLine, DocumentFile.BackupCaption.c_str());
    // Unless Confirm_Save is 1 the answer is taken as Yes without a box.
    const ULONG answer = Settings.Confirm_Save == 1 ? WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow,
                                                                     kSaveQuestion, kNotificationCaption, 0, kQuestion)
                                                    : MBID_YES;
    if (answer == MBID_YES) {
        const WriteResult result =
            SaveQuicklistFile(TagStore.TitleList, TagStore.UrlList, Settings.Create_Backup == 1, WindowSaveAnswers());
        TellWriteResult(ShellState.FrameWindow, result);
    }
    // Runs after a save, a failure and a No alike, so that the caption set above does not stay in
    // the message line.
    ShowNormalMessage();
}

void SaveAsCommand()
{
    // The mode is set before the dialog opens, as in SaveCommand. Here the result is not read, and
    // neither NameDocumentFile nor WatchDocumentFile follows.
    DocumentFile.FileDialogMode = kFileDialogSaveAs;
    FileDialog(ShellState.ClientWindow, ShellState.FrameWindow, TagStore.TitleList, TagStore.UrlList,
               ChildWindows.MessageLine, "Save As ...", "Save As ", DocumentFile.BackupPath.c_str());
}
