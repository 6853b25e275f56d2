#include <algorithm>
#include <cstring>
#include <span>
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
LoadMessage Unfit(const quicklist::QuicklistFile& file)
{
    if (std::memchr(file.data.data(), '\0', file.data.size()) != nullptr)
        return LoadMessage::HasNulBytes;
    if (file.strayLine != quicklist::kNoLine)
        return LoadMessage::StrayLine;
    if (file.tagCount > static_cast<std::size_t>(kMaxTags))
        return LoadMessage::TooManyTags;
    for (std::size_t tag = 0; tag < file.tagCount; ++tag) {
        if (!TextFitsEntryField(quicklist::TitleOf(file, tag)) || !TextFitsEntryField(quicklist::UrlOf(file, tag)))
            return LoadMessage::TextTooLong;
    }
    return LoadMessage::None;
}

LoadReport Refusal(const quicklist::QuicklistFile& file, LoadMessage unfit, const std::string& path)
{
    LoadReport report{LoadOutcome::Refused, unfit, path};
    if (unfit != LoadMessage::StrayLine)
        return report;
    report.line = static_cast<ULONG>(file.strayLine + 1);
    report.lineStart = quicklist::LineExcerpt(quicklist::TextOf(file.data, file.lines[file.strayLine]));
    return report;
}

// Appends tag of the file to the lists, which take strings: while the tag
// goes in, the byte behind each of its texts is a NUL, and then it is put
// back, so that the buffer holds the file's bytes again.
void AppendTagOfFile(char* buffer, const quicklist::QuicklistFile& file, std::size_t tag)
{
    const auto inBuffer = [buffer, &file](std::string_view text) { return buffer + (text.data() - file.data.data()); };
    const std::string_view title = quicklist::TitleOf(file, tag);
    char* const titleEnd = inBuffer(title) + title.size();
    const char behindTitle = *titleEnd;
    *titleEnd = '\0';
    if (quicklist::TagLinesOf(file, tag).url == quicklist::kNoLine) {
        AppendTag(inBuffer(title), "");
        *titleEnd = behindTitle;
        return;
    }
    const std::string_view url = quicklist::UrlOf(file, tag);
    char* const urlEnd = inBuffer(url) + url.size();
    const char behindUrl = *urlEnd;
    *urlEnd = '\0';
    AppendTag(inBuffer(title), inBuffer(url));
    *titleEnd = behindTitle;
    *urlEnd = behindUrl;
}

// The document of the file loaded before gives way: no tags, no lines.
void DropDocument()
{
    ClearTags();
    ReleaseFileBuffers();
    DocumentFile.FileSize = 0;
    DocumentFile.LineCount = 0;
    DocumentFile.FirstTagLine = 0;
    DocumentFile.FileTagCount = 0;
    DocumentFile.CommonLineEnd = quicklist::LineEnd::CrLf;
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
    // The spare bytes let the last line's text end in a NUL.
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
    const quicklist::QuicklistFile read = quicklist::ReadQuicklistFile(data, lines);
    if (const LoadMessage unfit = Unfit(read); unfit != LoadMessage::None) {
        LoadReport report = Refusal(read, unfit, path);
        DosFreeMem(buffer);
        return report;
    }
    const auto tableSize = static_cast<ULONG>((lines.size() + 1) * sizeof(quicklist::Line));
    auto* lineTable = static_cast<quicklist::Line*>(Allocate(tableSize));
    if (lineTable == nullptr) {
        DosFreeMem(buffer);
        NameDocumentFile();
        return LoadReport{LoadOutcome::OutOfMemory, LoadMessage::NoMemory, path};
    }

    // The file is taken.
    DropDocument();
    NameDocumentFile();
    DiskStamp = file.stamp;
    std::copy(lines.begin(), lines.end(), lineTable);
    DocumentFile.FileBuffer = buffer;
    DocumentFile.FileSize = file.size;
    DocumentFile.LineTable = lineTable;
    DocumentFile.LineCount = static_cast<ULONG>(lines.size());
    DocumentFile.FirstTagLine = static_cast<LONG>(read.firstTagLine);
    DocumentFile.FileTagCount = static_cast<LONG>(read.tagCount);
    DocumentFile.CommonLineEnd = read.commonEnd;

    if (DocumentFile.FirstTagLine == 0)
        return LoadReport{LoadOutcome::NoSection, LoadMessage::NoSection, path};

    WinEnableWindowUpdate(titleList, FALSE);
    WinEnableWindowUpdate(urlList, FALSE);
    for (std::size_t tag = 0; tag < read.tagCount; ++tag)
        AppendTagOfFile(buffer, read, tag);
    WinShowWindow(titleList, TRUE);
    WinShowWindow(urlList, TRUE);

    TakeBaseline();
    CheckChanges();
    return LoadReport{LoadOutcome::Loaded, LoadMessage::None, path};
}

quicklist::QuicklistFile LoadedQuicklistFile()
{
    if (DocumentFile.FileBuffer == nullptr || DocumentFile.LineTable == nullptr)
        return quicklist::QuicklistFile{};
    quicklist::QuicklistFile file;
    file.data = std::string_view(DocumentFile.FileBuffer, DocumentFile.FileSize);
    file.lines = std::span<const quicklist::Line>(DocumentFile.LineTable, DocumentFile.LineCount);
    file.firstTagLine = static_cast<std::size_t>(DocumentFile.FirstTagLine);
    file.tagCount = static_cast<std::size_t>(DocumentFile.FileTagCount);
    file.commonEnd = DocumentFile.CommonLineEnd;
    return file;
}
