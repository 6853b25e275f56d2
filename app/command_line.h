// What the command line asks for: start the editor (with a file or
// without), help, version, one of the scripted commands that run without a
// window, or a usage error.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Run, Help, Version, List, Sort, ExportHtml, ImportHtml, CheckLinks, UsageError };
    Action action = Action::Run;
    std::string file;   // the file to edit instead of the default search
    bool descending = false;  // Sort: the order
    std::string other;  // ExportHtml: the file written; ImportHtml: the file read
    std::string error;  // what was wrong, for UsageError
    // Qt's own options (-style Fusion, -platform offscreen, -reverse ...),
    // each with its value, for the toolkit to take; and the platform one of
    // them names, if any.
    std::vector<std::string> qtOptions;
    std::string qtPlatform;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// Whether the action works on the file without showing a window.
bool RunsWithoutWindow(CommandLine::Action action);

inline constexpr const char* kUsage =
    "Usage: tivora [FILE]\n"
    "       tivora --list [FILE]\n"
    "       tivora --sort=ascending|descending [FILE]\n"
    "       tivora --export-html OUT [FILE]\n"
    "       tivora --import-html IN [FILE]\n"
    "       tivora --check-links [FILE]\n"
    "Edit the quick list of a browser's explore.ini.\n"
    "\n"
    "Without FILE, explore.ini is searched in the current directory and then\n"
    "in the directories of the environment variable ETC.\n"
    "\n"
    "  --list              print the tags, one a line: the title, a tab and\n"
    "                      the URL, as the file holds them\n"
    "  --sort=ORDER        sort the tags by title (ascending or descending) as\n"
    "                      the window does, and save the file as Save does\n"
    "                      (with a backup when the preferences ask for one)\n"
    "  --export-html OUT   write the tags to OUT as a bookmark file (HTML);\n"
    "                      never over FILE or its backup\n"
    "  --import-html IN    add the links of the bookmark file IN after the\n"
    "                      last tag, all or none, and save the file as Save\n"
    "                      does; a FILE that does not exist is created.\n"
    "                      Browser-internal links (place:) are left out\n"
    "  --check-links       check every http, https and file: link and print\n"
    "                      one line a tag: the state (OK, Moved, Dead,\n"
    "                      Failing or Skipped), the HTTP code (0 when none),\n"
    "                      the URL, the URL it has moved to or ended at\n"
    "                      (empty when none) and the title, separated by\n"
    "                      tabs; exit status 0 whatever the links' states\n"
    "  -h, --help          show this help and exit\n"
    "      --version       show the version and exit\n"
    "\n"
    "These options need no display. A FILE without a [quicklist] section is\n"
    "refused. Exit status: 0 done, 1 the command failed, 2 the command line\n"
    "was wrong.\n"
    "\n"
    "Qt's own options are taken as every Qt program takes them: -style NAME,\n"
    "-stylesheet FILE, -platform NAME, -platformtheme NAME, -reverse,\n"
    "-qwindowgeometry GEOMETRY, -qwindowtitle TITLE, -display DISPLAY and others\n"
    "(see tivora(1)).\n";

inline constexpr const char* kVersion = "Tivora 1.3\n";
