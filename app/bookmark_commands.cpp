/*
 * Takes the user from a chosen bookmark file to a report on what happened to it. Both commands get
 * a path from ChooseFile, hand it to the document code and turn the result value into text.
 * Success goes to the message line, while every other outcome opens a message box that names the
 * file. An import must have run before its new tags can be selected and compared with the older
 * ones, so its report comes last.
 */
#include "app/bookmark_commands.h"

#include <string>

#include "app/file_commands.h"
#include "document/bookmark_files.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "editing/duplicates.h"
#include "platform/pm.h"
#include "ui/child_windows.h"
#include "ui/shell_state.h"

namespace {

constexpr const char* kBookmarkFiles = "Bookmark files (*.html *.htm)";
constexpr const char* kDefaultBookmarkName = "bookmarks.html";
constexpr ULONG kProblemStyle = MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE;

// Until the hint timer brings the file caption back.
void Say(const std::string& text)
{
    WinSetWindowText(ChildWindows.MessageLine, text.c_str());
}

// A message box that names the file and says what went wrong with it.
void Tell(const std::string& path, const std::string& what)
{
    const std::string text = "   " + path + "\n   " + what;
    WinMessageBox(HWND_DESKTOP, ShellState.FrameWindow, text.c_str(), kNotificationCaption, 0, kProblemStyle);
}

// Why a file could not be read.
const char* NotRead(LoadMessage failure)
{
    switch (failure) {
    case LoadMessage::FileNotFound: return "was not found !";
    case LoadMessage::IsFolder: return "is a Folder, not a File !";
    case LoadMessage::NotAFile: return "is not a File but a Pipe, a Device or a Socket !";
    case LoadMessage::ReadDenied: return "may not be read: Permission denied !";
    case LoadMessage::TooLarge: return "is larger than 256 MB !";
    case LoadMessage::ReadIncomplete: return "could not be read to its end !";
    default: return "can not be opened !";
    }
}

// How many of the tags imported the list held before: ", 3 of them
// already in the List"; empty when none.
std::string AlreadyListedText(SHORT imported, int already)
{
    // The order of the tests matters: one imported tag that was listed already would otherwise
    // read "all of them". With 5 imported, 5 already listed gives "all of them" and 2 gives ", 2
    // of them already in the List".
    if (already == 0)
        return "";
    if (imported == 1)
        return ", already in the List";
    if (already == imported)
        return ", all of them already in the List";
    return ", " + std::to_string(already) + " of them already in the List";
}

void TellImport(const std::string& path, const ImportReport& report, int already)
{
    constexpr const char* kNothingImported = "\n   No Tag was imported.";
    switch (report.outcome) {
    case ImportOutcome::Imported: {
        std::string text = "Imported " + CountOf(static_cast<std::size_t>(report.imported), "Tag") +
                           AlreadyListedText(report.imported, already);
        // A full line reads "Imported 3 Tags, 1 of them already in the List, left out 2 Links too
        // long to edit - " and then the path.
        if (const std::string leftOut = LinksLeftOut(report, Capitals::Window); !leftOut.empty())
            text += ", left out " + leftOut;
        Say(text + " - " + path);
        return;
    }
    case ImportOutcome::NotRead:
        // One operand has to be a std::string, because two plain character pointers can not be
        // joined with +.
        Tell(path, NotRead(report.readFailure) + std::string(kNothingImported));
        return;
    case ImportOutcome::NoLinks:
        // Browser-internal links are tested first because LinksLeftOut then names both kinds. When
        // only overlong links were found, a sentence of its own says so; with both counts at zero
        // the file simply held no links.
        if (report.browserInternal > 0)
            Tell(path, "holds no Links to import !\n   Left out " + LinksLeftOut(report, Capitals::Window) + ".");
        else
            Tell(path, report.leftOut > 0 ? "holds no Link short enough to edit !" : "holds no Links to import !");
        return;
    case ImportOutcome::NulByte:
        Tell(path, "holds a NUL-Byte, behind which it can not be read !" + std::string(kNothingImported));
        return;
    case ImportOutcome::UnreadableBytes:
        Tell(path, "holds Bytes that are no Characters of its Charset,\n   behind which it can not be read !" +
                       std::string(kNothingImported));
        return;
    case ImportOutcome::TooMany:
        // CountOf puts its "s" at the end of the noun, so "more Tag" works as one: room for "1
        // more Tag", but "0 more Tags".
        Tell(path, "holds " + CountOf(report.links, "Link") + ", but the Quick List has room for " +
                       CountOf(static_cast<std::size_t>(report.room), "more Tag") + " !" + kNothingImported);
        return;
    case ImportOutcome::NoMemory:
        Tell(path, "could not be imported: not enough Memory !");
        return;
    }
}

// The folder of the file being edited, where an export goes first.
std::string OfferedExportPath()
{
    // The cut keeps the slash: "/home/me/explore.ini" offers "/home/me/bookmarks.html". A path
    // without a slash, or an empty one, offers the bare name.
    const std::string& edited = DocumentFile.IniPath;
    const std::size_t slash = edited.rfind('/');
    if (slash == std::string::npos)
        return kDefaultBookmarkName;
    return edited.substr(0, slash + 1) + kDefaultBookmarkName;
}

}  // namespace

