// Import and Export in the running program: the file dialog, the tags the
// import appends as one step for Undo, the file the export writes, and what
// the user is told when neither can be done.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "document/bookmark_html.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"

namespace {

using namespace std::string_literals;
using Tags = std::vector<std::pair<std::string, std::string>>;
using Order = std::vector<std::string>;

const Tags kTwo = {{"Alpha", "http://a/"}, {"Beta", "http://b/"}};

// A browser's export: a folder in a folder, and a link behind them.
const char* const kBrowserExport =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
    "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n"
    "<DL><p>\n"
    "    <DT><H3 ADD_DATE=\"1\" PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks bar</H3>\n"
    "    <DL><p>\n"
    "        <DT><A HREF=\"http://g/\" ADD_DATE=\"2\">Gamma</A>\n"
    "        <DT><H3>Inner</H3>\n"
    "        <DL><p>\n"
    "            <DT><A HREF=\"http://d/?x=1&amp;y=2\">Delta &amp; Co</A>\n"
    "        </DL><p>\n"
    "    </DL><p>\n"
    "    <DT><A HREF=\"http://e/\">Epsilon</A>\n"
    "</DL><p>\n";

class BookmarkCommandsTest : public ProgramTest {
protected:
    void StartWith(const Tags& tags)
    {
        StartOn(tags);
        WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
        seam_->asked.clear();
    }

    // Runs command with the file dialog answered by path.
    void CommandOnFile(USHORT command, const std::string& path)
    {
        seam_->fileAnswers.push_back({true, path});
        Command(command);
    }

    static std::string UndoItem()
    {
        std::string text;
        WinSendMsg(ShellState.MenuBarWindow, MM_QUERYITEMTEXT, MPFROM2SHORT(cmd::Undo, TRUE), MPFROMP(&text));
        return text;
    }

    // The one message box the command showed.
    std::string Told() const
    {
        std::string told;
        for (const AskedQuestion& question : seam_->asked) {
            if (question.kind != AskedQuestion::Kind::MessageBox)
                continue;
            EXPECT_TRUE(told.empty()) << "a second message: " << question.text;
            EXPECT_EQ(question.caption, "Program - Notification");
            EXPECT_EQ(question.style, MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE);
            told = question.text;
        }
        return told;
    }
};

TEST_F(BookmarkCommandsTest, ImportAppendsEveryLinkAsOneStep)
{
    StartWith(kTwo);
    const std::string file = WriteFile("bookmarks.html", kBrowserExport);
    CommandOnFile(cmd::Import, file);
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].kind, AskedQuestion::Kind::FileDialog);
    EXPECT_EQ(seam_->asked[0].text, "Import");
    EXPECT_NE(seam_->asked[0].style & FDS_OPEN_DIALOG, 0u);

    EXPECT_EQ(Titles(), (Order{"Alpha", "Beta", "Gamma", "Delta & Co", "Epsilon"}));
    EXPECT_EQ(Urls(), (Order{"http://a/", "http://b/", "http://g/", "http://d/?x=1&y=2", "http://e/"}));
    EXPECT_EQ(TitleSelection(), 2);
    EXPECT_EQ(UrlSelection(), 2);
    EXPECT_EQ(Text(ChildWindows.TitleEntry), "Gamma");
    EXPECT_EQ(Text(ChildWindows.TagCounterField), "Tag 3/5");
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
    EXPECT_EQ(Text(ChildWindows.MessageLine), "Imported 3 Tags - " + file);
    EXPECT_EQ(UndoItem(), "Und~o Import\tCtrl+Z");

    // One Undo takes every imported tag away, and the file's tags are back.
    Command(cmd::Undo);
    EXPECT_EQ(Titles(), (Order{"Alpha", "Beta"}));
    EXPECT_EQ(TitleSelection(), 0);
    EXPECT_EQ(Text(ChildWindows.TagCounterField), "Tag 1/2");
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
    Command(cmd::Redo);
    EXPECT_EQ(Titles(), (Order{"Alpha", "Beta", "Gamma", "Delta & Co", "Epsilon"}));
}

