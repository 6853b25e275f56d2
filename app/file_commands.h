// Open, the file dialog that Open and Save as share, and the question before
// unsaved changes are dropped.
#pragma once

#include <string>

#include "platform/pm_types.h"

enum class FileDialogResult {
    Cancelled,  // the user chose no file
    Done,       // the chosen file was loaded (or is new) or written
    Failed,     // it could not be loaded or written; the user was told
};

// Runs the file dialog with this title and OK button text, for a file to
// read or (forWriting) to write, offering initialFile (a path, a pattern or
// nothing) and listing the files of the name filter fileType first (INI
// files when null). True on OK, with the chosen path in chosen.
bool ChooseFile(HWND dialogOwner, bool forWriting, const char* title, const char* okButton, const char* initialFile,
                const char* fileType, std::string& chosen);

// Runs the file dialog; on OK loads the chosen file (FileDialogMode 1) or
// writes the tags to it (mode 2).
FileDialogResult FileDialog(HWND dialogOwner, HWND documentOwner, HWND titleList, HWND urlList, HWND messageLine,
                            const char* title, const char* okButton, const char* initialFile);

// Writes the tags to the file named by LoadPath (see WriteQuicklist) and
// tells the user, in a message box owned by owner, when that failed. True
// when the file was written.
bool WriteQuicklistAndTell(HWND owner, HWND titleList, HWND urlList);

void OpenCommand();

// Unsaved changes are lost with another file and at the end of the program:
// the user is asked first (with No as the default answer), as the setting
// Confirm_Discard says. An edit in progress is stored before, so that it
// counts. True when the changes may go.
bool MayDropChanges();
