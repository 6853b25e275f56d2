#include "app/duplicate_commands.h"

void FindDuplicatesCommand() {}
void DeleteDuplicatesCommand() {}
