// Start-up, the message loop and shutdown.
#pragma once

#include <string>

// A file named on the command line, loaded in place of the default search.
inline std::string CommandLineFile;

// Starts the program, runs its message loop and shuts it down; returns the
// process's exit code.
int RunTivora(const std::string& file);

// The start-up before the loop, and the shutdown after it (tests run them
// without the loop).
void StartProgram();
void ShutDownProgram();

// The platform's anchor block and message queue, and the profile: the first
// step of the start-up and the last of the shutdown, also for the commands
// that run without a window.
void OpenPlatformAndProfile();
void ClosePlatformAndProfile();

// Releases the document's memory blocks, each at most once in the process.
void ReleaseDocumentBuffers();
