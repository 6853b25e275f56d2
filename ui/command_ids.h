// The command ids: every command of the program is a WM_COMMAND with one of
// these ids, whether it comes from the action bar, a pop-up menu, the
// toolbar or a key.
#pragma once

#include "platform/pm_types.h"

namespace cmd {
inline constexpr USHORT Promote = 4;
inline constexpr USHORT Demote = 5;
inline constexpr USHORT Save = 7;
inline constexpr USHORT Quit = 8;
inline constexpr USHORT DeleteTag = 14;
inline constexpr USHORT AddTag = 15;
inline constexpr USHORT FileMenu = 18;
inline constexpr USHORT SaveAs = 23;
inline constexpr USHORT EditMenu = 24;
inline constexpr USHORT SortMenu = 25;
inline constexpr USHORT SortAscending = 26;
inline constexpr USHORT SortDescending = 27;
inline constexpr USHORT MoveTagMenu = 28;
inline constexpr USHORT MoveToTop = 29;
inline constexpr USHORT MoveToBottom = 30;
inline constexpr USHORT UndoSort = 31;
inline constexpr USHORT HelpMenu = 33;
inline constexpr USHORT ProductInformation = 34;
inline constexpr USHORT Find = 35;
inline constexpr USHORT FindNext = 36;
inline constexpr USHORT Open = 37;
inline constexpr USHORT Cut = 39;
inline constexpr USHORT Copy = 40;
inline constexpr USHORT Paste = 41;
inline constexpr USHORT Properties = 44;
inline constexpr USHORT SavePosition = 48;
inline constexpr USHORT RestorePosition = 49;
inline constexpr USHORT WindowMenu = 50;
inline constexpr USHORT HelpIndex = 51;
inline constexpr USHORT OpenInBrowser = 52;
inline constexpr USHORT MoveSplitBar = 53;
inline constexpr USHORT Reload = 60;
inline constexpr USHORT Undo = 61;
inline constexpr USHORT Redo = 62;
inline constexpr USHORT Import = 70;
inline constexpr USHORT Export = 71;
inline constexpr USHORT LinksMenu = 72;
inline constexpr USHORT CheckLinks = 73;
inline constexpr USHORT NextProblemLink = 74;
inline constexpr USHORT UpdateMovedLinks = 75;
inline constexpr USHORT DeleteDeadLinks = 76;
inline constexpr USHORT FindDuplicates = 77;
inline constexpr USHORT DeleteDuplicates = 78;
}  // namespace cmd

// Resource ids.
inline constexpr ULONG kMainResources = 1;   // frame menu, accelerators, icon
inline constexpr ULONG kListPopupMenu = 32;
inline constexpr ULONG kEditPopupMenu = 46;
inline constexpr ULONG kAboutIcon = 16;
