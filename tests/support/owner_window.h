// A visible top-level window of a class of its own that owns the controls a
// test or benchmark makes, and takes them with it when it goes.
#pragma once

#include "platform/pm.h"

class OwnerWindow {
public:
    explicit OwnerWindow(const char* className, LONG cx = 600, LONG cy = 400)
    {
        WinRegisterClass(0, className, WinDefWindowProc, 0, 0);
        hwnd_ = WinCreateWindow(HWND_DESKTOP, className, "", WS_VISIBLE, 0, 0, cx, cy, NULLHANDLE, HWND_TOP, 1,
                                nullptr, nullptr);
    }
    ~OwnerWindow() { WinDestroyWindow(hwnd_); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    HWND hwnd() const { return hwnd_; }

    // A visible child control, owned by this window too.
    HWND Child(const char* windowClass, ULONG id, LONG cx = 200, LONG cy = 200) const
    {
        return WinCreateWindow(hwnd_, windowClass, "", WS_VISIBLE, 0, 0, cx, cy, hwnd_, HWND_TOP, id, nullptr,
                               nullptr);
    }

private:
    HWND hwnd_ = NULLHANDLE;
};
