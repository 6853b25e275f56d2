// Adding an empty tag in front of the selected one, and deleting the
// selected tag.
#pragma once

// False when the store holds the most tags it can.
bool StoreHasRoom();
void AddTagCommand();
void DeleteTagCommand();
// Deletes the selected tag without asking; the fields show the tag that
// takes its place. Nothing when no tag is selected.
void DeleteSelectedTag();