std::string CountOf(std::size_t count, const char* noun)
{
    // Zero takes the plural, "0 Tags". The plural is made by adding "s", so a noun with an
    // irregular plural does not fit here.
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string LinksLeftOut(const ImportReport& report, Capitals capitals)
{
    const bool window = capitals == Capitals::Window;
    std::string text;
    if (report.leftOut > 0)
        text = CountOf(report.leftOut, window ? "Link" : "link") + " too long to edit";
    // The " and " is added only behind a first part. For the window, 2 overlong links and 1
    // internal one give "2 Links too long to edit and 1 browser-internal Link (place:)".
    if (report.browserInternal > 0)
        text += (text.empty() ? "" : " and ") +
                CountOf(report.browserInternal, window ? "browser-internal Link" : "browser-internal link") +
                " (place:)";
    return text;
}

void ImportCommand()
{
    std::string path;
    // When no file is chosen the command ends here, with the tags untouched and no message.
    if (!ChooseFile(ShellState.ClientWindow, false, "Import", "Import", "", kBookmarkFiles, path))
        return;
    const ImportReport report = ImportBookmarkFile(path);
    int already = 0;
    // The report's first and imported are used as a range of tags only after a successful import;
    // for other outcomes the selection stays and already remains 0.
    if (report.outcome == ImportOutcome::Imported) {
        WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(report.first), MPFROMLONG(TRUE));
        already = CountAlreadyListed(report.first, report.imported);
    }
    TellImport(path, report, already);
}

void ExportCommand()
{
    std::string path;
    if (!ChooseFile(ShellState.ClientWindow, true, "Export", "Export", OfferedExportPath().c_str(), kBookmarkFiles,
                    path))
        return;
    switch (ExportBookmarkFile(path)) {
    case ExportResult::Written:
        Say("Exported " + CountOf(static_cast<std::size_t>(TagStore.TagCount), "Tag") + " - " + path);
        return;
    case ExportResult::NotOpened:
        Tell(path, "can not be written !\n   It is probably write protected.");
        return;
    case ExportResult::NotWritten:
        // This text promises an unchanged file, so ExportBookmarkFile may return NotWritten only
        // when the target still has its former content.
        Tell(path, "could not be written !\n   It is as it was.");
        return;
    case ExportResult::QuickList:
        Tell(path, "is the Quick List being edited !\n   Nothing was exported.");
        return;
    case ExportResult::Backup:
        Tell(path, "is the Backup of the Quick List being edited !\n   Nothing was exported.");
        return;
    }
}
