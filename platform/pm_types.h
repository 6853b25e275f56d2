// Basic types of the window API the program is written against, and the
// helpers that pack numbers and pointers into message parameters.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using CHAR = char;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = std::uint32_t;
using APIRET = ULONG;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// A window handle names a window object of the platform. Handles are never
// reused, so a handle of a destroyed window names nothing and every call on
// it does nothing, exactly like the null handle.
using HWND = ULONG;
using HAB = ULONG;
using HMQ = ULONG;
using HPS = ULONG;
using HPOINTER = ULONG;
using HMODULE = ULONG;
using HINI = ULONG;

inline constexpr HWND NULLHANDLE = 0;
inline constexpr HWND HWND_DESKTOP = 1;
inline constexpr HWND HWND_TOP = 3;
inline constexpr HWND HWND_BOTTOM = 4;

// Message parameters and results are wide enough for a pointer.
using MPARAM = std::intptr_t;
using MRESULT = std::intptr_t;

using PFNWP = MRESULT (*)(HWND, ULONG, MPARAM, MPARAM);

constexpr MPARAM MPVOID = 0;

constexpr MPARAM MPFROMSHORT(SHORT s) { return static_cast<MPARAM>(static_cast<USHORT>(s)); }
constexpr MPARAM MPFROM2SHORT(SHORT low, SHORT high)
{
    return static_cast<MPARAM>(static_cast<ULONG>(static_cast<USHORT>(low)) |
                               (static_cast<ULONG>(static_cast<USHORT>(high)) << 16));
}
constexpr MPARAM MPFROMLONG(LONG l) { return static_cast<MPARAM>(static_cast<ULONG>(l)); }
constexpr MPARAM MPFROMHWND(HWND h) { return static_cast<MPARAM>(h); }
inline MPARAM MPFROMP(const void* p) { return reinterpret_cast<MPARAM>(p); }

constexpr SHORT SHORT1FROMMP(MPARAM mp) { return static_cast<SHORT>(static_cast<USHORT>(mp & 0xFFFF)); }
constexpr SHORT SHORT2FROMMP(MPARAM mp) { return static_cast<SHORT>(static_cast<USHORT>((mp >> 16) & 0xFFFF)); }
constexpr USHORT USHORT1FROMMP(MPARAM mp) { return static_cast<USHORT>(mp & 0xFFFF); }
constexpr USHORT USHORT2FROMMP(MPARAM mp) { return static_cast<USHORT>((mp >> 16) & 0xFFFF); }
constexpr LONG LONGFROMMP(MPARAM mp) { return static_cast<LONG>(static_cast<ULONG>(mp)); }
constexpr HWND HWNDFROMMP(MPARAM mp) { return static_cast<HWND>(mp); }
inline void* PVOIDFROMMP(MPARAM mp) { return reinterpret_cast<void*>(mp); }

constexpr MRESULT MRFROMSHORT(SHORT s) { return static_cast<MRESULT>(s); }
constexpr MRESULT MRFROMLONG(LONG l) { return static_cast<MRESULT>(l); }
constexpr SHORT SHORT1FROMMR(MRESULT mr) { return static_cast<SHORT>(static_cast<USHORT>(mr & 0xFFFF)); }
constexpr LONG LONGFROMMR(MRESULT mr) { return static_cast<LONG>(mr); }

struct POINTL {
    LONG x = 0;
    LONG y = 0;
};

// Rectangles use the bottom-left origin with y growing upwards.
struct RECTL {
    LONG xLeft = 0;
    LONG yBottom = 0;
    LONG xRight = 0;
    LONG yTop = 0;
};

struct SWP {
    ULONG fl = 0;
    LONG cy = 0;
    LONG cx = 0;
    LONG y = 0;
    LONG x = 0;
    HWND hwndInsertBehind = NULLHANDLE;
    HWND hwnd = NULLHANDLE;
};

struct QMSG {
    HWND hwnd = NULLHANDLE;
    ULONG msg = 0;
    MPARAM mp1 = 0;
    MPARAM mp2 = 0;
    ULONG time = 0;
    POINTL ptl;
};
