// Adding an empty tag in front of the selected one, and deleting the
// selected tag.
#pragma once

void AddTagCommand();
void DeleteTagCommand();
