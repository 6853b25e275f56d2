// Import and Export: the tags from and to the bookmark file of a browser,
// chosen in the file dialog that Open and Save as use.
#pragma once

#include <cstddef>
#include <string>

#include "document/bookmark_files.h"

// Appends the links of a bookmark file after the last tag and selects the
// first of them; the dispatch makes it one step for Undo. The message line
// says how many came, and how many of them the list already held.
void ImportCommand();
// Writes the tags to a bookmark file. The document and its change state
// stay as they are.
void ExportCommand();

// "1 Tag", "12 Tags": a count and its noun, plural when it is not 1.
std::string CountOf(std::size_t count, const char* noun);

// The links an import left out, "1 Link too long to edit and 3
// browser-internal Links (place:)" (with capitals for the window, without
// for the command line); empty when it left out none.
enum class Capitals { Window, CommandLine };
std::string LinksLeftOut(const ImportReport& report, Capitals capitals);
