// Links dragged from a browser or a file manager onto either list: real
// drag and drop events with their data, sent to the lists of the running
// program. Where the tags go, what is selected, what is refused, an edit in
// progress, and the file a Save writes afterwards.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/tag_store.h"
#include "editing/keyboard.h"
#include "editing/sort.h"
#include "platform/test_access.h"
#include "settings/settings.h"
#include "tests/support/list_rows.h"
#include "tests/support/program_fixture.h"
#include "ui/child_windows.h"
#include "ui/command_ids.h"

namespace {

using namespace std::literals;

using Tags = std::vector<std::pair<std::string, std::string>>;

const Tags kFive = {{"T0", "http://t0.example/"},
                    {"T1", "http://t1.example/"},
                    {"T2", "http://t2.example/"},
                    {"T3", "http://t3.example/"},
                    {"T4", "http://t4.example/"}};

const std::pair<std::string, std::string> kNew = {"New page", "https://new.example/page"};

constexpr Qt::DropActions kBrowserActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The drag data of links as a browser gives it: x-moz-url (UTF-16, with
// the titles), uri-list, and the first URL as text.
std::unique_ptr<QMimeData> BrowserLinks(const Tags& links)
{
    auto mime = std::make_unique<QMimeData>();
    QStringList pairs;
    QList<QUrl> urls;
    for (const auto& [title, url] : links) {
        pairs << FromUtf8(url) << FromUtf8(title);
        urls << QUrl(FromUtf8(url));
    }
    const QString moz = pairs.join(u'\n');
    mime->setData(QStringLiteral("text/x-moz-url"),
                  QByteArray(reinterpret_cast<const char*>(moz.utf16()), moz.size() * 2));
    mime->setUrls(urls);
    mime->setText(FromUtf8(links.front().second));
    return mime;
}

Tags Inserted(Tags tags, std::size_t at, const Tags& links)
{
    tags.insert(tags.begin() + static_cast<std::ptrdiff_t>(at), links.begin(), links.end());
    return tags;
}

enum class List { Title, Url };

HWND Handle(List list)
{
    return list == List::Title ? TagStore.TitleList : TagStore.UrlList;
}

// What the list made of a drag: whether it welcomed it as a copy when it
// came in, and whether it took the drop.
struct DropSeen {
    bool welcomed = false;
    bool taken = false;
};

class LinkDropsTest : public ProgramTest {
protected:
    void StartWith(const Tags& tags)
    {
        StartOn(tags);
        ASSERT_EQ(TagStore.TagCount, static_cast<SHORT>(tags.size()));
    }

    // A point of the list under its last row.
    static QPoint BelowTheLastRow(HWND list)
    {
        QAbstractItemView* view = ViewOf(list);
        const int count = view->model()->rowCount();
        const QRect last = view->visualRect(view->model()->index(count - 1, 0));
        const QPoint point(last.center().x(), last.bottom() + last.height());
        EXPECT_LT(point.y(), view->viewport()->height()) << "the list shows no space under its rows";
        return point;
    }

    // The drag comes in at a point of the list, moves there and is
    // dropped, as Qt delivers a drag and drop.
    DropSeen Drop(HWND list, QPoint at, const QMimeData& mime, Qt::DropActions actions = kBrowserActions)
    {
        QWidget* viewport = ViewOf(list)->viewport();
        QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        DropSeen seen;
        seen.welcomed = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
        QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        EXPECT_EQ(move.isAccepted(), seen.welcomed);
        QDropEvent drop(QPointF(at), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
        seen.taken = drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
        Pump();
        return seen;
    }

    Tags StoredTags() const
    {
        Tags tags;
        const std::vector<std::string> titles = Titles();
        const std::vector<std::string> urls = Urls();
        EXPECT_EQ(titles.size(), urls.size());
        for (std::size_t i = 0; i < titles.size() && i < urls.size(); ++i)
            tags.emplace_back(titles[i], urls[i]);
        return tags;
    }

    // Tag index is selected in both lists and shown in the entry fields and
    // the counter.
    void ExpectShown(SHORT index)
    {
        EXPECT_EQ(TitleSelection(), index);
        EXPECT_EQ(UrlSelection(), index);
        EXPECT_EQ(TagStore.CurrentTag, index);
        const Tags tags = StoredTags();
        ASSERT_LT(static_cast<std::size_t>(index), tags.size());
        EXPECT_EQ(Text(ChildWindows.TitleEntry), tags[static_cast<std::size_t>(index)].first);
        EXPECT_EQ(Text(ChildWindows.UrlEntry), tags[static_cast<std::size_t>(index)].second);
        EXPECT_EQ(Text(ChildWindows.TagCounterField),
                  "Tag " + std::to_string(index + 1) + "/" + std::to_string(tags.size()));
    }

    static std::string Indicator() { return Text(ChildWindows.ChangeStateField); }
};

struct PlaceCase {
    const char* name;
    List list;
    bool belowTheRows;
    std::size_t place;
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class DropPlaceTest : public LinkDropsTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(DropPlaceTest, AddsTheTagAtTheRowUnderThePointerAndSelectsIt)
{
    const PlaceCase& c = GetParam();
    StartWith(kFive);
    // A sort to undo: the drop changes the tags, and there is none after it.
    Command(cmd::SortAscending);
    ASSERT_TRUE(UndoSortEnabled());
    const HWND list = Handle(c.list);
    const QPoint at = c.belowTheRows ? BelowTheLastRow(list) : RowCenter(list, 2);

    const DropSeen seen = Drop(list, at, *BrowserLinks({kNew}));

    EXPECT_TRUE(seen.welcomed);
    EXPECT_TRUE(seen.taken);
    EXPECT_EQ(StoredTags(), Inserted(kFive, c.place, {kNew}));
    ExpectShown(static_cast<SHORT>(c.place));
    EXPECT_EQ(Indicator(), "Changed");
    EXPECT_FALSE(UndoSortEnabled());
}

INSTANTIATE_TEST_SUITE_P(Places, DropPlaceTest,
                         ::testing::Values(PlaceCase{"TitleListMiddleRow", List::Title, false, 2},
                                           PlaceCase{"UrlListMiddleRow", List::Url, false, 2},
                                           PlaceCase{"TitleListBelowTheRows", List::Title, true, 5},
                                           PlaceCase{"UrlListBelowTheRows", List::Url, true, 5}));

TEST_F(LinkDropsTest, SeveralLinksGoInTheirOrderFromTheDropRow)
{
    StartWith(kFive);
    const Tags links = {{"A", "http://a.example/"}, {"B", "http://b.example/"}, {"C", "http://c.example/"}};

    EXPECT_TRUE(Drop(TagStore.UrlList, RowCenter(TagStore.UrlList, 1), *BrowserLinks(links)).taken);
    EXPECT_EQ(StoredTags(), Inserted(kFive, 1, links));
    ExpectShown(1);

    // Below the rows they go to the end, in their order as well.
    EXPECT_TRUE(Drop(TagStore.TitleList, BelowTheLastRow(TagStore.TitleList), *BrowserLinks(links)).taken);
    EXPECT_EQ(StoredTags(), Inserted(Inserted(kFive, 1, links), 8, links));
    ExpectShown(8);
}

// The whole drop is one step: one Undo takes every dropped tag away and
// selects the tag selected before, one Redo brings them back.
TEST_F(LinkDropsTest, OneUndoTakesTheWholeDropAwayAndOneRedoBringsItBack)
{
    StartWith(kFive);
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(3), MPFROMLONG(TRUE));
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    const Tags links = {{"A", "http://a.example/"}, {"B", "http://b.example/"}, {"C", "http://c.example/"}};
    const Tags dropped = Inserted(kFive, 1, links);
    ASSERT_TRUE(Drop(TagStore.UrlList, RowCenter(TagStore.UrlList, 1), *BrowserLinks(links)).taken);
    ASSERT_EQ(StoredTags(), dropped);

    Command(cmd::Undo);
    EXPECT_EQ(StoredTags(), kFive);
    ExpectShown(3);
    EXPECT_EQ(Indicator(), "No Changes");

    Command(cmd::Redo);
    EXPECT_EQ(StoredTags(), dropped);
    ExpectShown(1);
    EXPECT_EQ(Indicator(), "Changed");

    Command(cmd::Undo);
    EXPECT_EQ(StoredTags(), kFive);
}

// A file manager's files: a uri-list without titles, onto a list without tags.
TEST_F(LinkDropsTest, FilesDroppedOnAnEmptyListBecomeTheTags)
{
    StartWith({});
    QMimeData mime;
    mime.setUrls({QUrl(QStringLiteral("file:///home/user/Read%20me.html")), QUrl(QStringLiteral("file:///tmp/b.pdf"))});

    EXPECT_TRUE(Drop(TagStore.TitleList, QPoint(10, 10), mime).taken);
    EXPECT_EQ(StoredTags(), (Tags{{"file:///home/user/Read%20me.html", "file:///home/user/Read%20me.html"},
                                  {"file:///tmp/b.pdf", "file:///tmp/b.pdf"}}));
    ExpectShown(0);
    EXPECT_EQ(Indicator(), "Changed");
}

struct RefusedCase {
    const char* name;
    std::function<void(QMimeData&)> fill;
    Qt::DropActions actions;
};

TEST_F(LinkDropsTest, RefusesADragWithoutLinks)
{
    const RefusedCase cases[] = {
        {"Image", [](QMimeData& m) { m.setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n", 6)); },
         kBrowserActions},
        {"Prose", [](QMimeData& m) { m.setText(QStringLiteral("Some words to read: http://a.example/")); },
         kBrowserActions},
        {"Command", [](QMimeData& m) { m.setText(QStringLiteral("xterm -e rm -rf ~")); }, kBrowserActions},
        {"Html", [](QMimeData& m) { m.setHtml(QStringLiteral("<a href=\"http://a.example/\">A</a>")); },
         kBrowserActions},
        {"EmptyLinks",
         [](QMimeData& m) {
             m.setData(QStringLiteral("text/x-moz-url"), QByteArray("\n\0\n\0", 4));
             m.setData(QStringLiteral("text/uri-list"), "# none\r\n");
         },
         kBrowserActions},
        {"LinkThatMayOnlyBeMoved", [](QMimeData& m) { m.setUrls({QUrl(QStringLiteral("http://a.example/"))}); },
         Qt::MoveAction},
    };
    StartWith(kFive);
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(3), MPFROMLONG(TRUE));
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData mime;
        c.fill(mime);
        const DropSeen seen = Drop(TagStore.TitleList, RowCenter(TagStore.TitleList, 1), mime, c.actions);
        EXPECT_FALSE(seen.welcomed);
        EXPECT_FALSE(seen.taken);
        EXPECT_EQ(StoredTags(), kFive);
        ExpectShown(3);
        EXPECT_EQ(Indicator(), "No Changes");
    }
}

struct CountCase {
    const char* name;
    Tags links;
    const char* message;
};

void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.name;
}

class DropCountTest : public LinkDropsTest, public ::testing::WithParamInterface<CountCase> {};

// The links are added whether or not the list holds them already; the
// message line says how many it did, their URLs compared in normal form. A
// link twice in one drop was not in the list before.
TEST_P(DropCountTest, SaysHowManyOfTheLinksTheListAlreadyHeld)
{
    const CountCase& c = GetParam();
    StartWith(kFive);

    EXPECT_TRUE(Drop(TagStore.TitleList, RowCenter(TagStore.TitleList, 2), *BrowserLinks(c.links)).taken);

    EXPECT_EQ(StoredTags(), Inserted(kFive, 2, c.links));
    EXPECT_EQ(Text(ChildWindows.MessageLine), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, DropCountTest,
    ::testing::Values(CountCase{"OneNew", {kNew}, "1 link added"},
                      CountCase{"OneHeld", {{"T1 again", "HTTP://T1.example:80/"}}, "1 link added, already in the list"},
                      CountCase{"SomeHeld",
                                {kNew, {"T4 again", "http://t4.example/"}, kNew, {"T0", "http://T0.EXAMPLE/"}},
                                "4 links added, 2 of them already in the list"},
                      CountCase{"AllHeld",
                                {{"T3", "http://t3.example/"}, {"T2", "http://t2.example/"}},
                                "2 links added, all of them already in the list"}));

// The store takes all of a drop or none of it, and says so.
TEST_F(LinkDropsTest, AFullStoreTakesNoneOfTheLinks)
{
    Tags tags;
    for (int i = 0; i < kMaxTags - 1; ++i)
        tags.emplace_back("t" + std::to_string(i), "u");
    StartWith(tags);
    const Tags two = {{"A", "http://a.example/"}, {"B", "http://b.example/"}};

    const DropSeen refused = Drop(TagStore.TitleList, RowCenter(TagStore.TitleList, 1), *BrowserLinks(two));
    EXPECT_TRUE(refused.welcomed);
    EXPECT_FALSE(refused.taken);
    EXPECT_EQ(TagStore.TagCount, kMaxTags - 1);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(TagStore.TitleList, LM_QUERYITEMCOUNT, 0, 0)), kMaxTags - 1);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(TagStore.UrlList, LM_QUERYITEMCOUNT, 0, 0)), kMaxTags - 1);
    EXPECT_EQ(Text(ChildWindows.MessageLine), "Links not dropped: the list holds at most 32767 tags.");
    ExpectShown(0);
    EXPECT_EQ(Indicator(), "No Changes");

    // One link fills the store.
    EXPECT_TRUE(Drop(TagStore.TitleList, RowCenter(TagStore.TitleList, 1), *BrowserLinks({two[1]})).taken);
    EXPECT_EQ(TagStore.TagCount, kMaxTags);
    EXPECT_EQ(Titles()[1], "B");
    ExpectShown(1);
}

