/*
 * Asks about unsaved changes, lets the user pick a path, and loads or writes the quick list there.
 * DocumentFile carries the state between the steps: FileDialogMode decides both the kind of dialog
 * and what follows it, so a caller sets it before FileDialog, and LoadPath receives the chosen
 * path. Open goes through all the steps in turn.
 */
#include "app/file_commands.h"

#include "app/disk_watch.h"
#include "app/load_messages.h"
#include "app/save_commands.h"
#include "document/change_tracking.h"
#include "document/document_file.h"
#include "document/save.h"
#include "document/tag_store.h"
#include "editing/duplicates.h"
#include "editing/keyboard.h"
#include "editing/sort.h"
#include "platform/pm.h"
#include "settings/settings.h"
#include "ui/child_windows.h"
#include "ui/shell_state.h"
#include "ui/status_fields.h"

namespace {

constexpr const char* kDiscardQuestion = "   Discard Changes? ";

}  // namespace

bool MayDropChanges()
{
    // Typing not yet stored is a change like any other.
    FinishEdit(EditLeftBy::Command);
    // Read only after FinishEdit, so that typing it has just stored is seen. The question comes up
    // only for kChanged with Confirm_Discard at 1; otherwise the answer is true at once.
    if (ChangeTracker.ChangeState != kChanged || Settings.Confirm_Discard != 1)
        return true;
    // No is the default button: Enter keeps the changes.
    return WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow, kDiscardQuestion, kNotificationCaption, 0,
                         MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE | MB_DEFBUTTON2) == MBID_YES;
}

// Writes to chosen only on OK, so a caller can pass in a live variable and keep its old value when
// the user cancels. A null initialFile is offered as an empty name.
bool ChooseFile(HWND dialogOwner, bool forWriting, const char* title, const char* okButton, const char* initialFile,
                const char* fileType, std::string& chosen)
{
    FILEDLG dialog;
    dialog.cbSize = 328;
    dialog.fl = (forWriting ? FDS_SAVEAS_DIALOG : FDS_OPEN_DIALOG) | FDS_CENTER;
    dialog.pszTitle = title;
    dialog.pszOKButton = okButton;
    dialog.szFullFile = initialFile != nullptr ? initialFile : "";
    dialog.pszIType = fileType;
    const HWND ran = WinFileDlg(HWND_DESKTOP, dialogOwner, &dialog);
    // Covers both a dialog that could not be run and one left by anything but OK.
    if (ran == NULLHANDLE || dialog.lReturn != static_cast<LONG>(DID_OK))
        return false;
    // Has the whole owner window painted again, now that the dialog no longer covers it.
    RECTL whole;
    WinQueryWindowRect(dialogOwner, &whole);
    WinInvalidateRect(dialogOwner, &whole, TRUE);
    chosen = dialog.szFullFile;
    return true;
}

FileDialogResult FileDialog(HWND dialogOwner, HWND documentOwner, HWND titleList, HWND urlList, HWND messageLine,
                            const char* title, const char* okButton, const char* initialFile)
{
    // Any mode other than kFileDialogOpen counts as writing, here and in the branch below.
    // LoadPath is filled in directly and stays as it was on Cancel.
    if (!ChooseFile(dialogOwner, DocumentFile.FileDialogMode != kFileDialogOpen, title, okButton, initialFile, nullptr,
                    DocumentFile.LoadPath))
        return FileDialogResult::Cancelled;

    // Only Refused is a failure in this branch; a file that is not found goes on and ends as Done,
    // as a new quick list.
    if (DocumentFile.FileDialogMode == kFileDialogOpen) {
        // A file that is refused leaves the document as it was, its sort to
        // undo included.
        if (LoadQuicklistAndTell(documentOwner, titleList, urlList, messageLine) == LoadOutcome::Refused)
            return FileDialogResult::Failed;
        // After an Open there is no sort to undo, and no duplicates are
        // marked until they are looked for.
        ReleaseSortBackup();
        EnableUndoSort(false);
        ShowDuplicates(false);
        // Follows the load because it watches the path that the document names at the time of the
        // call.
        WatchDocumentFile();
        return FileDialogResult::Done;
    }
    return WriteQuicklistAndTell(documentOwner, titleList, urlList) ? FileDialogResult::Done
                                                                     : FileDialogResult::Failed;
}

bool WriteQuicklistAndTell(HWND owner, HWND titleList, HWND urlList)
{
    return TellWriteResult(owner, WriteQuicklist(titleList, urlList, WindowSaveAnswers()));
}

void OpenCommand()
{
    // Must be set before FileDialog, which reads it to choose loading over writing.
    DocumentFile.FileDialogMode = kFileDialogOpen;
    // Keeping the changes keeps everything, the selection included.
    if (!MayDropChanges())
        return;
    if (FileDialog(ShellState.ClientWindow, ShellState.FrameWindow, TagStore.TitleList, TagStore.UrlList,
                   ChildWindows.MessageLine, "Open", "Open", "*.*") == FileDialogResult::Failed)
        return;
    // Selects by message, as a click would, so that the list itself carries the selection to the
    // first tag.
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
    ShowNormalMessage();
}
