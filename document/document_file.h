// The file being edited: its paths and captions, and its bytes as loaded,
// split in place into lines.
#pragma once

#include <string>

#include "platform/pm_types.h"

struct DocumentFileRecord {
    // The path the next load or write opens.
    std::string LoadPath;
    // The path of the file being edited, and of its backup.
    std::string IniPath = "explore.ini";
    std::string BackupPath = "explore.tvb";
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

// Loads the file named by LoadPath into the two (empty) lists. The owner
// owns the message boxes and receives WM_QUIT when memory runs out.
void LoadQuicklist(HWND owner, HWND titleList, HWND urlList, HWND messageLine);

// Releases FileBuffer and LineTable, each at most once.
void ReleaseFileBuffers();
