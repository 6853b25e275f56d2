// The file being edited: its paths and captions, and its bytes as loaded
// with a table of its lines.
#pragma once

#include <string>
#include <utility>

#include "document/quicklist_format.h"
#include "platform/pm_types.h"

struct DocumentFileRecord {
    // The path the next load or write opens.
    std::string LoadPath;
    // The path of the file being edited, and of its backup; empty while no
    // file is named (a load was refused before any file was taken), and then
    // Save asks for a file as Save as does.
    std::string IniPath;
    std::string BackupPath;
    // The normal text of the message line, and the text shown during Save.
    std::string FileCaption = "File - ";
    std::string BackupCaption = "Backupfile - ";
    // The file's bytes as read, FileSize of them, zero-filled behind.
    char* FileBuffer = nullptr;
    ULONG FileSize = 0;
    // LineTable[k] is line k of the file: its text and its end.
    quicklist::Line* LineTable = nullptr;
    ULONG LineCount = 0;
    // The line after the header; 0 when no header was found.
    LONG FirstTagLine = 0;
    // The tags the file holds: tag i is line FirstTagLine + 2i and the line
    // after it.
    LONG FileTagCount = 0;
    // The end that most of the file's lines have.
    quicklist::LineEnd CommonLineEnd = quicklist::LineEnd::CrLf;
    // What the file dialog does when confirmed: 1 load, 2 write.
    USHORT FileDialogMode = 0;
};

inline DocumentFileRecord DocumentFile;

inline constexpr USHORT kFileDialogOpen = 1;
inline constexpr USHORT kFileDialogSaveAs = 2;

// The name of the file the program looks for at start-up.
inline constexpr const char* kDefaultIniName = "explore.ini";

// The largest file the program loads. A quick list of the most tags the
// store holds is a few megabytes; the limit keeps the line table of any file
// well inside a memory block.
inline constexpr ULONG kMaxFileBytes = 256u * 1024 * 1024;

enum class LoadOutcome {
    Loaded,       // the file's tags are in the lists
    NoSection,    // the file is taken, but it has no section of tags
    NotFound,     // no such file; nothing changed yet (see TakeMissingFile)
    Refused,      // the file cannot be edited safely; nothing changed
    OutOfMemory,  // no memory for the file; the program must end
};

// What the user is to be told after a load.
enum class LoadMessage {
    None,
    FileNotFound,
    // The file is refused, and the message names it (LoadReport::path).
    IsFolder,
    NotAFile,
    ReadDenied,
    TooLarge,
    CannotOpen,
    ReadIncomplete,
    // The file is refused for what it holds.
    HasNulBytes,
    TooManyTags,
    TextTooLong,
    // A line where a title line belongs is none, or a line after the last
    // tag is not blank (LoadReport::line says which).
    StrayLine,
    NoSection,
    NoMemory,
};

struct LoadReport {
    LoadReport() = default;
    LoadReport(LoadOutcome outcome_, LoadMessage message_, std::string path_)
        : outcome(outcome_), message(message_), path(std::move(path_))
    {
    }

    LoadOutcome outcome = LoadOutcome::Loaded;
    LoadMessage message = LoadMessage::None;
    // The file that was loaded or refused.
    std::string path;
    // For StrayLine: the line's number, counted from 1, and its start as a
    // message shows it (quicklist::LineExcerpt).
    ULONG line = 0;
    std::string lineStart;
};

// Loads the file named by LoadPath into the two lists, in place of what they
// held. Every check is made before anything changes, so a refused file
// leaves the document as it was. Tells nobody: the report says what the user
// is to be told.
LoadReport LoadQuicklist(HWND titleList, HWND urlList);

// After a load found no file: the document becomes an empty quick list of
// that name, which Save creates.
void TakeMissingFile();

// Names the document after LoadPath: IniPath, BackupPath and the captions.
void NameDocumentFile();

// Releases FileBuffer and LineTable, each at most once.
void ReleaseFileBuffers();

// The file as loaded, for writing it back: no lines and no header when no
// file was loaded.
quicklist::QuicklistFile LoadedQuicklistFile();