// Typing not yet stored goes into its tag first, as its own step: Undo then
// takes the import away and leaves the typing.
// Links the list holds already are imported all the same, and counted:
// their URLs compare in normal form, a link twice in the file was not in
// the list before.
TEST_F(BookmarkCommandsTest, ImportSaysHowManyLinksTheListAlreadyHeld)
{
    StartWith(kTwo);
    const std::string file = WriteFile("bookmarks.html",
                                       "<DL><p>\n"
                                       "<DT><A HREF=\"HTTP://A:80\">Alpha again</A>\n"
                                       "<DT><A HREF=\"http://g/\">Gamma</A>\n"
                                       "<DT><A HREF=\"http://g/\">Gamma again</A>\n"
                                       "<DT><A HREF=\"http://b/\">Beta again</A>\n"
                                       "</DL><p>\n");
    CommandOnFile(cmd::Import, file);

    EXPECT_EQ(Urls(), (Order{"http://a/", "http://b/", "HTTP://A:80", "http://g/", "http://g/", "http://b/"}));
    EXPECT_EQ(Text(ChildWindows.MessageLine), "Imported 4 Tags, 2 of them already in the List - " + file);

    const std::string one = WriteFile("one.html", "<A HREF=\"http://b/\">Beta</A>");
    CommandOnFile(cmd::Import, one);
    EXPECT_EQ(Text(ChildWindows.MessageLine), "Imported 1 Tag, already in the List - " + one);
}

TEST_F(BookmarkCommandsTest, AnEditInProgressIsStoredBeforeTheImport)
{
    StartWith(kTwo);
    WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
    WinSetWindowText(ChildWindows.TitleEntry, "Alpha typed");
    CommandOnFile(cmd::Import, WriteFile("bookmarks.html", kBrowserExport));
    EXPECT_EQ(Titles(), (Order{"Alpha typed", "Beta", "Gamma", "Delta & Co", "Epsilon"}));
    // In a focused entry field Undo would take back that field's typing.
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    Command(cmd::Undo);
    EXPECT_EQ(Titles(), (Order{"Alpha typed", "Beta"}));
}

// All links or none: a store without room for all of them takes none, and
// nothing is left to undo.
TEST_F(BookmarkCommandsTest, AStoreWithoutRoomForEveryLinkImportsNone)
{
    Tags tags;
    for (int i = 0; i < kMaxTags - 2; ++i)
        tags.emplace_back("t" + std::to_string(i), "u");
    StartWith(tags);
    const std::string file = WriteFile("bookmarks.html", kBrowserExport);
    CommandOnFile(cmd::Import, file);
    EXPECT_EQ(TagStore.TagCount, kMaxTags - 2);
    EXPECT_EQ(Told(), "   " + file + "\n   holds 3 Links, but the Quick List has room for 2 more Tags !\n"
                                       "   No Tag was imported.");
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
    EXPECT_EQ(TitleSelection(), 0);
    EXPECT_EQ(UndoItem(), "Und~o\tCtrl+Z");

    // With room for three, all three come.
    seam_->messageBoxAnswers = {MBID_YES};
    Command(cmd::DeleteTag);
    seam_->asked.clear();
    CommandOnFile(cmd::Import, file);
    EXPECT_EQ(Told(), "");
    EXPECT_EQ(TagStore.TagCount, kMaxTags);
    EXPECT_EQ(Titles().back(), "Epsilon");
}

TEST_F(BookmarkCommandsTest, AFileThatGivesNoTagSaysWhy)
{
    struct Case {
        const char* name;
        std::string path;
        std::string told;
    };
    StartWith(kTwo);
    const std::string noLinks = WriteFile("page.html", "<html><body><p>No links here.</p></body></html>");
    const std::string empty = WriteFile("empty.html", "");
    const std::string tooLong =
        WriteFile("long.html", "<a href=\"http://x/\">" + std::string(TagTextLimit + 1, 'x') + "</a>");
    const Case cases[] = {
        {"missing", Path("missing.html"), "was not found !\n   No Tag was imported."},
        {"folder", Path("."), "is a Folder, not a File !\n   No Tag was imported."},
        {"no links", noLinks, "holds no Links to import !"},
        {"empty", empty, "holds no Links to import !"},
        {"too long", tooLong, "holds no Link short enough to edit !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seam_->asked.clear();
        CommandOnFile(cmd::Import, c.path);
        EXPECT_EQ(Told(), "   " + c.path + "\n   " + c.told);
        EXPECT_EQ(Titles(), (Order{"Alpha", "Beta"}));
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
        EXPECT_EQ(UndoItem(), "Und~o\tCtrl+Z");
    }
}

// A file the reader cannot read to its end would give only the links in
// front of where it stopped: it imports none, and the message says why.
TEST_F(BookmarkCommandsTest, AFileThatCannotBeReadWholeImportsNothing)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string told;
    };
    StartWith(kTwo);
    const Case cases[] = {
        {"a NUL byte in a link",
         "<DL><p><DT><A HREF=\"http://g/\">Gamma</A><DT><A HREF=\"http://d/\0x\">Delta</A>"
         "<DT><A HREF=\"http://e/\">Epsilon</A><DT><A HREF=\"http://z/\">Zeta</A></DL>"s,
         "holds a NUL-Byte, behind which it can not be read !\n   No Tag was imported."},
        {"bytes of no character of its charset",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-2022-JP\">"
         "<a href=\"http://g/\">Gamma</a> \xA1\x74 <a href=\"http://d/\">Delta</a>",
         "holds Bytes that are no Characters of its Charset,\n   behind which it can not be read !\n"
         "   No Tag was imported."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seam_->asked.clear();
        const std::string file = WriteFile("bookmarks.html", c.bytes);
        CommandOnFile(cmd::Import, file);
        EXPECT_EQ(Told(), "   " + file + "\n   " + c.told);
        EXPECT_EQ(Titles(), (Order{"Alpha", "Beta"}));
        EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
        EXPECT_EQ(UndoItem(), "Und~o\tCtrl+Z");
    }

    // A UTF-16 file holds NUL bytes of its own, and is read whole.
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("<DT><A HREF=\"http://g/\">Gamma</A><DT><A HREF=\"http://d/\">Delta</A>"))
        utf16 += std::string{c, '\0'};
    seam_->asked.clear();
    CommandOnFile(cmd::Import, WriteFile("utf16.html", utf16));
    EXPECT_EQ(Told(), "");
    EXPECT_EQ(Titles(), (Order{"Alpha", "Beta", "Gamma", "Delta"}));
}

