/*
 * Asks the user what to do about the copy left by an interrupted save, once before loading and
 * once before saving over the file. The load side acts on the answer itself, while the save side
 * only returns it.
 */
#include "app/previous_version.h"

#include "document/save.h"
#include "platform/pm.h"
#include "ui/shell_state.h"

namespace {

// The second button, No, is the default, so a stray Enter neither replaces the file nor gives up
// the copy.
constexpr ULONG kWarningQuestion = MB_YESNO | MB_ICONEXCLAMATION | MB_MOVEABLE | MB_DEFBUTTON2;

}  // namespace

void OfferPreviousVersion(HWND owner, const std::string& path)
{
    // An empty name means that no copy is kept, and the load goes on without a question.
    const std::string copy = PreviousVersionCopy(path);
    if (copy.empty())
        return;
    const std::string question = "   A save of\n   " + path +
                                 "\n   was interrupted ! The File may be damaged.\n   Its previous version is kept in\n   " +
                                 copy + "\n\n   Take the previous version back ?";
    if (WinMessageBox(HWND_DESKTOP, owner, question.c_str(), kNotificationCaption, 0, kWarningQuestion) != MBID_YES)
        return;
    if (DosRestorePreviousVersion(path.c_str()) == NO_ERROR)
        return;
    const std::string failed = "   The previous version could not be written back !\n   It is still kept in\n   " + copy;
    WinMessageBox(HWND_DESKTOP, owner, failed.c_str(), kNotificationCaption, 0,
                  MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE);
}

bool MaySaveOverInterruptedSave(const std::string& copy)
{
    const std::string question = "   A save of this File was interrupted !\n   Its previous version is kept in\n   " +
                                 copy +
                                 "\n\n   Save over the File anyway ? The previous version\n   is then removed, and no "
                                 "backup is made.";
    // Only an explicit Yes counts; closing the box in another way stops the save.
    return WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow, question.c_str(), kNotificationCaption, 0,
                         kWarningQuestion) == MBID_YES;
}
