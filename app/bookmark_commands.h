// Import and Export: the tags from and to the bookmark file of a browser,
// chosen in the file dialog that Open and Save as use.
#pragma once

// Appends the links of a bookmark file after the last tag and selects the
// first of them; the dispatch makes it one step for Undo.
void ImportCommand();
// Writes the tags to a bookmark file. The document and its change state
// stay as they are.
void ExportCommand();
