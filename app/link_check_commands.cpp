#include "app/link_check_commands.h"

void CheckLinksCommand() {}
void NextProblemLinkCommand() {}
void UpdateMovedLinksCommand() {}
void DeleteDeadLinksCommand() {}
