// Open in Browser: the selected tag's URL goes to the desktop when it is a
// web or file address; any other is refused with a message and handed to
// nobody.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "document/tag_store.h"
#include "editing/keyboard.h"
#include "platform/test_access.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"

namespace {

using Opened = std::vector<std::string>;

// The tests press Ctrl+Enter on the focused control and look at two records: urls_->opened holds
// the addresses handed to the desktop, and seam_->asked holds the messages shown. An accepted
// address must appear in the first and leave the second empty; a refused one must do the reverse,
// with exactly this text and style. StartWithUrl brings the program to a known state with the
// middle tag selected. Since several starts happen within one test, loops stop and reset the
// program each time and empty urls_->opened where something was opened.
constexpr const char* kRefusal =
    "   This URL can not be opened: only http, https, ftp\n   and file addresses are opened. ";
constexpr ULONG kNoticeStyle = MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE;

class OpenInBrowserTest : public ProgramTest {
protected:
    // Three tags, the middle one selected, with this URL; the title list has
    // the focus.
    void StartWithUrl(const std::string& url)
    {
        WriteFile("explore.ini",
                  QuicklistBytes({{"One", "http://one/"}, {"Two", "http://two/"}, {"Three", "http://three/"}}));
        Start();
        WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
        // The URL is set in the store after loading, so a row can use any text, even an empty one,
        // without putting it into the file.
        ChangeTagUrl(1, url.c_str());
        WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
        // Whatever was asked during the start is dropped, so that the counts in the tests cover
        // the key press alone.
        seam_->asked.clear();
    }

    void PressCtrlEnter()
    {
        // The key goes to whichever window has the focus, so the same helper serves the title list
        // and the URL entry field.
        QTest::keyClick(platform::WidgetOfWindow(WinQueryFocus(HWND_DESKTOP)), Qt::Key_Return, Qt::ControlModifier);
        Pump();
    }

    void ExpectRefused()
    {
        EXPECT_TRUE(urls_->opened.empty());
        ASSERT_EQ(seam_->asked.size(), 1u);
        EXPECT_EQ(seam_->asked[0].kind, AskedQuestion::Kind::MessageBox);
        EXPECT_EQ(seam_->asked[0].text, kRefusal);
        EXPECT_EQ(seam_->asked[0].caption, "Program - Notification");
        EXPECT_EQ(seam_->asked[0].style, kNoticeStyle);
    }
};

// Ctrl+Enter in a list opens the tag's address and nothing else: no edit
// begins, the focus stays.
TEST_F(OpenInBrowserTest, WebAndFileAddressesGoToTheDesktop)
{
    // The address handed on may differ from the stored one: in the second row the leading blanks
    // are dropped and the scheme becomes lower case, while the tag keeps its URL exactly as it
    // was.
    const struct {
        const char* url;
        const char* handedOn;
    } cases[] = {
        {"http://www.example.com/", "http://www.example.com/"},
        {"  HTTPS://example.org/a?b=c", "https://example.org/a?b=c"},
        {"ftp://ftp.example.org/pub/", "ftp://ftp.example.org/pub/"},
        {"file:///home/user/page.html", "file:///home/user/page.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        StartWithUrl(c.url);
        PressCtrlEnter();
        EXPECT_EQ(urls_->opened, Opened{c.handedOn});
        EXPECT_TRUE(seam_->asked.empty());
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), TagStore.TitleList);
        EXPECT_EQ(Keyboard.EditedTag, LIT_NONE);
        EXPECT_EQ(TagUrl(1), c.url);
        Stop();
        ResetProgramState();
        urls_->opened.clear();
    }
}

TEST_F(OpenInBrowserTest, OtherAddressesAreRefusedAndHandedToNobody)
{
    // The refused texts include other schemes, a command line, a host without a scheme, an empty
    // URL, and "http:", which has an allowed scheme but nothing after it.
    for (const char* url : {"javascript:alert(document.cookie)", "data:text/html,<script>alert(1)</script>",
                            "mailto:someone@example.com", "xterm -e sh", "www.example.com", "", "http:"}) {
        SCOPED_TRACE(url);
        StartWithUrl(url);
        PressCtrlEnter();
        ExpectRefused();
        EXPECT_EQ(TagUrl(1), url);
        Stop();
        ResetProgramState();
    }
}

// The URL the entry field shows is stored first, as Enter would, and is the
// one opened; a refused one is stored all the same.
TEST_F(OpenInBrowserTest, TypedUrlIsStoredAndOpened)
{
    const struct {
        const char* typed;
        bool opens;
    } cases[] = {{"https://typed.example/", true}, {"javascript:void(0)", false}};
    for (const auto& [typed, opens] : cases) {
        SCOPED_TRACE(typed);
        StartWithUrl("http://two/");
        WinSetFocus(HWND_DESKTOP, ChildWindows.UrlEntry);
        auto* entry = qobject_cast<QLineEdit*>(platform::WidgetOfWindow(ChildWindows.UrlEntry));
        ASSERT_NE(entry, nullptr);
        entry->selectAll();
        QTest::keyClicks(entry, QString::fromUtf8(typed));
        Pump();
        // The edit must be under way on tag 1 before Ctrl+Enter, or the stored URL checked below
        // would not show that the key ended an edit.
        ASSERT_EQ(Keyboard.EditedTag, 1);
        PressCtrlEnter();
        // This holds for both rows, as the text is stored whether or not its scheme is accepted.
        EXPECT_EQ(TagUrl(1), typed);
        if (opens) {
            EXPECT_EQ(urls_->opened, Opened{typed});
            EXPECT_TRUE(seam_->asked.empty());
        } else {
            ExpectRefused();
        }
        Stop();
        ResetProgramState();
        urls_->opened.clear();
    }
}

TEST_F(OpenInBrowserTest, ADesktopThatOpensNothingIsReported)
{
    StartWithUrl("http://two/");
    // The desktop now reports failure. The address is still recorded as handed over, and the
    // message that follows differs from the refusal.
    urls_->answer = FALSE;
    PressCtrlEnter();
    EXPECT_EQ(urls_->opened, Opened{"http://two/"});
    ASSERT_EQ(seam_->asked.size(), 1u);
    EXPECT_EQ(seam_->asked[0].text, "   No program could be started to open this URL. ");
    EXPECT_EQ(seam_->asked[0].caption, "Program - Notification");
}

TEST_F(OpenInBrowserTest, NoSelectedTagOpensNothing)
{
    // With an empty store no tag can be selected, and the key press must then neither open
    // anything nor show a message.
    StartOn({});
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    seam_->asked.clear();
    PressCtrlEnter();
    EXPECT_TRUE(urls_->opened.empty());
    EXPECT_TRUE(seam_->asked.empty());
}

}  // namespace
