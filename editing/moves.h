// Moving the selected tag: one place up or down, to the top or the bottom.
#pragma once

void PromoteCommand();
void DemoteCommand();
void MoveToTopCommand();
void MoveToBottomCommand();
