/*
 * Turns the outcome of a load into words, as message boxes for the window and as one line of text
 * for a caller that shows no box. Both forms draw on the same texts: a stray line is handled
 * first, then the refusals that name the file, then those about its content. LoadQuicklistAndTell
 * runs the whole sequence, in which the offer of a previous version precedes the load and a
 * missing file is taken over last.
 */
#include "app/load_messages.h"

#include <string>

#include "app/previous_version.h"
#include "platform/pm.h"
#include "ui/shell_state.h"

namespace {

const char* const kErrorCaption = "An Error occured:";

const char* const kFileNotFound = "   File not found !";
const char* const kNoMemory = "Could not allocate enough Memory !\n Program will terminate.";
const char* const kNoSection = "  No QuickList-Tags or\n  no [quicklist] Section\n  found in INI-File !";
const char* const kHasNulBytes = "   The File contains NUL-Bytes !\n   Tivora can not edit it without damage.";
const char* const kTooManyTags = "   The File holds more than 32767 Tags !\n   Tivora can not edit it without losing Tags.";
const char* const kTextTooLong =
    "   The File holds a Text longer than 32767 Characters !\n   Tivora can not edit it without cutting it.";

constexpr ULONG kErrorStyle = MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE;
constexpr ULONG kNoticeStyle = MB_OK | MB_ICONQUESTION | MB_MOVEABLE;

void Tell(HWND owner, const char* text, const char* caption, ULONG style)
{
    WinMessageBox(HWND_DESKTOP, owner, text, caption, 0, style);
}

// Why the file named path was not loaded, in a message naming it.
void Refuse(HWND owner, const std::string& path, const char* what)
{
    // The three blanks indent each line of the box, so a text in what that runs over several lines
    // brings its own "\n   " for the later ones.
    const std::string text = "   " + path + "\n   " + what;
    Tell(owner, text.c_str(), kErrorCaption, kErrorStyle);
}

// What a refusal that names the file says about it; null for the others.
const char* RefusalOfFile(LoadMessage message)
{
    switch (message) {
    case LoadMessage::IsFolder: return "is a Folder, not a File !";
    case LoadMessage::NotAFile: return "is not a File but a Pipe, a Device or a Socket !\n   Tivora only edits Files.";
    case LoadMessage::ReadDenied: return "may not be read: Permission denied !";
    case LoadMessage::TooLarge: return "is larger than 256 MB !\n   Tivora can not load a File of this size.";
    case LoadMessage::CannotOpen: return "can not be opened !";
    case LoadMessage::ReadIncomplete:
        return "could not be read to its end !\n   Tivora did not load it, so no Tag is lost.";
    // Null sends both callers on to RefusalOfContent. A new LoadMessage needs an entry in one of
    // the two lookups, or TellLoadReport shows no box for it.
    default: return nullptr;
    }
}

// The lines of the refusal of a line that is part of no tag.
std::string StrayLineText(const LoadReport& report, const char* separator)
{
    // A line of blanks would show as nothing.
    const bool blank = report.lineStart.find_first_not_of(' ') == std::string::npos;
    return "Line " + std::to_string(report.line) + " of the File is not part of a Tag:" + separator +
           (blank ? std::string("(a blank Line)") : report.lineStart) + separator + "Tivora can not edit the File" +
           separator + "without shifting its Tags.";
}

// What a refusal for the file's content says.
const char* RefusalOfContent(LoadMessage message)
{
    switch (message) {
    case LoadMessage::HasNulBytes: return kHasNulBytes;
    case LoadMessage::TooManyTags: return kTooManyTags;
    case LoadMessage::TextTooLong: return kTextTooLong;
    default: return nullptr;
    }
}

}  // namespace

