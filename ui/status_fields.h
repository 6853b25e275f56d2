// The status line: the tag counter, and the message line whose own text
// (the file caption, or the mark of a file that no longer holds the tags
// shown) takes turns with the hints.
#pragma once

#include <string>

#include "platform/pm_types.h"

// The text buffer of the tag counter, room for any two 16-bit numbers.
inline char TagCounterText[24];

// Counts the 10-second ticks between two hints.
inline USHORT HintCountdown = 0;

inline constexpr const char* kRightButtonHint = "Hint: Press RightMouseButton inside Tag-Windows.";
inline constexpr const char* kDragHint = "Hint: Move Tags by keeping LeftMouseButton pressed.";

// Shows "Tag %i/%i" with index + 1 and count.
void SetTagCounter(HWND field, SHORT index, SHORT count);
// The counter field shows the store's current tag and count.
void ShowTagCounter();
// Shows them again when the store set either since they were last shown.
void RefreshTagCounter();

// The message line's own text, to which it comes back after any other: the
// file caption; while the file on the disk no longer holds the tags shown,
// a mark that says so and names the file.
std::string NormalMessageText();
// The message line shows its own text.
void ShowNormalMessage();

// On the 10-second tick: the message line shows a hint from time to time and
// its own text otherwise; nothing changes while an entry field is edited
// (editing).
void RotateHints(bool editing);

// Shows a change state's text in the change state field.
void ShowChangeStateInField(USHORT state);
