#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "document/change_tracking.h"
#include "document/disk_stamp.h"
#include "document/document_file.h"
#include "document/quicklist_format.h"
#include "document/whole_file.h"
#include "document/tag_store.h"
#include "platform/pm.h"

namespace {

void* Allocate(ULONG size)
{
    void* block = nullptr;
    if (DosAllocMem(&block, size, PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR)
        return nullptr;
    return block;
}

// What makes the file impossible to edit whole, if anything.
LoadMessage Unfit(std::string_view data, const std::vector<quicklist::Line>& lines,
                  const std::vector<quicklist::TagLines>& pairs)
{
    if (std::memchr(data.data(), '\0', data.size()) != nullptr)
        return LoadMessage::HasNulBytes;
    if (pairs.size() > static_cast<std::size_t>(kMaxTags))
        return LoadMessage::TooManyTags;
    for (const quicklist::TagLines& pair : pairs) {
        if (!TextFitsEntryField(quicklist::TitleOfLine(quicklist::TextOf(data, lines[pair.title]))) ||
            !TextFitsEntryField(quicklist::UrlOf(data, lines, pair)))
            return LoadMessage::TextTooLong;
    }
    return LoadMessage::None;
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

// A file that does not exist yet is an empty quick list, which Save creates
// under that name.
void TakeMissingFile()
{
    DropDocument();
    NameDocumentFile();
    DiskStamp = StampOfMissingFile();
    TakeBaseline();
    CheckChanges();
}

LoadReport LoadQuicklist(HWND titleList, HWND urlList)
{
    const std::string& path = DocumentFile.LoadPath;
    // The spare bytes end the last line's string.
    const WholeFile file = ReadWholeFile(path, 10, TakeStamp::Yes);
    switch (file.failure) {
    case LoadMessage::None:
        break;
    case LoadMessage::FileNotFound:
        // A file that does not exist yet is no refusal: the caller makes it
        // the document with TakeMissingFile once the user is told.
        return LoadReport{LoadOutcome::NotFound, file.failure, path};
    case LoadMessage::NoMemory:
        NameDocumentFile();
        return LoadReport{LoadOutcome::OutOfMemory, file.failure, path};
    default:
        return LoadReport{LoadOutcome::Refused, file.failure, path};
    }
    char* const buffer = file.bytes;
    const std::string_view data(buffer, file.size);

    // A file the program cannot hold whole is refused before anything
    // changes, so that no later save can drop a byte or a tag of it.
    const std::vector<quicklist::Line> lines = quicklist::SplitLines(data);
    const std::size_t firstTagLine = quicklist::FindFirstTagLine(data, lines);
    const std::vector<quicklist::TagLines> pairs = quicklist::PairTagLines(data, lines, firstTagLine);
    if (const LoadMessage unfit = Unfit(data, lines, pairs); unfit != LoadMessage::None) {
        DosFreeMem(buffer);
        return LoadReport{LoadOutcome::Refused, unfit, path};
    }
    auto* lineTable = static_cast<char**>(Allocate(static_cast<ULONG>((lines.size() + 10) * sizeof(char*))));
    if (lineTable == nullptr) {
        DosFreeMem(buffer);
        NameDocumentFile();
        return LoadReport{LoadOutcome::OutOfMemory, LoadMessage::NoMemory, path};
    }

    // The file is taken.
    DropDocument();
    NameDocumentFile();
    DiskStamp = file.stamp;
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

    if (DocumentFile.FirstTagLine == 0)
        return LoadReport{LoadOutcome::NoSection, LoadMessage::NoSection, path};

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
    return LoadReport{LoadOutcome::Loaded, LoadMessage::None, path};
}