// A browser's own queries (place:) mean nothing outside it: they are left
// out and counted, and a file of nothing else imports nothing.
TEST_F(BookmarkCommandsTest, TheQueriesOfABrowserAreLeftOutAndCounted)
{
    StartWith(kTwo);
    const std::string file = WriteFile(
        "bookmarks.html",
        "<DL><p><DT><A HREF=\"place:sort=8&amp;maxResults=10\">Most Visited</A>"
        "<DT><A HREF=\"http://g/\">Gamma</A><DT><A HREF=\"PLACE:type=6\">Recent Tags</A>"
        "<DT><A HREF=\"http://" + std::string(TagTextLimit, 'x') + "/\">long</A></DL>");
    CommandOnFile(cmd::Import, file);
    EXPECT_EQ(Titles(), (Order{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(Text(ChildWindows.MessageLine),
              "Imported 1 Tag, left out 1 Link too long to edit and 2 browser-internal Links (place:) - " + file);
    EXPECT_EQ(Told(), "");

    const std::string onlyQueries = WriteFile(
        "queries.html", "<DL><p><DT><A HREF=\"place:sort=8\">Most Visited</A><DT><A HREF=\"place:type=6\">Tags</A>"
                        "<DT><A HREF=\"Place:folder=TOOLBAR\">Toolbar</A></DL>");
    Command(cmd::Undo);
    seam_->asked.clear();
    CommandOnFile(cmd::Import, onlyQueries);
    EXPECT_EQ(Told(), "   " + onlyQueries + "\n   holds no Links to import !\n"
                                              "   Left out 3 browser-internal Links (place:).");
    EXPECT_EQ(Titles(), (Order{"Alpha", "Beta"}));
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
}

TEST_F(BookmarkCommandsTest, ALinkTooLongToEditIsLeftOutAndCounted)
{
    StartWith(kTwo);
    const std::string file = WriteFile(
        "bookmarks.html", "<a href=\"http://g/\">Gamma</a><a href=\"http://" + std::string(TagTextLimit, 'x') +
                              "/\">long</a><a href=\"http://e/\">Epsilon</a>");
    CommandOnFile(cmd::Import, file);
    EXPECT_EQ(Titles(), (Order{"Alpha", "Beta", "Gamma", "Epsilon"}));
    EXPECT_EQ(Text(ChildWindows.MessageLine), "Imported 2 Tags, left out 1 Link too long to edit - " + file);
    EXPECT_EQ(Told(), "");
}

// Export writes what the lists show, typing not yet stored included, and
// leaves the document as it was: its tags, its file, its change state and
// its steps to undo.
TEST_F(BookmarkCommandsTest, ExportWritesTheTagsAndChangesNothing)
{
    StartWith({{"Alpha", "http://a/"}, {"Beta & <b>", "http://b/?x=1&y=2"}, {"caf\x82", "http://c/"}});
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    Command(cmd::Promote);
    ASSERT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
    const std::string ini = ReadFile(Path("explore.ini"));
    const std::string file = Path("out.html");
    CommandOnFile(cmd::Export, file);
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].kind, AskedQuestion::Kind::FileDialog);
    EXPECT_EQ(seam_->asked[0].text, "Export");
    EXPECT_NE(seam_->asked[0].style & FDS_SAVEAS_DIALOG, 0u);

    EXPECT_EQ(ReadFile(file), bookmark_html::FileBytes({{"Beta & <b>", "http://b/?x=1&y=2"},
                                                        {"Alpha", "http://a/"},
                                                        {"caf\xC3\xA9", "http://c/"}}));
    EXPECT_EQ(Text(ChildWindows.MessageLine), "Exported 3 Tags - " + file);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "Changed");
    EXPECT_EQ(Titles(), (Order{"Beta & <b>", "Alpha", "caf\x82"}));
    EXPECT_EQ(TitleSelection(), 0);
    EXPECT_EQ(DocumentFile.IniPath, Path("explore.ini"));
    EXPECT_EQ(ReadFile(Path("explore.ini")), ini);
    EXPECT_EQ(UndoItem(), "Und~o Move Up\tCtrl+Z");

    // Typing in an entry field is stored first, as Save stores it.
    WinSetFocus(HWND_DESKTOP, ChildWindows.UrlEntry);
    WinSetWindowText(ChildWindows.UrlEntry, "http://typed/");
    CommandOnFile(cmd::Export, file);
    EXPECT_NE(ReadFile(file).find("<DT><A HREF=\"http://typed/\">Beta &amp; &lt;b&gt;</A>"), std::string::npos);
    EXPECT_EQ(Urls()[0], "http://typed/");

    // Cancel writes nothing.
    const std::string written = ReadFile(file);
    seam_->fileAnswers.push_back({false, ""});
    Command(cmd::Export);
    EXPECT_EQ(ReadFile(file), written);
}

