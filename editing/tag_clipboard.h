// Cut, Copy and Paste in a list: the selected tag goes to the clipboard as
// a link the way browsers offer one, and the links of the clipboard come in
// as a drop does.
#pragma once

#include "platform/pm.h"

// EM_COPY: the selected tag to the clipboard. EM_CUT: the same, then the
// tag goes, one step for Undo. EM_PASTE: the clipboard's links in front of
// the selected tag (at the end when none is selected), one step for Undo.
void TagClipboardCommand(ULONG message);