// A text an entry field would cut is refused, as a file holding one is.
TEST_F(LinkDropsTest, ATextLongerThanTheEntryFieldsTakeIsRefused)
{
    StartWith(kFive);
    const std::string longest(static_cast<std::size_t>(TagTextLimit), 'a');

    EXPECT_FALSE(Drop(TagStore.TitleList, RowCenter(TagStore.TitleList, 1),
                      *BrowserLinks({kNew, {longest + "a", "http://long.example/"}}))
                     .taken);
    EXPECT_EQ(StoredTags(), kFive);
    EXPECT_EQ(Text(ChildWindows.MessageLine), "Links not dropped: a text is longer than 32767 characters.");
    EXPECT_EQ(Indicator(), "No Changes");

    // Up to the limit, the text is kept whole.
    const std::string url = "http://long.example/?q=" + longest.substr(23);
    EXPECT_TRUE(Drop(TagStore.TitleList, RowCenter(TagStore.TitleList, 1), *BrowserLinks({{longest, url}})).taken);
    EXPECT_EQ(StoredTags(), Inserted(kFive, 1, {{longest, url}}));
}

QByteArray Utf16Bytes(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// A link dragged from a real browser, in the formats it offers: on X11 Qt
// hands the x-moz-url of Firefox on only as a URI list, so the title comes
// from _NETSCAPE_URL or the HTML.
struct BrowserCase {
    const char* name;
    std::function<void(QMimeData&)> fill;
};

TEST_F(LinkDropsTest, ALinkFromABrowserKeepsItsTitle)
{
    const QString url = QStringLiteral("https://new.example/page");
    const QString html = QStringLiteral("<a href=\"https://new.example/page\">New page</a>");
    const BrowserCase cases[] = {
        {"FirefoxWithMozUrl",
         [&](QMimeData& m) {
             m.setData(QStringLiteral("text/x-moz-url"), Utf16Bytes(url + QStringLiteral("\nNew page")));
             m.setData(QStringLiteral("text/html"), Utf16Bytes(html));
             m.setData(QStringLiteral("_NETSCAPE_URL"), (url + QStringLiteral("\nNew page")).toUtf8());
             m.setData(QStringLiteral("text/plain;charset=utf-8"), url.toUtf8());
         }},
        {"FirefoxOnX11",
         [&](QMimeData& m) {
             m.setUrls({QUrl(url)});
             m.setData(QStringLiteral("text/html"), Utf16Bytes(QChar(0xFEFF) + html));
             m.setData(QStringLiteral("_NETSCAPE_URL"), (url + QStringLiteral("\nNew page")).toUtf8());
         }},
        {"FirefoxOnX11HtmlOnly",
         [&](QMimeData& m) {
             m.setUrls({QUrl(url)});
             m.setData(QStringLiteral("text/html"), Utf16Bytes(QChar(0xFEFF) + html));
         }},
        {"Chromium",
         [&](QMimeData& m) {
             m.setUrls({QUrl(url)});
             m.setData(QStringLiteral("text/html"), "<meta charset='utf-8'>" + html.toUtf8());
             m.setText(url);
         }},
        {"PlainUtf8TextWithHtml",
         [&](QMimeData& m) {
             m.setData(QStringLiteral("text/plain;charset=utf-8"), url.toUtf8());
             m.setData(QStringLiteral("text/html"), html.toUtf8());
         }},
    };
    StartWith(kFive);
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
    for (const BrowserCase& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData mime;
        c.fill(mime);
        EXPECT_TRUE(Drop(TagStore.TitleList, RowCenter(TagStore.TitleList, 2), mime).taken);
        EXPECT_EQ(StoredTags(), Inserted(kFive, 2, {kNew}));
        Command(cmd::Undo);
        ASSERT_EQ(StoredTags(), kFive);
    }
}

// Links Open in Browser would never open do not become tags: the whole drop
// is refused with its message.
TEST_F(LinkDropsTest, ScriptAndDataLinksAreRefusedWithOpenInBrowsersMessage)
{
    const char* const urls[] = {"javascript:alert(1)", "JavaScript:void(0)", "data:text/html,<b>x</b>"};
    StartWith(kFive);
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        seam_->asked.clear();
        const DropSeen seen =
            Drop(TagStore.TitleList, RowCenter(TagStore.TitleList, 1), *BrowserLinks({kNew, {"Script", url}}));
        EXPECT_FALSE(seen.taken);
        EXPECT_EQ(StoredTags(), kFive);
        EXPECT_EQ(Indicator(), "No Changes");
        ASSERT_EQ(seam_->asked.size(), 1u);
        EXPECT_EQ(seam_->asked[0].text,
                  "   This URL can not be opened: only http, https, ftp\n   and file addresses are opened. ");
        EXPECT_EQ(seam_->asked[0].caption, "Program - Notification");
    }
}

