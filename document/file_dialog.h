// Open, and the file dialog that Open and Save as share.
#pragma once

#include "platform/pm_types.h"

enum class FileDialogResult {
    Cancelled,  // the user chose no file
    Done,       // the chosen file was loaded (or is new) or written
    Failed,     // it could not be loaded or written; the user was told
};

// Runs the file dialog; on OK loads the chosen file (FileDialogMode 1) or
// writes the tags to it (mode 2).
FileDialogResult FileDialog(HWND dialogOwner, HWND documentOwner, HWND titleList, HWND urlList, HWND messageLine,
                            const char* title, const char* okButton, const char* initialFile);

void OpenCommand();

// Unsaved changes are lost with another file and at the end of the program:
// the user is asked first (with No as the default answer), as the setting
// Confirm_Discard says. An edit in progress is stored before, so that it
// counts. True when the changes may go.
bool MayDropChanges();
