// The commands that work on the file without a window, from the command
// line: the tags listed, sorted and saved, exported to a bookmark file, or
// imported from one and saved. They load, sort and save with
// the same code as the window, in lists that are never shown, and tell what
// went wrong on standard error.
#pragma once

#include "app/command_line.h"

// Runs the command of the line (one that RunsWithoutWindow); returns the
// exit status: 0 done, 1 failed.
int RunWithoutWindow(const CommandLine& line);
