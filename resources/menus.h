// The program's menu templates.
#pragma once

void RegisterMenus();

// The Undo and Redo items: the verb, what they would undo or redo after it,
// and their keys.
inline constexpr const char* kUndoVerb = "Und~o";
inline constexpr const char* kRedoVerb = "~Redo";
inline constexpr const char* kUndoKeys = "Ctrl+Z";
inline constexpr const char* kRedoKeys = "Ctrl+Y";
// What they undo or redo while an entry field has the focus.
inline constexpr const char* kTypingName = "Typing";
