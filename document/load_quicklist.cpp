#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "document/change_tracking.h"
#include "document/disk_stamp.h"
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
const char* const kTextTooLong =
    "   The File holds a Text longer than 32767 Characters !\n   Tivora can not edit it without cutting it.";

constexpr ULONG kErrorStyle = MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE;
constexpr ULONG kNoticeStyle = MB_OK | MB_ICONQUESTION | MB_MOVEABLE;

void Tell(HWND owner, const char* text, const char* caption, ULONG style)
{
    WinMessageBox(HWND_DESKTOP, owner, text, caption, 0, style);
}

// Why the file named path was not loaded, in a message naming it.
void Refuse(HWND owner, const std::string& path, const char* what)
{
    const std::string text = "   " + path + "\n   " + what;
    Tell(owner, text.c_str(), kErrorCaption, kErrorStyle);
}

// The message for a file that could not be opened; true when the file does
// not exist.
bool TellOpenFailure(HWND owner, APIRET error, const std::string& path)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        Tell(owner, kFileNotFound, kErrorCaption, kErrorStyle);
        return true;
    case ERROR_DIRECTORY:
        Refuse(owner, path, "is a Folder, not a File !");
        return false;
    case ERROR_NOT_REGULAR_FILE:
        Refuse(owner, path, "is not a File but a Pipe, a Device or a Socket !\n   Tivora only edits Files.");
        return false;
    case ERROR_ACCESS_DENIED:
        Refuse(owner, path, "may not be read: Permission denied !");
        return false;
    case ERROR_FILE_TOO_LARGE:
        Refuse(owner, path, "is larger than 256 MB !\n   Tivora can not load a File of this size.");
        return false;
    default:
        Refuse(owner, path, "can not be opened !");
        return false;
    }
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

// The text that makes the file impossible to edit whole, if any.
const char* Unfit(std::string_view data, const std::vector<quicklist::Line>& lines,
                  const std::vector<quicklist::TagLines>& pairs)
{
    if (std::memchr(data.data(), '\0', data.size()) != nullptr)
        return kHasNulBytes;
    if (pairs.size() > static_cast<std::size_t>(kMaxTags))
        return kTooManyTags;
    for (const quicklist::TagLines& pair : pairs) {
        if (!TextFitsEntryField(quicklist::TitleOfLine(quicklist::TextOf(data, lines[pair.title]))) ||
            !TextFitsEntryField(quicklist::UrlOf(data, lines, pair)))
            return kTextTooLong;
    }
    return nullptr;
}

// The document of the file loaded before gives way: no tags, no lines.
void DropDocument()
{
    ClearTags();
    ReleaseFileBuffers();
    DocumentFile.FirstTagLine = 0;
    DocumentFile.LastLineIndex = 0;
}

}  // namespace

void NameDocumentFile()
{
    DocumentFile.IniPath = DocumentFile.LoadPath;
    DocumentFile.BackupPath = quicklist::BackupPathFor(DocumentFile.IniPath);
    DocumentFile.FileCaption = "File - " + DocumentFile.IniPath;
    DocumentFile.BackupCaption = "Backupfile - " + DocumentFile.BackupPath;
}

void ReleaseFileBuffers()
{
    if (DocumentFile.FileBuffer != nullptr)
        DosFreeMem(DocumentFile.FileBuffer);
    DocumentFile.FileBuffer = nullptr;
    if (DocumentFile.LineTable != nullptr)
        DosFreeMem(DocumentFile.LineTable);
    DocumentFile.LineTable = nullptr;
}

