/*
 * Moves tags between the store and bookmark files, with bookmark_html doing the formatting and
 * parsing. Export builds the whole page in memory before a single write and commit. Import parses
 * the whole file and settles every refusal before it appends the first tag, so a refused file
 * leaves the store untouched.
 */
#include "document/bookmark_files.h"

#include <string_view>

#include "document/bookmark_html.h"
#include "document/own_files.h"
#include "document/tag_store.h"
#include "document/whole_file.h"
#include "platform/pm.h"

ExportResult ExportBookmarkFile(const std::string& path)
{
    // Checked before the open, so a refused path is never opened for saving.
    switch (OwnFileAt(path, DocumentFile.IniPath, DocumentFile.BackupPath)) {
    case OwnFile::QuickList: return ExportResult::QuickList;
    case OwnFile::Backup: return ExportResult::Backup;
    case OwnFile::None: break;
    }
    HSAVEFILE file = 0;
    if (DosSaveFileOpen(path.c_str(), &file) != NO_ERROR)
        return ExportResult::NotOpened;
    std::string bytes;
    // Only a size guess: 100 tags reserve 17,024 bytes, and longer texts make the string grow.
    bytes.reserve(static_cast<std::size_t>(TagStore.TagCount) * 160 + 1024);
    bookmark_html::AppendHead(bytes);
    for (SHORT i = 0; i < TagStore.TagCount; ++i)
        bookmark_html::AppendLink(bytes, TagTitle(i), TagUrl(i));
    bookmark_html::AppendTail(bytes);
    // A failed write skips the commit; either failure ends in the cancel.
    if (DosSaveFileWrite(file, bytes.data(), static_cast<ULONG>(bytes.size())) != NO_ERROR ||
        DosSaveFileCommit(file) != NO_ERROR) {
        DosSaveFileCancel(file);
        return ExportResult::NotWritten;
    }
    return ExportResult::Written;
}

ImportReport ImportBookmarkFile(const std::string& path)
{
    ImportReport report;
    report.room = static_cast<SHORT>(kMaxTags - TagStore.TagCount);
    const WholeFile file = ReadWholeFile(path, 1, TakeStamp::No);
    if (file.failure != LoadMessage::None) {
        if (file.failure == LoadMessage::NoMemory) {
            report.outcome = ImportOutcome::NoMemory;
        } else {
            report.outcome = ImportOutcome::NotRead;
            report.readFailure = file.failure;
        }
        return report;
    }
    // Texts that an entry field cannot show whole are left out, as a load
    // refuses them: no text is ever cut.
    const bookmark_html::ReadResult read = bookmark_html::ReadLinks(
        std::string_view(file.bytes, file.size), static_cast<std::size_t>(report.room), TagTextLimit);
    // The links own their strings, so the buffer can go before the returns below.
    DosFreeMem(file.bytes);
    report.links = read.found;
    report.leftOut = read.tooLong;
    report.browserInternal = read.browserInternal;
    if (read.outOfMemory) {
        report.outcome = ImportOutcome::NoMemory;
        return report;
    }
    // Tested before the count, so a file broken off ahead of its first link isn't reported as
    // having none.
    switch (read.stop) {
    case bookmark_html::Stop::AtEnd: break;
    case bookmark_html::Stop::AtNulByte: report.outcome = ImportOutcome::NulByte; return report;
    case bookmark_html::Stop::AtUnreadableBytes: report.outcome = ImportOutcome::UnreadableBytes; return report;
    }
    if (read.found == 0) {
        report.outcome = ImportOutcome::NoLinks;
        return report;
    }
    // ReadLinks counts past the room but keeps no more links than fit: with room for 2 and 3
    // links, found is 3 and nothing is imported.
    if (read.found > static_cast<std::size_t>(report.room)) {
        report.outcome = ImportOutcome::TooMany;
        return report;
    }
    // Taken before appending: with 5 tags stored, the first import gets index 5.
    report.first = TagStore.TagCount;
    EnableTagListUpdates(FALSE);
    for (const bookmark_html::Link& link : read.links)
        AppendTag(link.title.c_str(), link.url.c_str());
    EnableTagListUpdates(TRUE);
    report.imported = static_cast<SHORT>(read.links.size());
    return report;
}
