// Windows, messages, the message loop, focus, timers and the pointer.
#pragma once

#include "platform/pm_constants.h"

// Session and queue.
HAB WinInitialize(ULONG options);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG queueSize);
BOOL WinDestroyMsgQueue(HMQ hmq);

// Classes and windows.
BOOL WinRegisterClass(HAB hab, const char* className, PFNWP proc, ULONG classStyle, ULONG windowWords);
HWND WinCreateWindow(HWND parent, const char* className, const char* text, ULONG style, LONG x, LONG y, LONG cx,
                     LONG cy, HWND owner, HWND insertBehind, ULONG id, const void* controlData,
                     const void* presParams);
HWND WinCreateStdWindow(HWND parent, ULONG frameStyle, ULONG* createFlags, const char* clientClass,
                        const char* title, ULONG clientStyle, HMODULE resources, ULONG resourceId, HWND* client);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);

// Messages.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinGetMsg(HAB hab, QMSG* qmsg, HWND filter, ULONG first, ULONG last);
inline constexpr ULONG PM_NOREMOVE = 0;
inline constexpr ULONG PM_REMOVE = 1;
BOOL WinPeekMsg(HAB hab, QMSG* qmsg, HWND filter, ULONG first, ULONG last, ULONG options);
MRESULT WinDispatchMsg(HAB hab, const QMSG* qmsg);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
PFNWP WinSubclassWindow(HWND hwnd, PFNWP proc);

// Relations and texts.
HWND WinQueryWindow(HWND hwnd, LONG relation);
HWND WinWindowFromID(HWND parent, ULONG id);
inline constexpr LONG QWS_ID = -1;
USHORT WinQueryWindowUShort(HWND hwnd, LONG index);
BOOL WinSetWindowText(HWND hwnd, const char* text);
LONG WinQueryWindowText(HWND hwnd, LONG bufferLength, char* buffer);
LONG WinQueryWindowTextLength(HWND hwnd);
// The number of characters a text of length bytes takes in an entry field,
// the unit of EM_SETTEXTLIMIT.
ULONG WinQueryDisplayLength(const char* text, ULONG length);

// What a screen reader says of a window: its name, and for a read-only
// field whose text tells a state, each new text as it comes.
BOOL WinSetAccessibleName(HWND hwnd, const char* name);
BOOL WinAnnounceTextChanges(HWND hwnd, BOOL announce);

// Visibility, geometry and painting. Coordinates are relative to the parent,
// with the origin at its bottom-left corner.
BOOL WinShowWindow(HWND hwnd, BOOL show);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindowUpdate(HWND hwnd, BOOL enable);
BOOL WinIsWindowUpdateEnabled(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL enable);
BOOL WinSetWindowPos(HWND hwnd, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags);
BOOL WinQueryWindowPos(HWND hwnd, SWP* swp);
BOOL WinQueryWindowRect(HWND hwnd, RECTL* rect);
BOOL WinMapWindowPoints(HWND from, HWND to, POINTL* points, LONG count);
BOOL WinInvalidateRect(HWND hwnd, const RECTL* rect, BOOL includeChildren);

// Focus: the losing control's notification, then the gaining control's, are
// delivered before WinSetFocus returns.
BOOL WinSetFocus(HWND desktop, HWND hwnd);
HWND WinQueryFocus(HWND desktop);

// Timers post WM_TIMER to their window; a timer has at most one WM_TIMER
// waiting in the queue.
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG id, ULONG milliseconds);
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG id);

// Watching a file on the disk. While a window watches a file, a change of
// what the name leads to (the file written, replaced by a rename, deleted or
// created) posts WM_FILECHANGED to the window; a burst of changes posts
// once, a moment after it. Whether the bytes really differ is for the window
// to find out: the message only says that the file is another than it was.
// A window watches one file: watching another replaces it, and watching the
// same one again goes on from what was seen so far. Paths are bytes.
BOOL WinWatchFile(HWND hwnd, const char* path);
BOOL WinStopWatchingFile(HWND hwnd);

// Screen, pointer.
LONG WinQuerySysValue(HWND desktop, LONG index);
// The part of the desktop that windows may use: the screen less the
// desktop's own panels and docks, in desktop coordinates. FALSE when there
// is no screen.
// For a window, the part of the screen the window is on.
BOOL WinQueryAvailableArea(HWND desktop, RECTL* area);
// The widths of the window manager's decoration around a frame, which lies
// outside the frame's rectangle: left in xLeft, bottom in yBottom, right in
// xRight, the title bar's height in yTop. FALSE while the frame is hidden.
BOOL WinQueryFrameMargins(HWND frame, RECTL* margins);
// Whether the program may place its windows on the screen and move the
// pointer: not under Wayland, where the compositor alone places windows and
// a window never learns where it is.
BOOL WinCanPlaceWindows();
HPOINTER WinQuerySysPointer(HWND desktop, LONG id, BOOL copy);
BOOL WinSetPointer(HWND desktop, HPOINTER pointer);
BOOL WinQueryPointerPos(HWND desktop, POINTL* point);
BOOL WinSetPointerPos(HWND desktop, LONG x, LONG y);
