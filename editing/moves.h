// Moving the selected tag: one place up or down, to the top or the bottom.
#pragma once

#include "platform/pm_types.h"

// Moves the selected tag to target (0 first, LIT_END last) in both lists and
// selects the tag that stands at its old place afterwards.
void MoveSelectedTag(HWND titleList, HWND urlList, SHORT target);

void PromoteCommand();
void DemoteCommand();
void MoveToTopCommand();
void MoveToBottomCommand();
