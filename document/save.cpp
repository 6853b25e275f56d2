#include "document/save.h"

#include <cstring>

#include "app/child_windows.h"
#include "app/shell_state.h"
#include "document/change_tracking.h"
#include "document/document_file.h"
#include "document/file_dialog.h"
#include "document/quicklist_format.h"
#include "document/tag_store.h"
#include "platform/pm.h"
#include "settings/settings.h"
#include "ui/fly_over.h"

namespace {

constexpr const char* kWriteProtected = "Can not save to File !\nFile is probably write protected.\nAborting... ";
constexpr const char* kNotWritten =
    "Could not write the File !\nThe File was not saved and is unchanged.\nAborting... ";
constexpr const char* kSaveQuestion = "   Do you really want to save ?";
constexpr const char* kBackupExists = "   The Backupfile *.TVB\n   already exists !\n\n   Overwrite it ?\n";
constexpr const char* kNoBackup = "   Could not backup INI-File !";
constexpr ULONG kQuestion = MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE;
constexpr const char* kLineEnd = "\r\n";

void AppendLine(std::string& out, const char* text)
{
    out += text;
    out += kLineEnd;
}

// The lines in front of the tags. After a load that found no header all
// loaded lines are kept, and a header follows them at line index 3 or later,
// so that the file written loads back with its tags.
void AppendKeptLines(std::string& out)
{
    const LONG firstTagLine = DocumentFile.FirstTagLine;
    if (firstTagLine > 0) {
        for (LONG k = 0; k < firstTagLine; ++k)
            AppendLine(out, DocumentFile.LineTable[k]);
        return;
    }
    LONG written = 0;
    if (DocumentFile.LineTable != nullptr) {
        for (LONG k = 0; k <= DocumentFile.LastLineIndex; ++k) {
            const bool lastAndEmpty = k == DocumentFile.LastLineIndex && DocumentFile.LineTable[k][0] == '\0';
            if (lastAndEmpty)
                break;
            AppendLine(out, DocumentFile.LineTable[k]);
            ++written;
        }
    }
    for (; written < static_cast<LONG>(quicklist::kFirstHeaderLine); ++written)
        out += kLineEnd;
    AppendLine(out, std::string(quicklist::kHeader).c_str());
}

void Tell(HWND owner, const char* text, ULONG style)
{
    WinMessageBox(HWND_DESKTOP, owner, text, kNotificationCaption, 0, style);
}

// The backup copy before Save; false when Save must stop.
bool MakeBackup()
{
    if (DosCopy(DocumentFile.IniPath.c_str(), DocumentFile.BackupPath.c_str(), 0) == NO_ERROR)
        return true;
    if (WinMessageBox(HWND_DESKTOP, ShellState.FrameWindow, kBackupExists, kNotificationCaption, 0, kQuestion) !=
        MBID_YES)
        return true;
    WinSetWindowText(ChildWindows.MessageLine, DocumentFile.FileCaption.c_str());
    if (DosCopy(DocumentFile.IniPath.c_str(), DocumentFile.BackupPath.c_str(), DCPY_EXISTING) == NO_ERROR)
        return true;
    WinMessageBox(HWND_DESKTOP, ShellState.FrameWindow, kNoBackup, kNotificationCaption, 0,
                  MB_CANCEL | MB_ICONQUESTION | MB_MOVEABLE);
    WinSetWindowText(ChildWindows.MessageLine, DocumentFile.FileCaption.c_str());
    return false;
}

}  // namespace

std::string QuicklistFileBytes(HWND titleList, HWND urlList)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(TagStore.TagCount) * 128 + 1024);
    AppendKeptLines(out);
    // The texts are written whole, straight from the lists.
    for (SHORT i = 0; i < TagStore.TagCount; ++i) {
        out += quicklist::kTitlePrefix;
        out += ItemBytes(titleList, i);
        out += kLineEnd;
        out += ItemBytes(urlList, i);
        out += kLineEnd;
    }
    return out;
}

void WriteQuicklist(HWND owner, HWND titleList, HWND urlList)
{
    HSAVEFILE file = 0;
    if (DosSaveFileOpen(DocumentFile.LoadPath.c_str(), &file) != NO_ERROR) {
        Tell(owner, kWriteProtected, MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE);
        return;
    }
    const std::string bytes = QuicklistFileBytes(titleList, urlList);
    if (DosSaveFileWrite(file, bytes.data(), static_cast<ULONG>(bytes.size())) != NO_ERROR ||
        DosSaveFileCommit(file) != NO_ERROR) {
        DosSaveFileCancel(file);
        Tell(owner, kNotWritten, MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE);
        return;
    }
    TakeBaseline();
    CheckChanges();
}

void SaveCommand()
{
    WinSetWindowText(ChildWindows.MessageLine, DocumentFile.BackupCaption.c_str());
    FlyOver.FlyOverCountdown = 10;
    const ULONG answer = Settings.Confirm_Save == 1 ? WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow,
                                                                     kSaveQuestion, kNotificationCaption, 0, kQuestion)
                                                    : MBID_YES;
    if (answer != MBID_YES) {
        WinSetWindowText(ChildWindows.MessageLine, DocumentFile.FileCaption.c_str());
        return;
    }
    if (Settings.Create_Backup == 1 && !MakeBackup())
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
