// The help manager: a help instance shows the pages of a help library in a
// help window of its own.
#pragma once

#include <string>
#include <vector>

#include "platform/pm_types.h"

struct HELPINIT {
    ULONG cb = 0;
    ULONG ulReturnCode = 0;
    const char* pszTutorialName = nullptr;
    ULONG phtHelpTable = 0;
    HMODULE hmodHelpTableModule = 0;
    HMODULE hmodAccelActionBarModule = 0;
    ULONG idAccelTable = 0;
    ULONG idActionBar = 0;
    const char* pszHelpWindowTitle = nullptr;
    ULONG fShowPanelId = 0;
    const char* pszHelpLibraryName = nullptr;
};

inline constexpr ULONG CMIC_HIDE_PANEL_ID = 0;

// A page of a help library: its title in the contents and its text (HTML).
struct HelpPage {
    std::string title;
    std::string html;
};

// Registers the pages of a help library under its name.
void RegisterHelpLibrary(const char* name, std::vector<HelpPage> pages);

// Creates a help instance for a registered library; 0 when the library is
// not known.
HWND WinCreateHelpInstance(HAB hab, HELPINIT* init);
BOOL WinDestroyHelpInstance(HWND helpInstance);
// Associates the help instance with a window: F1 there opens the contents.
BOOL WinAssociateHelpInstance(HWND helpInstance, HWND window);
// The help window of an instance (null while it was never shown), for tests.
HWND HelpWindowOf(HWND helpInstance);