LoadOutcome LoadQuicklist(HWND owner, HWND titleList, HWND urlList, HWND messageLine)
{
    const std::string& path = DocumentFile.LoadPath;
    HFILE file = NULL_HFILE;
    ULONG action = 0;
    const APIRET opened = DosOpen(path.c_str(), &file, &action, 0, FILE_NORMAL,
                                  OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
                                  OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READONLY, nullptr);
    if (opened != NO_ERROR) {
        if (!TellOpenFailure(owner, opened, path))
            return LoadOutcome::Refused;
        // A file that does not exist yet is an empty quick list, which Save
        // creates under that name.
        DropDocument();
        NameDocumentFile();
        DiskStamp = StampOfMissingFile();
        TakeBaseline();
        CheckChanges();
        return LoadOutcome::NotFound;
    }
    FILESTATUS3 status;
    APIRET queried = DosQueryFileInfo(file, FIL_STANDARD, &status, sizeof status);
    if (queried == NO_ERROR && status.cbFile > kMaxFileBytes)
        queried = ERROR_FILE_TOO_LARGE;
    if (queried != NO_ERROR) {
        DosClose(file);
        TellOpenFailure(owner, queried, path);
        return LoadOutcome::Refused;
    }

    auto* buffer = static_cast<char*>(Allocate(status.cbFile + 10));
    if (buffer == nullptr) {
        DosClose(file);
        NameDocumentFile();
        OutOfMemory(owner);
        return LoadOutcome::OutOfMemory;
    }
    ULONG size = 0;
    const APIRET read = DosRead(file, buffer, status.cbFile, &size);
    // What the file is on the disk, for a save to see whether another program
    // has changed it since.
    const std::string_view data(buffer, size);
    const DiskStampRecord stamp = StampOfReadFile(file, data);
    DosClose(file);
    // Half a file loaded would be saved as the whole of it.
    if (read != NO_ERROR || size != status.cbFile) {
        DosFreeMem(buffer);
        Refuse(owner, path, "could not be read to its end !\n   Tivora did not load it, so no Tag is lost.");
        return LoadOutcome::Refused;
    }

    // A file the program cannot hold whole is refused before anything
    // changes, so that no later save can drop a byte or a tag of it.
    const std::vector<quicklist::Line> lines = quicklist::SplitLines(data);
    const std::size_t firstTagLine = quicklist::FindFirstTagLine(data, lines);
    const std::vector<quicklist::TagLines> pairs = quicklist::PairTagLines(data, lines, firstTagLine);
    if (const char* unfit = Unfit(data, lines, pairs)) {
        DosFreeMem(buffer);
        Tell(owner, unfit, kErrorCaption, kErrorStyle);
        return LoadOutcome::Refused;
    }
    auto* lineTable = static_cast<char**>(Allocate(static_cast<ULONG>((lines.size() + 10) * sizeof(char*))));
    if (lineTable == nullptr) {
        DosFreeMem(buffer);
        NameDocumentFile();
        OutOfMemory(owner);
        return LoadOutcome::OutOfMemory;
    }

    // The file is taken.
    DropDocument();
    NameDocumentFile();
    DiskStamp = stamp;
    WinSetWindowText(messageLine, ("Loading " + DocumentFile.IniPath).c_str());
    DocumentFile.FileBuffer = buffer;
    DocumentFile.LineTable = lineTable;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        lineTable[k] = buffer + lines[k].start;
        // Each line end's CR becomes the end of its line's string.
        if (k + 1 < lines.size())
            buffer[lines[k].start + lines[k].length] = '\0';
    }
    DocumentFile.FirstTagLine = static_cast<LONG>(firstTagLine);
    DocumentFile.LastLineIndex = static_cast<LONG>(lines.size() - 1);

    if (DocumentFile.FirstTagLine == 0) {
        Tell(owner, kNoSection, kNotification, kNoticeStyle);
        return LoadOutcome::NoSection;
    }

    WinEnableWindowUpdate(titleList, FALSE);
    WinEnableWindowUpdate(urlList, FALSE);
    for (const quicklist::TagLines& pair : pairs) {
        const std::string_view firstLine = quicklist::TextOf(data, lines[pair.title]);
        const char* title = firstLine.size() > quicklist::kTitlePrefix.size()
                                ? lineTable[pair.title] + quicklist::kTitlePrefix.size()
                                : "";
        const char* url = pair.url == quicklist::kNoLine ? "" : lineTable[pair.url];
        AppendTag(title, url);
    }
    WinShowWindow(titleList, TRUE);
    WinShowWindow(urlList, TRUE);

    TakeBaseline();
    CheckChanges();
    return LoadOutcome::Loaded;
}