std::string LoadReportText(const LoadReport& report)
{
    // This text is built from the report and is already on one line with its path, so it skips the
    // folding below, which would also strip leading blanks.
    if (report.outcome == LoadOutcome::Refused && report.message == LoadMessage::StrayLine)
        return report.path + ": " + StrayLineText(report, " ");
    const char* text = nullptr;
    // Declared outside the switch because text may point into it until the loop below has
    // finished.
    std::string named;
    switch (report.outcome) {
    case LoadOutcome::NotFound: text = kFileNotFound; break;
    case LoadOutcome::OutOfMemory: text = kNoMemory; break;
    case LoadOutcome::NoSection: text = kNoSection; break;
    case LoadOutcome::Refused:
        if (const char* what = RefusalOfFile(report.message)) {
            named = report.path + " " + what;
            text = named.c_str();
        } else {
            text = RefusalOfContent(report.message);
        }
        break;
    case LoadOutcome::Loaded: break;
    }
    // One line: each line of the box's text without its leading blanks.
    std::string line;
    bool lineStart = true;
    // A null text is read as an empty one, which is how a loaded file comes to give an empty
    // result.
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
        if (*c == '\n') {
            lineStart = true;
            continue;
        }
        if (lineStart && *c == ' ')
            continue;
        // The joining blank waits for the first visible character of the next line, so empty lines
        // add nothing. "   The File contains NUL-Bytes !\n   Tivora can not ..." becomes "The File
        // contains NUL-Bytes ! Tivora can not ...".
        if (lineStart && !line.empty())
            line += ' ';
        lineStart = false;
        line += *c;
    }
    // A text about what the file holds names the file in front of it.
    const bool aboutContent = report.outcome == LoadOutcome::NoSection ||
                              (report.outcome == LoadOutcome::Refused && named.empty());
    // Refusals built in named already hold the path, and a second one would repeat it.
    if (aboutContent && !report.path.empty())
        return report.path + ": " + line;
    return line;
}

void TellLoadReport(HWND owner, const LoadReport& report, HWND messageLine)
{
    switch (report.outcome) {
    case LoadOutcome::NotFound:
        Tell(owner, kFileNotFound, kErrorCaption, kErrorStyle);
        break;
    case LoadOutcome::Refused:
        if (report.message == LoadMessage::StrayLine)
            Tell(owner, ("   " + report.path + "\n   " + StrayLineText(report, "\n   ")).c_str(), kErrorCaption,
                 kErrorStyle);
        else if (const char* what = RefusalOfFile(report.message))
            Refuse(owner, report.path, what);
        else if (const char* text = RefusalOfContent(report.message))
            Tell(owner, text, kErrorCaption, kErrorStyle);
        break;
    case LoadOutcome::OutOfMemory:
        Tell(owner, kNoMemory, kNotificationCaption, kNoticeStyle);
        // Posted only after the box has been answered, so the user reads the reason first. The
        // function still returns normally, and the caller gets OutOfMemory back.
        WinPostMsg(owner, WM_QUIT, 0, 0);
        break;
    case LoadOutcome::NoSection:
        // A file without a section counts as taken, like a loaded one, and the message line names
        // it before the box opens.
        WinSetWindowText(messageLine, ("Loading " + DocumentFile.IniPath).c_str());
        Tell(owner, kNoSection, kNotificationCaption, kNoticeStyle);
        break;
    case LoadOutcome::Loaded:
        WinSetWindowText(messageLine, ("Loading " + DocumentFile.IniPath).c_str());
        break;
    }
}

LoadOutcome LoadQuicklistAndTell(HWND owner, HWND titleList, HWND urlList, HWND messageLine)
{
    // Has to come before the load: on Yes the file on disk is replaced, and the load must read the
    // restored content.
    OfferPreviousVersion(owner, DocumentFile.LoadPath);
    const LoadReport report = LoadQuicklist(titleList, urlList);
    TellLoadReport(owner, report, messageLine);
    // The outcome returned stays NotFound, although the document is by then the empty list of that
    // name.
    if (report.outcome == LoadOutcome::NotFound)
        TakeMissingFile();
    return report.outcome;
}
