// What the command line asks the program to do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

using Action = CommandLine::Action;

// One row of the table. The file is compared for neither Help nor UsageError, so a row such as
// {"file.ini", "--help"} leaves it empty without claiming that the parser does.
struct Case {
    std::vector<const char*> arguments;  // without the program name
    Action action;
    std::string file;  // for Run
};

// Hands the parser a count and an array as main would get them, with the program's name as entry
// 0, so {"--list", "a.ini"} gives a count of 3. The array has no null pointer at its end, so the
// count alone bounds it. It is gone on return; the strings it points to are literals and live on.
CommandLine Parse(const std::vector<const char*>& arguments)
{
    std::vector<const char*> argv{"tivora"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The command line as a shell would show it, for the trace of a case.
std::string Shown(const std::vector<const char*>& arguments)
{
    // The quotes keep an empty argument visible: {""} is shown as tivora '' and {} as plain
    // tivora, two rows with different results.
    std::string shown = "tivora";
    for (const char* argument : arguments)
        shown += std::string(" '") + argument + "'";
    return shown;
}

// Neighbouring rows differ in one point to pin down a rule. "-" is a file but "-x" an error; after
// "--" even "-x" and "--help" are files, and a second "--" is one too. Two actions are an error,
// even the same one twice, but Help wins over a file or another action beside it.
TEST(CommandLineTest, TellsWhatToDo)
{
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"lists/explore.ini"}, Action::Run, "lists/explore.ini"},
        {{"-"}, Action::Run, "-"},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"file.ini", "--help"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"-x"}, Action::UsageError, ""},
        {{"--verbose"}, Action::UsageError, ""},
        {{"a.ini", "b.ini"}, Action::UsageError, ""},
        {{""}, Action::UsageError, ""},
        {{"--", "-x"}, Action::Run, "-x"},
        {{"--", "--help"}, Action::Run, "--help"},
        {{"--", "--"}, Action::Run, "--"},
        {{"a.ini", "--", "b.ini"}, Action::UsageError, ""},
        {{"--list"}, Action::List, ""},
        {{"--list", "a.ini"}, Action::List, "a.ini"},
        {{"a.ini", "--list"}, Action::List, "a.ini"},
        {{"--list=x"}, Action::UsageError, ""},
        {{"--sort=ascending", "a.ini"}, Action::Sort, "a.ini"},
        {{"--sort=descending"}, Action::Sort, ""},
        {{"--sort"}, Action::UsageError, ""},
        {{"--sort=up"}, Action::UsageError, ""},
        {{"--list", "--sort=ascending"}, Action::UsageError, ""},
        {{"--list", "--list"}, Action::UsageError, ""},
        {{"--list", "--help"}, Action::Help, ""},
        {{"--export-html", "out.html", "a.ini"}, Action::ExportHtml, "a.ini"},
        {{"--export-html=out.html"}, Action::ExportHtml, ""},
        {{"--export-html"}, Action::UsageError, ""},
        {{"--export-html="}, Action::UsageError, ""},
        {{"--import-html", "in.html"}, Action::ImportHtml, ""},
        {{"--import-html", "in.html", "--list"}, Action::UsageError, ""},
        {{"--check-links"}, Action::CheckLinks, ""},
        {{"--check-links", "a.ini"}, Action::CheckLinks, "a.ini"},
        {{"--check-links=a.ini"}, Action::UsageError, ""},
        {{"--check-links", "--sort=ascending"}, Action::UsageError, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.arguments));
        const CommandLine line = Parse(c.arguments);
        EXPECT_EQ(line.action, c.action);
        // For Help and UsageError the file is left open, so the parser may or may not fill it.
        if (c.action != Action::UsageError && c.action != Action::Help) {
            EXPECT_EQ(line.file, c.file);
        }
        // Holds in both directions: a usage error must bring a text, and any other action must
        // leave the text empty.
        EXPECT_EQ(line.error.empty(), c.action != Action::UsageError);
    }
}

// The option's value: the order of a sort, the other file of an export or
// an import, which may also look like an option.
TEST(CommandLineTest, KeepsTheOptionsValues)
{
    EXPECT_TRUE(Parse({"--sort=descending"}).descending);
    EXPECT_FALSE(Parse({"--sort=ascending"}).descending);
    EXPECT_EQ(Parse({"--export-html", "out.html"}).other, "out.html");
    // Only the first "=" parts the option from its value, so the value here keeps its own "=".
    EXPECT_EQ(Parse({"--export-html=a=b.html"}).other, "a=b.html");
    // The word after the option is taken as its value unread. So "--list" is a file name here and
    // the action stays ImportHtml, while "--import-html in.html --list" in the table above is an
    // error, as there "--list" is a second action.
    EXPECT_EQ(Parse({"--import-html", "--list"}).other, "--list");
    EXPECT_EQ(Parse({"--import-html", "--list"}).action, Action::ImportHtml);
    for (const auto action : {Action::List, Action::Sort, Action::ExportHtml, Action::ImportHtml})
        EXPECT_TRUE(RunsWithoutWindow(action));
    for (const auto action : {Action::Run, Action::Help, Action::Version, Action::UsageError})
        EXPECT_FALSE(RunsWithoutWindow(action));
}

// Qt's own options go to Qt, each with its value, whatever comes around
// them; the program's own arguments are read as ever. After "--" nothing
// is Qt's.
TEST(CommandLineTest, HandsQtItsOwnOptions)
{
    // The platform is the value of the -platform option once more by itself; it stays in qtOptions
    // as well, and is empty when the option is not given.
    struct QtCase {
        std::vector<const char*> arguments;
        Action action;
        std::string file;
        std::vector<std::string> qtOptions;
        std::string platform;
    };
    // Both spellings end up in one form: "--style=Fusion" is handed on as the two entries "-style"
    // and "Fusion". A value may start with a dash, as "-x.qss" does. Names must match whole, so
    // "-styles" is an error, and so are "-style" without its value and "-reverse" with one.
    const QtCase cases[] = {
        {{"-style", "Fusion", "a.ini"}, Action::Run, "a.ini", {"-style", "Fusion"}, ""},
        {{"a.ini", "-reverse"}, Action::Run, "a.ini", {"-reverse"}, ""},
        {{"-platform", "offscreen", "--list"}, Action::List, "", {"-platform", "offscreen"}, "offscreen"},
        {{"--style=Fusion", "--platform=wayland-egl"},
         Action::Run,
         "",
         {"-style", "Fusion", "-platform", "wayland-egl"},
         "wayland-egl"},
        {{"-qwindowgeometry", "400x300+10+10", "-stylesheet", "-x.qss"},
         Action::Run,
         "",
         {"-qwindowgeometry", "400x300+10+10", "-stylesheet", "-x.qss"},
         ""},
        {{"--", "-reverse"}, Action::Run, "-reverse", {}, ""},
        {{"-style"}, Action::UsageError, "", {}, ""},
        {{"-reverse=1"}, Action::UsageError, "", {}, ""},
        {{"-styles", "Fusion"}, Action::UsageError, "", {}, ""},
    };
    for (const QtCase& c : cases) {
        SCOPED_TRACE(Shown(c.arguments));
        const CommandLine line = Parse(c.arguments);
        EXPECT_EQ(line.action, c.action);
        // After a usage error only the action counts; the other members are not compared.
        if (c.action == Action::UsageError)
            continue;
        EXPECT_EQ(line.file, c.file);
        // Compares the order too, so each value must directly follow its option.
        EXPECT_EQ(line.qtOptions, c.qtOptions);
        EXPECT_EQ(line.qtPlatform, c.platform);
    }
}

}  // namespace
