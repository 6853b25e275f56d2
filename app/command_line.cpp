/*
 * Turns the program's arguments into one CommandLine value and leaves printing and exiting to the
 * caller. ParseCommandLine goes through them once from left to right: its own options are matched
 * first, other options go to TakeQtOption, and what remains is the file to edit. An option that
 * takes the following argument moves the shared index past it. The first error ends the parse and
 * comes back as an action with its text.
 */
#include "app/command_line.h"

#include <string_view>

namespace {

CommandLine UsageError(std::string error)
{
    // A fresh value is used, so nothing parsed before the error reaches the caller.
    CommandLine line;
    line.action = CommandLine::Action::UsageError;
    line.error = std::move(error);
    return line;
}

// Sets the command an option names; a second command is a usage error.
bool TakeAction(CommandLine& line, CommandLine::Action action)
{
    // Run doubles as "no command yet", so a new CommandLine has to start with it. Repeating the
    // same command, as in "--list --list", is refused too.
    if (line.action != CommandLine::Action::Run)
        return false;
    line.action = action;
    return true;
}

// Qt's own options: those that take the next argument (or a value after
// "="), and those that take none. Qt takes them with one dash or two.
constexpr std::string_view kQtOptionsWithValue[] = {
    "style",       "stylesheet",   "platform", "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display", "geometry",
};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount"};

// None and MissingValue leave both the line and the index as they were.
enum class QtOption { None, Taken, MissingValue };

// Takes Qt's option at argv[i] (and its value) into line; i moves past what
// was taken.
QtOption TakeQtOption(CommandLine& line, int argc, const char* const* argv, int& i)
{
    std::string_view argument = argv[i];
    // The caller passes only arguments of at least two characters that begin with a dash, so
    // cutting one or two off stays within the text.
    std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
    // The split is at the first "=", so "-stylesheet=a=b" has the value "a=b". The value must be
    // taken before name is shortened below.
    const std::size_t equals = name.find('=');
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view value = hasValue ? name.substr(equals + 1) : std::string_view{};
    name = name.substr(0, equals);
    for (const std::string_view flag : kQtFlags) {
        // A flag with a value, such as "--reverse=1", matches neither table and ends up as an
        // unknown option.
        if (name == flag && !hasValue) {
            line.qtOptions.emplace_back(argument);
            return QtOption::Taken;
        }
    }
    for (const std::string_view option : kQtOptionsWithValue) {
        if (name != option)
            continue;
        if (hasValue) {
            // The joined form is passed on as two arguments: "--platform=offscreen" becomes
            // "-platform" and "offscreen".
            line.qtOptions.emplace_back("-" + std::string(name));
            line.qtOptions.emplace_back(value);
        } else {
            // The next argument is taken as the value whatever it looks like, even when it begins
            // with a dash.
            if (i + 1 >= argc)
                return QtOption::MissingValue;
            line.qtOptions.emplace_back(argument);
            line.qtOptions.emplace_back(argv[++i]);
        }
        // In both forms the value was appended last, so back() is the platform's name. A later
        // platform option replaces an earlier one.
        if (name == "platform")
            line.qtPlatform = line.qtOptions.back();
        return QtOption::Taken;
    }
    return QtOption::None;
}

}  // namespace

bool RunsWithoutWindow(CommandLine::Action action)
{
    switch (action) {
    case CommandLine::Action::List:
    case CommandLine::Action::Sort:
    case CommandLine::Action::ExportHtml:
    case CommandLine::Action::ImportHtml:
    case CommandLine::Action::CheckLinks:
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
        // Only the first "--" ends the options; a second one is taken as a file name.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && (argument == "-h" || argument == "--help")) {
            // Help drops what was parsed before it and ignores what follows, but an error further
            // left has already returned.
            line = CommandLine{};
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (!optionsEnded && argument == "--version") {
            line = CommandLine{};
            line.action = CommandLine::Action::Version;
            return line;
        }
        // A lone "-" is too short to be an option and counts as a file name.
        if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            const std::string_view name = argument.substr(0, argument.find('='));
            const bool hasValue = name.size() < argument.size();
            const std::string_view value = hasValue ? argument.substr(name.size() + 1) : std::string_view{};
            CommandLine::Action action = CommandLine::Action::UsageError;
            if (name == "--list" && !hasValue) {
                action = CommandLine::Action::List;
            } else if (name == "--check-links" && !hasValue) {
                action = CommandLine::Action::CheckLinks;
            } else if (name == "--sort") {
                // A bare "--sort" has an empty value and fails here as well; the order can not be
                // given as a separate argument.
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
                // Catches "--export-html=" as well as an empty argument after the option.
                if (path.empty())
                    return UsageError(std::string(name) + " needs a file");
                line.other = path;
            } else {
                switch (TakeQtOption(line, argc, argv, i)) {
                // This continues the argument loop and passes by TakeAction, so Qt's options can
                // accompany any one command.
                case QtOption::Taken: continue;
                case QtOption::MissingValue: return UsageError(std::string(name) + " needs a value");
                case QtOption::None: break;
                }
                return UsageError("unknown option '" + std::string(argument) + "'");
            }
            if (!TakeAction(line, action))
                return UsageError(
                    "only one of --list, --sort, --export-html, --import-html and --check-links at a time");
            continue;
        }
        // The flag records that a name was seen, so a second one is refused wherever it stands,
        // also behind "--".
        if (fileGiven)
            return UsageError("only one file can be edited at a time");
        if (argument.empty())
            return UsageError("the file name is empty");
        line.file = argument;
        fileGiven = true;
    }
    return line;
}
