// Save, with its question, the check for a change made outside and the
// backup copy, and Save as.
#pragma once

void SaveCommand();
void SaveAsCommand();
