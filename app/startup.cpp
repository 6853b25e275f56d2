/*
 * Brings the program up, runs its message loop and takes it down again, with the handles kept in
 * ShellState in between. StartProgram opens the platform and profile first, then creates the
 * frame, help instance and timers on that anchor block. ShutDownProgram lets go of help, document
 * memory and windows before the platform goes. The platform and document-buffer steps are
 * functions of their own, so they can also run without the loop.
 */
#include "app/startup.h"

#include "app/client_window.h"
#include "app/help_pages.h"
#include "app/timer_duties.h"
#include "document/change_tracking.h"
#include "document/tag_history.h"
#include "document/document_file.h"
#include "editing/keyboard.h"
#include "editing/sort.h"
#include "platform/pm.h"
#include "resources/program_resources.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"
#include "ui/status_fields.h"

namespace {

constexpr ULONG kClassStyle = CS_SIZEREDRAW | CS_HITTEST | CS_SYNCPAINT;

HELPINIT HelpInit()
{
    HELPINIT init;
    init.cb = 44;
    init.ulReturnCode = 0;
    init.pszTutorialName = nullptr;
    init.phtHelpTable = 0xFFFF03E8;
    init.hmodHelpTableModule = 0;
    init.hmodAccelActionBarModule = 0;
    init.idAccelTable = 0;
    init.idActionBar = 0;
    init.pszHelpWindowTitle = kHelpWindowTitle;
    init.fShowPanelId = CMIC_HIDE_PANEL_ID;
    init.pszHelpLibraryName = kHelpLibrary;
    return init;
}

}  // namespace

void ReleaseDocumentBuffers()
{
    ReleaseFileBuffers();
    ReleaseSortBackup();
    ReleaseChangeBaseline();
    ClearTagHistory();
}

void OpenPlatformAndProfile()
{
    ShellState.AnchorBlock = WinInitialize(0);
    ShellState.MessageQueue = WinCreateMsgQueue(ShellState.AnchorBlock, 0);
    ShellState.ProfileHandle = PrfOpenProfile(ShellState.AnchorBlock, kProfileName);
    // A profile that does not open is only noted in a flag; the start-up goes on with a zero
    // handle.
    if (ShellState.ProfileHandle == 0)
        ShellState.ProfileOpenFailed = 1;
}

void ClosePlatformAndProfile()
{
    // The profile is written as it changes; closing it only lets go of it.
    PrfCloseProfile(ShellState.ProfileHandle);
    ShellState.ProfileHandle = 0;
    // The queue goes before the anchor block it was created on.
    WinDestroyMsgQueue(ShellState.MessageQueue);
    WinTerminate(ShellState.AnchorBlock);
}

void StartProgram()
{
    ShowChangeStateWith(ShowChangeStateInField);
    OpenPlatformAndProfile();
    RegisterProgramResources();
    RegisterHelpPages();
    HELPINIT init = HelpInit();

    // The class has to be registered before WinCreateStdWindow can name it for the client.
    WinRegisterClass(ShellState.AnchorBlock, kMainWindowClass, ClientWindowProc, kClassStyle, 0);
    ULONG flags = FCF_STANDARD;
    ShellState.FrameWindow = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, kMainWindowClass, kWindowTitle,
                                                 WS_VISIBLE, 0, kMainResources, &ShellState.ClientWindow);

    // Help comes after the window, because the association needs the client handle that
    // WinCreateStdWindow filled in.
    ShellState.HelpInstance = WinCreateHelpInstance(ShellState.AnchorBlock, &init);
    WinAssociateHelpInstance(ShellState.HelpInstance, ShellState.ClientWindow);
    WinStartTimer(ShellState.AnchorBlock, ShellState.ClientWindow, kHintTimer, 10000);
    Keyboard.EditingActive = 0;
    HintCountdown = 1;
    WinStartTimer(ShellState.AnchorBlock, ShellState.ClientWindow, kTickTimer, 50);
}

void ShutDownProgram()
{
    WinDestroyHelpInstance(ShellState.HelpInstance);
    ShellState.HelpInstance = NULLHANDLE;
    ReleaseDocumentBuffers();
    // Destroying the frame destroys its client too, so both handles are cleared.
    WinDestroyWindow(ShellState.FrameWindow);
    ShellState.FrameWindow = NULLHANDLE;
    ShellState.ClientWindow = NULLHANDLE;
    ClosePlatformAndProfile();
}

int RunTivora(const std::string& file)
{
    CommandLineFile = file;
    StartProgram();
    QMSG message;
    // WinGetMsg returns FALSE for WM_QUIT, which ends the loop and leads to the shutdown.
    while (WinGetMsg(ShellState.AnchorBlock, &message, NULLHANDLE, 0, 0) != FALSE)
        WinDispatchMsg(ShellState.AnchorBlock, &message);
    ShutDownProgram();
    return 0;
}