struct EditCase {
    const char* name;
    // Clears both entry fields instead of typing into the title.
    bool emptyBoth;
    SHORT edited;
    int dropRow;
    Tags tags;
    SHORT place;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class DropDuringEditTest : public LinkDropsTest, public ::testing::WithParamInterface<EditCase> {
protected:
    static void ClearEntry(HWND entry)
    {
        WinSetFocus(HWND_DESKTOP, entry);
        QWidget* field = platform::WidgetOfWindow(entry);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
    }
};

// The typing in the entry fields is stored in its own tag before the links
// come in, as a command stores it; a tag whose fields were both emptied
// goes, and a drop row under it goes up with the rows.
TEST_P(DropDuringEditTest, StoresTheEditFirst)
{
    const EditCase& c = GetParam();
    StartWith(kFive);
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(c.edited), MPFROMLONG(TRUE));
    if (c.emptyBoth) {
        ClearEntry(ChildWindows.TitleEntry);
        ClearEntry(ChildWindows.UrlEntry);
    } else {
        WinSetFocus(HWND_DESKTOP, ChildWindows.TitleEntry);
        QTest::keyClick(platform::WidgetOfWindow(ChildWindows.TitleEntry), Qt::Key_End);
        QTest::keyClicks(platform::WidgetOfWindow(ChildWindows.TitleEntry), QStringLiteral(" typed"));
    }
    Pump();
    ASSERT_EQ(Keyboard.EditedTag, c.edited);
    ASSERT_EQ(StoredTags(), kFive);

