#include <cstring>

#include "document/change_tracking.h"
#include "document/document_file.h"
#include "document/quicklist_format.h"
#include "document/tag_store.h"
#include "platform/pm.h"

namespace {

const char* const kNotification = "Program - Notification";
const char* const kErrorCaption = "An Error occured:";

const char* const kFileNotFound = "   File not found !";
const char* const kNoMemory = "Could not allocate enough Memory !\n Program will terminate.";
const char* const kNoSection = "  No QuickList-Tags or\n  no [quicklist] Section\n  found in INI-File !";
const char* const kHasNulBytes = "   The File contains NUL-Bytes !\n   Tivora can not edit it without damage.";
const char* const kTooManyTags = "   The File holds more than 32767 Tags !\n   Tivora can not edit it without losing Tags.";

constexpr ULONG kErrorStyle = MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE;
constexpr ULONG kNoticeStyle = MB_OK | MB_ICONQUESTION | MB_MOVEABLE;

void Tell(HWND owner, const char* text, const char* caption, ULONG style)
{
    WinMessageBox(HWND_DESKTOP, owner, text, caption, 0, style);
}

void NamePaths()
{
    DocumentFile.IniPath = DocumentFile.LoadPath;
    DocumentFile.BackupPath = quicklist::BackupPathFor(DocumentFile.IniPath);
    DocumentFile.FileCaption = "File - " + DocumentFile.IniPath;
    DocumentFile.BackupCaption = "Backupfile - " + DocumentFile.BackupPath;
}

void OutOfMemory(HWND owner)
{
    Tell(owner, kNoMemory, kNotification, kNoticeStyle);
    WinPostMsg(owner, WM_QUIT, 0, 0);
}

void* Allocate(ULONG size)
{
    void* block = nullptr;
    if (DosAllocMem(&block, size, PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR)
        return nullptr;
    return block;
}

}  // namespace

void ReleaseFileBuffers()
{
    if (DocumentFile.FileBuffer != nullptr)
        DosFreeMem(DocumentFile.FileBuffer);
    DocumentFile.FileBuffer = nullptr;
    if (DocumentFile.LineTable != nullptr)
        DosFreeMem(DocumentFile.LineTable);
    DocumentFile.LineTable = nullptr;
}

void LoadQuicklist(HWND owner, HWND titleList, HWND urlList, HWND messageLine)
{
    HFILE file = NULL_HFILE;
    ULONG action = 0;
    const APIRET opened = DosOpen(DocumentFile.LoadPath.c_str(), &file, &action, 0, FILE_NORMAL,
                                  OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
                                  OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READONLY, nullptr);
    FILESTATUS3 status;
    if (opened != NO_ERROR || DosQueryFileInfo(file, FIL_STANDARD, &status, sizeof status) != NO_ERROR) {
        if (opened == NO_ERROR)
            DosClose(file);
        Tell(owner, kFileNotFound, kErrorCaption, kErrorStyle);
        return;
    }

    auto* buffer = static_cast<char*>(Allocate(status.cbFile + 10));
    if (buffer == nullptr) {
        DosClose(file);
        NamePaths();
        OutOfMemory(owner);
        return;
    }
    ULONG size = 0;
    DosRead(file, buffer, status.cbFile, &size);
    DosClose(file);

    // A file the program cannot hold whole is refused before anything
    // changes, so that no later save can drop a byte or a tag of it.
    const std::string_view data(buffer, size);
    if (std::memchr(buffer, '\0', size) != nullptr) {
        DosFreeMem(buffer);
        Tell(owner, kHasNulBytes, kErrorCaption, kErrorStyle);
        return;
    }
    const std::vector<quicklist::Line> lines = quicklist::SplitLines(data);
    const std::size_t firstTagLine = quicklist::FindFirstTagLine(data, lines);
    const std::vector<quicklist::TagLines> pairs = quicklist::PairTagLines(data, lines, firstTagLine);
    if (pairs.size() > static_cast<std::size_t>(kMaxTags)) {
        DosFreeMem(buffer);
        Tell(owner, kTooManyTags, kErrorCaption, kErrorStyle);
        return;
    }

    // The file is taken: the blocks of the file loaded before give way.
    ReleaseFileBuffers();
    DocumentFile.FirstTagLine = 0;
    NamePaths();
    WinSetWindowText(messageLine, ("Loading " + DocumentFile.IniPath).c_str());
    DocumentFile.FileBuffer = buffer;

    auto* lineTable = static_cast<char**>(Allocate(static_cast<ULONG>((lines.size() + 10) * sizeof(char*))));
    if (lineTable == nullptr) {
        OutOfMemory(owner);
        return;
    }
    DocumentFile.LineTable = lineTable;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        lineTable[k] = buffer + lines[k].start;
        if (k + 1 == lines.size())
            break;
        // Each line end becomes the end of its line's string.
        const std::size_t lineEnd = lines[k].start + lines[k].length;
        buffer[lineEnd] = '\0';
        if (lineEnd + 1 < size)
            buffer[lineEnd + 1] = ' ';
    }
    DocumentFile.FirstTagLine = static_cast<LONG>(firstTagLine);
    DocumentFile.LastLineIndex = static_cast<LONG>(lines.size() - 1);

    if (DocumentFile.FirstTagLine == 0) {
        Tell(owner, kNoSection, kNotification, kNoticeStyle);
        TagStore.TagCount = 0;
        return;
    }

    WinEnableWindowUpdate(titleList, FALSE);
    WinEnableWindowUpdate(urlList, FALSE);
    for (const quicklist::TagLines& pair : pairs) {
        const std::string_view firstLine = quicklist::TextOf(data, lines[pair.title]);
        const char* title = firstLine.size() > quicklist::kTitlePrefix.size()
                                ? lineTable[pair.title] + quicklist::kTitlePrefix.size()
                                : "";
        WinSendMsg(titleList, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(title));
        WinSendMsg(urlList, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(lineTable[pair.url]));
    }
    WinShowWindow(titleList, TRUE);
    WinShowWindow(urlList, TRUE);
    TagStore.TagCount = static_cast<SHORT>(pairs.size());

    TakeBaseline();
    CheckChanges();
}
