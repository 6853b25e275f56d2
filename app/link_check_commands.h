// Link health: Check Links and what follows from its answers.
#pragma once

void CheckLinksCommand();
void NextProblemLinkCommand();
void UpdateMovedLinksCommand();
void DeleteDeadLinksCommand();
