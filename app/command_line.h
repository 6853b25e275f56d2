// What the command line asks for: start (with a file or without), help,
// version, or a usage error.
#pragma once

#include <string>

struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    std::string file;   // the file to load instead of the default search
    std::string error;  // what was wrong, for UsageError
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

inline constexpr const char* kUsage =
    "Usage: tivora [FILE]\n"
    "Edit the quick list of a browser's explore.ini.\n"
    "\n"
    "Without FILE, explore.ini is searched in the current directory and then\n"
    "in the directories of the environment variable ETC.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";

inline constexpr const char* kVersion = "Tivora 1.3\n";
