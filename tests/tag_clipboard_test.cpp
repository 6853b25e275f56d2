// Cut, Copy and Paste in a list: the selected tag goes to the clipboard as a
// browser offers a link, and the links of the clipboard come in as a drop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <string>
#include <utility>
#include <vector>

#include "document/tag_store.h"
#include "platform/test_access.h"
#include "settings/settings.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

const Tags kThree = {{"A <b> & \"c\" caf\xC3\xA9", "http://a.example/?x=1&y=2"},
                     {"Beta", "http://b.example/"},
                     {"Gamma", "http://c.example/"}};

QByteArray Utf16Bytes(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

class TagClipboardTest : public ProgramTest {
protected:
    void StartWith(const Tags& tags, SHORT selected)
    {
        StartOn(tags);
        Select(selected);
        WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
        seam_->asked.clear();
    }

    static void Select(SHORT row)
    {
        WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(row), MPFROMLONG(TRUE));
    }

    // A key pressed in the focused control, as the user presses it.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QWidget* focused = platform::WidgetOfWindow(WinQueryFocus(HWND_DESKTOP));
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, modifiers);
        Pump();
    }

    Tags StoredTags() const
    {
        Tags tags;
        const std::vector<std::string> titles = Titles();
        const std::vector<std::string> urls = Urls();
        for (std::size_t i = 0; i < titles.size() && i < urls.size(); ++i)
            tags.emplace_back(titles[i], urls[i]);
        return tags;
    }

    static std::string Indicator() { return Text(ChildWindows.ChangeStateField); }
};

Tags Inserted(Tags tags, std::size_t at, const Tags& links)
{
    tags.insert(tags.begin() + static_cast<std::ptrdiff_t>(at), links.begin(), links.end());
    return tags;
}

// Copy offers the tag in each format a browser offers a link in.
TEST_F(TagClipboardTest, CopyPutsTheTagOnTheClipboardAsABrowserOffersALink)
{
    StartWith(kThree, 0);
    QApplication::clipboard()->setText(QStringLiteral("before"));

    Key(Qt::Key_C, Qt::ControlModifier);

    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    const QString title = QString::fromUtf8("A <b> & \"c\" caf\xC3\xA9");
    const QString url = QStringLiteral("http://a.example/?x=1&y=2");
    EXPECT_EQ(mime->data(QStringLiteral("text/x-moz-url")), Utf16Bytes(url + u'\n' + title));
    EXPECT_EQ(mime->data(QStringLiteral("text/uri-list")), QByteArray("http://a.example/?x=1&y=2\r\n"));
    EXPECT_EQ(mime->data(QStringLiteral("text/html")),
              QByteArray("<a href=\"http://a.example/?x=1&amp;y=2\">A &lt;b&gt; &amp; &quot;c&quot; caf\xC3\xA9</a>"));
    EXPECT_EQ(mime->text(), url);
    EXPECT_EQ(StoredTags(), kThree);
    EXPECT_EQ(Indicator(), "No Changes");

    // Ctrl+Ins and the menu's Copy do the same, for the tag selected.
    Select(2);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("http://c.example/"));
    Select(1);
    Command(cmd::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("http://b.example/"));
}

// A copied tag pasted elsewhere comes back whole, in front of the selected
// tag; one Undo takes the paste away.
TEST_F(TagClipboardTest, CopyThenPasteAddsTheSameTagInOneStep)
{
    StartWith(kThree, 0);
    Key(Qt::Key_C, Qt::ControlModifier);
    Select(2);

    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(StoredTags(), Inserted(kThree, 2, {kThree[0]}));
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(TagStore.TitleList, LM_QUERYSELECTION, 0, 0)), 2);
    EXPECT_EQ(Indicator(), "Changed");
    EXPECT_EQ(Text(ChildWindows.MessageLine), "1 link added, already in the list");

    Command(cmd::Undo);
    EXPECT_EQ(StoredTags(), kThree);
    EXPECT_EQ(Indicator(), "No Changes");

    // Shift+Ins pastes too.
    Select(0);
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(StoredTags(), Inserted(kThree, 0, {kThree[0]}));
}

// Cut copies the tag and deletes it without asking: one step for Undo, and
// the tag can be pasted back.
TEST_F(TagClipboardTest, CutIsOneStepAndPastesBack)
{
    StartWith(kThree, 1);
    Settings.Confirm_Delete = 1;

    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(StoredTags(), (Tags{kThree[0], kThree[2]}));
    EXPECT_TRUE(seam_->asked.empty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("http://b.example/"));
    EXPECT_EQ(Indicator(), "Changed");

    Command(cmd::Undo);
    EXPECT_EQ(StoredTags(), kThree);
    EXPECT_EQ(Indicator(), "No Changes");
    Command(cmd::Redo);
    EXPECT_EQ(StoredTags(), (Tags{kThree[0], kThree[2]}));

    Select(0);
    Command(cmd::Paste);
    EXPECT_EQ(StoredTags(), (Tags{kThree[1], kThree[0], kThree[2]}));

    // Ctrl+X cuts as Shift+Del does; with no tag selected, Paste adds at the end.
    Select(1);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(StoredTags(), (Tags{kThree[1], kThree[2]}));
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMLONG(FALSE));
    Command(cmd::Paste);
    EXPECT_EQ(StoredTags(), (Tags{kThree[1], kThree[2], kThree[0]}));
}

// What other programs put on the clipboard: every link of it comes in, in
// one step; a script or data link is refused with Open in Browser's message;
// text that is no link adds nothing.
TEST_F(TagClipboardTest, PasteTakesTheClipboardsLinksOrRefusesThem)
{
    StartWith(kThree, 1);
    auto* firefox = new QMimeData;
    firefox->setData(QStringLiteral("text/x-moz-url"),
                     Utf16Bytes(QStringLiteral("http://x.example/\nX\nhttp://y.example/\nY")));
    firefox->setText(QStringLiteral("http://x.example/"));
    QApplication::clipboard()->setMimeData(firefox);

    Command(cmd::Paste);
    const Tags pasted = Inserted(kThree, 1, {{"X", "http://x.example/"}, {"Y", "http://y.example/"}});
    EXPECT_EQ(StoredTags(), pasted);
    Command(cmd::Undo);
    EXPECT_EQ(StoredTags(), kThree);

    for (const char* text : {"javascript:alert(document.cookie)", "DATA:text/html;base64,PGI+eDwvYj4="}) {
        SCOPED_TRACE(text);
        seam_->asked.clear();
        QApplication::clipboard()->setText(QString::fromUtf8(text));
        Command(cmd::Paste);
        EXPECT_EQ(StoredTags(), kThree);
        ASSERT_EQ(seam_->asked.size(), 1u);
        EXPECT_EQ(seam_->asked[0].text,
                  "   This URL can not be opened: only http, https, ftp\n   and file addresses are opened. ");
    }

    seam_->asked.clear();
    QApplication::clipboard()->setText(QStringLiteral("some words"));
    Command(cmd::Paste);
    EXPECT_EQ(StoredTags(), kThree);
    EXPECT_TRUE(seam_->asked.empty());
    EXPECT_EQ(Indicator(), "No Changes");
}

}  // namespace
