// Find Duplicates and Delete Duplicates: tags whose URLs name the same
// address as a tag above them (editing/duplicates.h).
#pragma once

// Marks the later duplicates in the lists, from now until a file is loaded,
// and says on the message line how many there are.
void FindDuplicatesCommand();
// Asks, with their number, and deletes every later duplicate: the first tag
// of each address stays. The dispatch makes it one step for Undo.
void DeleteDuplicatesCommand();
