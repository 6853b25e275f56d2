// The tags in and out of bookmark files (document/bookmark_html.h): Export
// writes the tags to one, Import appends the links of one. Neither tells
// anybody anything: the caller is told what happened.
#pragma once

#include <cstddef>
#include <string>

#include "document/document_file.h"
#include "platform/pm_constants.h"
#include "platform/pm_types.h"

enum class ExportResult {
    Written,     // the file holds the tags
    NotOpened,   // the file could not be opened for writing
    NotWritten,  // writing failed; the file is as it was
    QuickList,   // the path names the file being edited; nothing written
    Backup,      // the path names that file's backup; nothing written
};

// Writes every tag to the bookmark file path, as a save writes: the file is
// replaced only when all of it was written. The document, its file and its
// change state stay as they are; a path that names the file being edited or
// its backup, under any name (see OwnFileAt), is refused.
ExportResult ExportBookmarkFile(const std::string& path);

enum class ImportOutcome {
    Imported,  // the links are tags behind the last tag
    NotRead,   // the file could not be read (ImportReport::readFailure)
    NoLinks,   // the file holds no link that can be a tag
    // The file cannot be read to its end: it holds a NUL byte, or bytes that
    // are no characters of its charset; the links in front of them are not
    // all of its links.
    NulByte,
    UnreadableBytes,
    TooMany,   // the file holds more links than the store has room for
    NoMemory,  // no memory to read the file or to take its links
};

struct ImportReport {
    ImportOutcome outcome = ImportOutcome::Imported;
    // Why the file was not read: FileNotFound, IsFolder, NotAFile,
    // ReadDenied, TooLarge, CannotOpen or ReadIncomplete.
    LoadMessage readFailure = LoadMessage::None;
    // The first tag imported and how many were.
    SHORT first = LIT_NONE;
    SHORT imported = 0;
    // The links the file holds, and the room the store had for them.
    std::size_t links = 0;
    SHORT room = 0;
    // Links left out because a text of theirs is longer than an entry field
    // shows whole.
    std::size_t leftOut = 0;
    // Links left out because they are queries of a browser's own (place:).
    std::size_t browserInternal = 0;
};

// Appends every link of the bookmark file path as a tag after the last one,
// in the file's order; the store's operations note them in the open step.
// All links or none: a file with more links than the store has room for
// imports nothing, and so does a file that cannot be read to its end.
ImportReport ImportBookmarkFile(const std::string& path);
