#include "app/scripted_commands.h"

#include <cstdio>
#include <string>

#include "app/bookmark_commands.h"
#include "app/check_links_command.h"
#include "app/client_window.h"
#include "app/load_messages.h"
#include "app/startup.h"
#include "document/bookmark_files.h"
#include "document/document_file.h"
#include "document/save.h"
#include "document/tag_store.h"
#include "editing/sort.h"
#include "platform/pm.h"
#include "settings/settings.h"
#include "ui/shell_state.h"

namespace {

constexpr const char* kHiddenOwnerClass = "TivoraScripted";

// A line on standard error.
void Note(const std::string& text)
{
    std::fprintf(stderr, "tivora: %s\n", text.c_str());
}

int Fail(const std::string& text)
{
    Note(text);
    return 1;
}

// The platform, the preferences of the profile (a sort's backup follows
// them) and two lists that are never shown, taken down again at the end.
class Session {
public:
    Session()
    {
        OpenPlatformAndProfile();
        if (ShellState.ProfileOpenFailed == 0)
            ReadSettings(ShellState.ProfileHandle);
        WinRegisterClass(ShellState.AnchorBlock, kHiddenOwnerClass, WinDefWindowProc, 0, 0);
        owner_ = WinCreateWindow(HWND_DESKTOP, kHiddenOwnerClass, "", 0, 0, 0, 400, 300, NULLHANDLE, HWND_TOP, 1,
                                 nullptr, nullptr);
        TagStore.TitleList = List(2);
        TagStore.UrlList = List(3);
    }
    ~Session()
    {
        ReleaseDocumentBuffers();
        WinDestroyWindow(owner_);
        TagStore.TitleList = NULLHANDLE;
        TagStore.UrlList = NULLHANDLE;
        ClosePlatformAndProfile();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    HWND List(ULONG id) const
    {
        return WinCreateWindow(owner_, WC_LISTBOX, "", 0, 0, 0, 200, 200, owner_, HWND_TOP, id, nullptr, nullptr);
    }

    HWND owner_ = NULLHANDLE;
};

// Loads the file the window would edit. A file without a [quicklist]
// section is no quick list to work on: every command refuses it. A file
// that does not exist yet is one only for an import, which creates it as
// Save creates a new file.
bool Load(CommandLine::Action action, std::string& error)
{
    DefaultIniSearch();
    if (const std::string copy = PreviousVersionCopy(DocumentFile.LoadPath); !copy.empty())
        Note(DocumentFile.LoadPath + ": an earlier save of it was interrupted, and it may be damaged; its previous "
                                     "version is kept in " + copy);
    const LoadReport report = LoadQuicklist(TagStore.TitleList, TagStore.UrlList);
    switch (report.outcome) {
    case LoadOutcome::Loaded:
        return true;
    case LoadOutcome::NotFound:
        if (action == CommandLine::Action::ImportHtml) {
            TakeMissingFile();
            return true;
        }
        error = report.path + ": file not found";
        return false;
    case LoadOutcome::NoSection:
    case LoadOutcome::Refused:
    case LoadOutcome::OutOfMemory:
        error = LoadReportText(report);
        return false;
    }
    return false;
}

void WriteBytes(std::string_view bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

int ListTags()
{
    for (SHORT i = 0; i < TagStore.TagCount; ++i) {
        WriteBytes(TagTitle(i));
        WriteBytes("\t");
        WriteBytes(TagUrl(i));
        WriteBytes("\n");
    }
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : Fail("the list could not be written out");
}

// The command line answers a save's questions without asking: it never
// overwrites another program's change nor a file whose save was
// interrupted, and replaces an old backup as the preferences ask.
bool No(const std::string&) { return false; }
bool No() { return false; }
bool Yes() { return true; }

constexpr SaveAnswers kCommandLineAnswers{No, No, Yes};

// Save as the window's Save does it with the answers above.
int Save()
{
    const std::string& path = DocumentFile.IniPath;
    switch (SaveQuicklistFile(TagStore.TitleList, TagStore.UrlList, Settings.Create_Backup == 1,
                              kCommandLineAnswers)) {
    case WriteResult::Written: return 0;
    case WriteResult::NotOpened: return Fail(path + ": could not be opened for writing; not saved");
    case WriteResult::NotWritten: return Fail(path + ": could not be written; the file is as it was");
    case WriteResult::NotDurable:
        return Fail(path + ": written, but the disk did not confirm it; after a power loss it may hold its "
                           "previous version");
    case WriteResult::Damaged:
        return Fail(path + ": could not be written and may be damaged; its previous version is kept in " +
                    PreviousVersionCopy(path));
    case WriteResult::KeptOutsideChange: return Fail(path + ": changed by another program meanwhile; not saved");
    case WriteResult::KeptInterrupted:
        return Fail(path + ": an earlier save of it was interrupted, and its previous version is kept in " +
                    PreviousVersionCopy(path) + "; not saved (open the file in the window to take it back)");
    case WriteResult::BackupFailed:
        return Fail(DocumentFile.BackupPath + ": the backup could not be written; not saved");
    }
    return 1;
}

int SortTags(bool descending)
{
    if (TagStore.TagCount == 0)
        return 0;
    if (!RefillLists(descending ? LIT_SORTDESCENDING : LIT_SORTASCENDING, TagStore.TagCount))
        return Fail("not enough memory to sort; nothing changed");
    return Save();
}

int ExportTags(const std::string& path)
{
    switch (ExportBookmarkFile(path)) {
    case ExportResult::Written: return 0;
    case ExportResult::NotOpened: return Fail(path + ": could not be opened for writing");
    case ExportResult::NotWritten: return Fail(path + ": could not be written; nothing was exported");
    case ExportResult::QuickList:
        return Fail(path + ": is the quick list file " + DocumentFile.IniPath + "; nothing was exported");
    case ExportResult::Backup:
        return Fail(path + ": is the backup " + DocumentFile.BackupPath + " of the quick list; nothing was exported");
    }
    return 1;
}

// The links an import left out, "; left out 1 link too long to edit";
// empty when it left out none.
std::string LeftOut(const ImportReport& report)
{
    const std::string text = LinksLeftOut(report, Capitals::CommandLine);
    return text.empty() ? text : "; left out " + text;
}

// The links of the bookmark file after the last tag, all or none, and the
// file saved. The links left out are noted once the file is saved.
int ImportTags(const std::string& path)
{
    const ImportReport report = ImportBookmarkFile(path);
    switch (report.outcome) {
    case ImportOutcome::Imported: {
        const int status = Save();
        if (const std::string leftOut = LeftOut(report); status == 0 && !leftOut.empty())
            Note(path + ": imported " + CountOf(static_cast<std::size_t>(report.imported), "tag") + leftOut);
        return status;
    }
    case ImportOutcome::NotRead:
        return Fail(report.readFailure == LoadMessage::FileNotFound
                        ? path + ": file not found"
                        : LoadReportText(LoadReport{LoadOutcome::Refused, report.readFailure, path}));
    case ImportOutcome::NoLinks:
        return Fail(path + ": holds no link to import" + LeftOut(report) + "; nothing changed");
    case ImportOutcome::NulByte:
        return Fail(path + ": holds a NUL byte, behind which it cannot be read; nothing imported");
    case ImportOutcome::UnreadableBytes:
        return Fail(path + ": holds bytes that are no characters of its charset, behind which it cannot be read; "
                           "nothing imported");
    case ImportOutcome::TooMany:
        return Fail(path + ": holds " + std::to_string(report.links) + " links, but the list has room for " +
                    std::to_string(report.room) + "; nothing imported");
    case ImportOutcome::NoMemory: return Fail(path + ": not enough memory to import; nothing changed");
    }
    return 1;
}

}  // namespace

int RunWithoutWindow(const CommandLine& line)
{
    CommandLineFile = line.file;
    Session session;
    std::string error;
    if (!Load(line.action, error))
        return Fail(error);
    switch (line.action) {
    case CommandLine::Action::List: return ListTags();
    case CommandLine::Action::Sort: return SortTags(line.descending);
    case CommandLine::Action::ExportHtml: return ExportTags(line.other);
    case CommandLine::Action::ImportHtml: return ImportTags(line.other);
    case CommandLine::Action::CheckLinks: return CheckLinksOfTags();
    default: return Fail("this command does not run without a window");
    }
}
