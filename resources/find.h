// Ids of the Find dialog (dialog 200).
#pragma once

#include "platform/pm_types.h"

// Numbers the dialog and the five controls that FindDialog gives an id; its labels use kNoId.
inline constexpr ULONG DLG_FIND = 200;
inline constexpr USHORT DID_FIND_TEXT = 201;
inline constexpr USHORT DID_FIND_BUTTON = 202;
inline constexpr USHORT DID_FIND_CANCEL = 203;
inline constexpr USHORT DID_FIND_IN_TITLE = 204;
inline constexpr USHORT DID_FIND_IN_URL = 205;
