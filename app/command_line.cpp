#include "app/command_line.h"

#include <string_view>

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && (argument == "-h" || argument == "--help")) {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (!optionsEnded && argument == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            line.action = CommandLine::Action::UsageError;
            line.error = "unknown option '" + std::string(argument) + "'";
            return line;
        }
        if (!line.file.empty()) {
            line.action = CommandLine::Action::UsageError;
            line.error = "only one file can be edited at a time";
            return line;
        }
        if (argument.empty()) {
            line.action = CommandLine::Action::UsageError;
            line.error = "the file name is empty";
            return line;
        }
        line.file = argument;
    }
    return line;
}
