// The entry point: reads the command line, makes sure there is a display,
// brings up Qt and runs the program.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/scripted_commands.h"
#include "app/startup.h"

namespace {

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Whether Qt can show a window here: an X or Wayland display, or a platform
// that needs none. A platform named on the command line goes before the
// environment's.
bool DisplayAvailable(const std::string& platformOption)
{
    const char* platform = platformOption.empty() ? std::getenv("QT_QPA_PLATFORM") : platformOption.c_str();
    if (platform != nullptr && *platform != '\0') {
        if (std::strncmp(platform, "xcb", 3) == 0)
            return Set("DISPLAY");
        if (std::strncmp(platform, "wayland", 7) == 0)
            return Set("WAYLAND_DISPLAY");
        return true;
    }
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

// While Qt starts, its own complaints about the display give way to one
// line of ours; a display that cannot be opened ends the program at once.
void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "tivora: cannot open the display (%s)\n",
                 std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "none");
    std::fflush(stderr);
    (void)message;
    std::_Exit(1);
}

// The commands without a window say what went wrong themselves; Qt's notes
// about its own platform are no business of a script's.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "tivora: %s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
}

// Runs a command on the file with Qt on a platform that needs no display,
// so that it works over ssh or in a cron job. Qt's own options are about
// windows, and these commands show none: they are left unused.
int RunScripted(const CommandLine& line, char* program)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char* qtArgv[] = {program, nullptr};
    qInstallMessageHandler(QuietMessages);
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("Tivora"));
    return RunWithoutWindow(line);
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(kUsage, stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(kVersion, stdout);
        return 0;
    case CommandLine::Action::UsageError:
        std::fprintf(stderr, "tivora: %s\n%s", line.error.c_str(), kUsage);
        return 2;
    case CommandLine::Action::Run:
        break;
    default:
        return RunScripted(line, argv[0]);
    }
    if (!DisplayAvailable(line.qtPlatform)) {
        std::fputs("tivora: no display to show the window on (DISPLAY is not set)\n", stderr);
        return 1;
    }

    // Qt gets its own options and nothing else of the user's: a file name is
    // never an option.
    std::vector<std::string> qtArguments = line.qtOptions;
    std::vector<char*> qtArgv = {argv[0]};
    for (std::string& argument : qtArguments)
        qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArgv.size()) - 1;
    qInstallMessageHandler(StartupMessages);
    QApplication application(qtArgc, qtArgv.data());
    qInstallMessageHandler(nullptr);
    QApplication::setApplicationName(QStringLiteral("Tivora"));
    QApplication::setApplicationVersion(QStringLiteral("1.3"));
    QApplication::setDesktopFileName(QStringLiteral("tivora"));
    return RunTivora(line.file);
}
