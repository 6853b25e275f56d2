// Find Duplicates and Delete Duplicates.
#pragma once

void FindDuplicatesCommand();
void DeleteDuplicatesCommand();
