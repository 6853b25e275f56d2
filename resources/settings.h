// Ids of the Properties dialog (dialog 500).
#pragma once

#include "platform/pm_types.h"

// Control ids need to be unique within their dialog, because controls are looked up by id; a new
// one must avoid 501 to 509.
inline constexpr ULONG DLG_PROPERTIES = 500;
inline constexpr USHORT DID_LARGE_ICONS = 501;
inline constexpr USHORT DID_CONFIRM_QUIT = 502;
inline constexpr USHORT DID_CONFIRM_SAVE = 503;
inline constexpr USHORT DID_CREATE_BACKUP = 504;
inline constexpr USHORT DID_FLYOVER_HELP = 505;
inline constexpr USHORT DID_CONFIRM_DELETE = 506;
inline constexpr USHORT DID_CONFIRM_DISCARD = 507;
inline constexpr USHORT DID_DELAY_HELP = 508;
inline constexpr USHORT DID_EDIT_POPUP = 509;
