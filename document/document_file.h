// The file being edited: its paths and captions, and its bytes as loaded,
// split in place into lines.
#pragma once

#include <string>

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
    // The file's bytes, zero-filled behind the data; each line end's CR is
    // turned into NUL so that every line is a string of its own.
    char* FileBuffer = nullptr;
    // LineTable[k] is the start of line k in FileBuffer.
    char** LineTable = nullptr;
    // The line after the header; 0 when no header was found.
    LONG FirstTagLine = 0;
    // The index of the last line (the text behind the last line end).
    LONG LastLineIndex = 0;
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
    NoSection,
    NoMemory,
};

struct LoadReport {
    LoadOutcome outcome = LoadOutcome::Loaded;
    LoadMessage message = LoadMessage::None;
    // The file that was loaded or refused.
    std::string path;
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