// An export never takes the place of the quick list or of its backup,
// under whatever name the dialog gave them; the file dialog's own question
// whether to replace a file does not make it so.
TEST_F(BookmarkCommandsTest, AnExportOverTheQuickListOrItsBackupIsRefused)
{
    StartWith(kTwo);
    const std::string ini = Path("explore.ini");
    const std::string quickList = ReadFile(ini);
    const std::string backup = Path("explore.tvb");
    ASSERT_EQ(::mkdir(Path("sub").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(ini.c_str(), Path("link.html").c_str()), 0);
    ASSERT_EQ(::symlink("link.html", Path("chain.html").c_str()), 0);
    ASSERT_EQ(::link(ini.c_str(), Path("hard.html").c_str()), 0);
    ASSERT_EQ(::symlink("../explore.tvb", Path("sub/to-backup.html").c_str()), 0);
    constexpr const char* kQuickList = "is the Quick List being edited !\n   Nothing was exported.";
    constexpr const char* kBackup = "is the Backup of the Quick List being edited !\n   Nothing was exported.";
    struct Case {
        const char* name;
        std::string path;
        const char* told;
    };
    const Case cases[] = {
        {"the file itself", ini, kQuickList},
        {"by another path", Path("sub/../explore.ini"), kQuickList},
        {"through a symbolic link", Path("link.html"), kQuickList},
        {"through a chain of links", Path("chain.html"), kQuickList},
        {"through a hard link", Path("hard.html"), kQuickList},
        {"its backup, not there yet", backup, kBackup},
        {"a dangling link to the backup's name", Path("sub/to-backup.html"), kBackup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seam_->asked.clear();
        CommandOnFile(cmd::Export, c.path);
        EXPECT_EQ(Told(), "   " + c.path + "\n   " + c.told);
        EXPECT_EQ(ReadFile(ini), quickList);
        EXPECT_EQ(ReadFile(Path("hard.html")), quickList);
        struct stat info {};
        EXPECT_NE(::lstat(backup.c_str(), &info), 0) << "an export made the backup";
        EXPECT_EQ(::lstat(Path("link.html").c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
    }

    // The backup that a Save made is refused too.
    seam_->messageBoxAnswers = {MBID_YES};
    Command(cmd::Save);
    const std::string backedUp = ReadFile(backup);
    ASSERT_EQ(backedUp, quickList);
    seam_->asked.clear();
    CommandOnFile(cmd::Export, Path("sub/to-backup.html"));
    EXPECT_EQ(Told(), "   " + Path("sub/to-backup.html") + "\n   " + kBackup);
    EXPECT_EQ(ReadFile(backup), backedUp);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
}

TEST_F(BookmarkCommandsTest, AnExportThatCannotBeWrittenSaysSo)
{
    StartWith(kTwo);
    const std::string file = Path("no such folder/out.html");
    CommandOnFile(cmd::Export, file);
    EXPECT_EQ(Told(), "   " + file + "\n   can not be written !\n   It is probably write protected.");
    struct stat info {};
    EXPECT_NE(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(Text(ChildWindows.ChangeStateField), "No Changes");
}

}  // namespace
