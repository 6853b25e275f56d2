// Adding an empty tag in front of the selected one, and deleting the
// selected tag.
#pragma once

// False when the store holds the most tags it can.
bool StoreHasRoom();
void AddTagCommand();
void DeleteTagCommand();
