// Message boxes, the file dialog and dialog boxes, and the one seam through
// which tests answer them.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/pm_constants.h"

ULONG WinMessageBox(HWND parent, HWND owner, const char* text, const char* caption, USHORT id, ULONG style);

inline constexpr ULONG FDS_CENTER = 0x00000001;
inline constexpr ULONG FDS_OPEN_DIALOG = 0x00000100;
inline constexpr ULONG FDS_SAVEAS_DIALOG = 0x00000200;

struct FILEDLG {
    ULONG cbSize = 0;
    ULONG fl = 0;
    LONG lReturn = 0;
    const char* pszTitle = nullptr;
    const char* pszOKButton = nullptr;
    // The initial file, a pattern or a full path; on DID_OK the chosen path.
    std::string szFullFile;
    // The kind of file the dialog lists first, as a name filter such as
    // "Bookmark files (*.html *.htm)"; INI files when null.
    const char* pszIType = nullptr;
};

// Runs the file dialog; returns a non-null handle when the dialog ran.
HWND WinFileDlg(HWND parent, HWND owner, FILEDLG* dialog);

// Runs dialog template dialogId modally with dlgProc; returns the value
// passed to WinDismissDlg.
ULONG WinDlgBox(HWND parent, HWND owner, PFNWP dlgProc, HMODULE module, ULONG dialogId, void* createParams);
BOOL WinDismissDlg(HWND dialog, ULONG result);
MRESULT WinDefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// What the program asked: one record per message box, file dialog or dialog.
struct AskedQuestion {
    enum class Kind { MessageBox, FileDialog, DialogBox };
    Kind kind = Kind::MessageBox;
    std::string text;     // message text, or the file dialog's title
    std::string caption;  // message caption, or the file dialog's OK text
    ULONG style = 0;      // message box style, file dialog flags, or dialog id
    HWND owner = NULLHANDLE;
};

// While a DialogSeam exists, message boxes, file dialogs and dialog boxes are
// not shown: the seam answers them and records each question. The real
// program never creates one.
class DialogSeam {
public:
    DialogSeam();
    ~DialogSeam();
    DialogSeam(const DialogSeam&) = delete;
    DialogSeam& operator=(const DialogSeam&) = delete;

    // Answers for the next message boxes, in order; when none is left a box
    // is answered with answerWhenEmpty.
    std::deque<ULONG> messageBoxAnswers;
    ULONG answerWhenEmpty = MBID_ERROR;

    // Answers for the next file dialogs: a path for DID_OK, nullopt-like empty
    // string with cancel = true for Cancel.
    struct FileAnswer {
        bool ok = false;
        std::string path;
    };
    std::deque<FileAnswer> fileAnswers;

    // What goes on in the world while a message box is open, before it is
    // answered (another program writing a file, say).
    std::function<void(const AskedQuestion&)> whileMessageBoxIsOpen;

    // Runs a dialog box in place of the user: called with the dialog window
    // after WM_INITDLG; it works the controls and must end the dialog with
    // WinDismissDlg. Without a handler a dialog box ends with DID_CANCEL.
    std::deque<std::function<void(HWND dialog)>> dialogHandlers;

    std::vector<AskedQuestion> asked;

    static DialogSeam* active();

private:
    DialogSeam* previous_ = nullptr;
};
