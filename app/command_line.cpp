#include "app/command_line.h"

#include <string_view>

namespace {

CommandLine UsageError(std::string error)
{
    CommandLine line;
    line.action = CommandLine::Action::UsageError;
    line.error = std::move(error);
    return line;
}

// Sets the command an option names; a second command is a usage error.
bool TakeAction(CommandLine& line, CommandLine::Action action)
{
    if (line.action != CommandLine::Action::Run)
        return false;
    line.action = action;
    return true;
}

}  // namespace

bool RunsWithoutWindow(CommandLine::Action action)
{
    switch (action) {
    case CommandLine::Action::List:
    case CommandLine::Action::Sort:
    case CommandLine::Action::ExportHtml:
    case CommandLine::Action::ImportHtml:
        return true;
    default:
        return false;
    }
}

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    bool optionsEnded = false;
    bool fileGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && (argument == "-h" || argument == "--help")) {
            line = CommandLine{};
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (!optionsEnded && argument == "--version") {
            line = CommandLine{};
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            const std::string_view name = argument.substr(0, argument.find('='));
            const bool hasValue = name.size() < argument.size();
            const std::string_view value = hasValue ? argument.substr(name.size() + 1) : std::string_view{};
            CommandLine::Action action = CommandLine::Action::UsageError;
            if (name == "--list" && !hasValue) {
                action = CommandLine::Action::List;
            } else if (name == "--sort") {
                if (value != "ascending" && value != "descending")
                    return UsageError("--sort needs =ascending or =descending");
                action = CommandLine::Action::Sort;
                line.descending = value == "descending";
            } else if (name == "--export-html" || name == "--import-html") {
                action = name == "--export-html" ? CommandLine::Action::ExportHtml : CommandLine::Action::ImportHtml;
                std::string_view path = value;
                if (!hasValue) {
                    if (i + 1 >= argc)
                        return UsageError(std::string(name) + " needs a file");
                    path = argv[++i];
                }
                if (path.empty())
                    return UsageError(std::string(name) + " needs a file");
                line.other = path;
            } else {
                return UsageError("unknown option '" + std::string(argument) + "'");
            }
            if (!TakeAction(line, action))
                return UsageError("only one of --list, --sort, --export-html and --import-html at a time");
            continue;
        }
        if (fileGiven)
            return UsageError("only one file can be edited at a time");
        if (argument.empty())
            return UsageError("the file name is empty");
        line.file = argument;
        fileGiven = true;
    }
    return line;
}