    EXPECT_TRUE(Drop(TagStore.TitleList, RowCenter(TagStore.TitleList, c.dropRow), *BrowserLinks({kNew})).taken);
    EXPECT_EQ(StoredTags(), c.tags);
    EXPECT_EQ(Keyboard.EditedTag, LIT_NONE);
    ExpectShown(c.place);
    EXPECT_EQ(Indicator(), "Changed");
}

const std::pair<std::string, std::string> kTypedT3 = {"T3 typed", "http://t3.example/"};

INSTANTIATE_TEST_SUITE_P(
    Edits, DropDuringEditTest,
    ::testing::Values(
        EditCase{"TypedUnderTheDrop", false, 3, 1, {kFive[0], kNew, kFive[1], kFive[2], kTypedT3, kFive[4]}, 1},
        EditCase{"EmptiedUnderTheDrop", true, 3, 1, {kFive[0], kNew, kFive[1], kFive[2], kFive[4]}, 1},
        EditCase{"EmptiedAboveTheDrop", true, 1, 3, {kFive[0], kFive[2], kNew, kFive[3], kFive[4]}, 2}));

// No dropped text can end a line of the file: after a drop of texts full of
// line breaks and controls, Save writes the tags as lines of their own.
TEST_F(LinkDropsTest, SaveAfterADropWritesAWellFormedFile)
{
    StartWith(kFive);
    Settings.Confirm_Save = 0;
    Settings.Create_Backup = 0;
    const std::u16string_view moz = u"http://a.example/\r[quicklist]\0\t\nEvil\rquicklist= injected\u2028 \0\n"
                                    u"http://b.example/\r\n\r\nhttp://c.example/\nC\r"sv;
    QMimeData mime;
    mime.setData(QStringLiteral("text/x-moz-url"),
                 QByteArray(reinterpret_cast<const char*>(moz.data()), static_cast<qsizetype>(moz.size() * 2)));

    EXPECT_TRUE(Drop(TagStore.TitleList, RowCenter(TagStore.TitleList, 4), mime).taken);
    Command(cmd::Save);

    const Tags dropped = {{"Evil quicklist= injected", "http://a.example/ [quicklist]"},
                          {"http://b.example/", "http://b.example/"},
                          {"C", "http://c.example/"}};
    const Tags expected = Inserted(kFive, 4, dropped);
    EXPECT_EQ(ReadFile(Path("explore.ini")), QuicklistBytes(expected));
    EXPECT_EQ(Indicator(), "No Changes");
    Restart();
    EXPECT_EQ(StoredTags(), expected);
}

}  // namespace
