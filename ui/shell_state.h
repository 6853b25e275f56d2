// The handles the program's shell creates and every part reads.
#pragma once

#include <vector>

#include "platform/pm_types.h"

struct ShellStateRecord {
    HAB AnchorBlock = 0;
    HMQ MessageQueue = 0;
    HINI ProfileHandle = 0;
    ULONG ProfileOpenFailed = 0;
    HWND ClientWindow = NULLHANDLE;
    HWND FrameWindow = NULLHANDLE;
    HWND HelpInstance = NULLHANDLE;
    HWND MenuBarWindow = NULLHANDLE;
    HWND TitleBarWindow = NULLHANDLE;
    HPOINTER SizeWePointer = 0;
    // The presentation parameters the controls are created with: colours and
    // a font, filled anew for each group of controls.
    std::vector<BYTE> PresentationParameterBlock;
};

inline ShellStateRecord ShellState;

inline constexpr const char* kMainWindowClass = "TivoraMainWindow";
inline constexpr const char* kWindowTitle = "Tivora V 1.3";
inline constexpr const char* kProfileName = "TIVORA.INI";
inline constexpr const char* kHelpLibrary = "TIVORA.HLP";
inline constexpr const char* kHelpWindowTitle = "TIVORA HELP";
inline constexpr const char* kNotificationCaption = "Program - Notification";
// Open in Browser's word on a URL it does not open; a dropped or pasted
// script or data link hears it too.
inline constexpr const char* kUrlNotOpenable =
    "   This URL can not be opened: only http, https, ftp\n   and file addresses are opened. ";
