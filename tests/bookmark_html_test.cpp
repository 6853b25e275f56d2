// Bookmark files as bytes: the file written for a list of tags, the links
// read from any file, and the way back and forth.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/bookmark_html.h"
#include "platform/text_codec.h"

namespace bookmark_html {

void PrintTo(const Link& link, std::ostream* out)
{
    *out << ::testing::PrintToString(link.title) << " -> " << ::testing::PrintToString(link.url);
}

}  // namespace bookmark_html

namespace {

using bookmark_html::Link;
using Links = std::vector<Link>;
using namespace std::string_literals;
using namespace std::string_view_literals;

constexpr std::size_t kAll = 100000;
constexpr std::size_t kEntryFieldLength = 32767;

Links Read(std::string_view html, std::size_t maxLinks = kAll)
{
    return bookmark_html::ReadLinks(html, maxLinks, kEntryFieldLength).links;
}

// What every text read must be: UTF-8 without control characters (a tag's
// texts are lines of the quick list file), a title trimmed with single
// blanks, neither text empty.
void ExpectTagTexts(const Links& links)
{
    for (const Link& link : links) {
        SCOPED_TRACE(::testing::PrintToString(link.title) + " " + ::testing::PrintToString(link.url));
        for (const std::string& text : {link.title, link.url}) {
            EXPECT_FALSE(text.empty());
            EXPECT_TRUE(platform::IsValidUtf8(text));
            for (char c : text)
                EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
        }
        EXPECT_NE(link.title.front(), ' ');
        EXPECT_NE(link.title.back(), ' ');
        EXPECT_EQ(link.title.find("  "), std::string::npos);
    }
}

// The shape both browsers write: their header, one <DT><A> line a tag in a
// single list, UTF-8.
TEST(BookmarkHtmlTest, WritesTheFileBrowsersWrite)
{
    EXPECT_EQ(bookmark_html::FileBytes({{"Example Domain", "http://www.example.com/"},
                                        {"Debian \xE2\x80\x94 Home", "https://www.debian.org/"}}),
              "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
              "<!-- This is an automatically generated file.\n"
              "     It will be read and overwritten.\n"
              "     DO NOT EDIT! -->\n"
              "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
              "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self'; script-src 'none'; "
              "img-src data: *; object-src 'none'\">\n"
              "<TITLE>Bookmarks</TITLE>\n"
              "<H1>Bookmarks</H1>\n"
              "<DL><p>\n"
              "    <DT><A HREF=\"http://www.example.com/\">Example Domain</A>\n"
              "    <DT><A HREF=\"https://www.debian.org/\">Debian \xE2\x80\x94 Home</A>\n"
              "</DL><p>\n");
    EXPECT_EQ(bookmark_html::FileBytes({}).find("<DT>"), std::string::npos);
}

TEST(BookmarkHtmlTest, EscapesEveryTextAndWritesItAsShown)
{
    struct Case {
        std::string_view title;
        std::string_view url;
        std::string_view line;
    };
    const Case cases[] = {
        {"A & B", "http://x/?a=1&b=2", "<DT><A HREF=\"http://x/?a=1&amp;b=2\">A &amp; B</A>"},
        {"<script>alert(1)</script>", "javascript:alert(\"<x>\")",
         "<DT><A HREF=\"javascript:alert(&quot;&lt;x&gt;&quot;)\">&lt;script&gt;alert(1)&lt;/script&gt;</A>"},
        {"It's \"quoted\"", "http://q/'", "<DT><A HREF=\"http://q/&#39;\">It&#39;s &quot;quoted&quot;</A>"},
        {"</A><A HREF=\"x\">", "http://e/", "<DT><A HREF=\"http://e/\">&lt;/A&gt;&lt;A HREF=&quot;x&quot;&gt;</A>"},
        {"&amp; &#39;", "http://e/", "<DT><A HREF=\"http://e/\">&amp;amp; &amp;#39;</A>"},
        // Not UTF-8: code page 850, as the lists show it.
        {"caf\x82 \x84", "http://caf\x82/", "<DT><A HREF=\"http://caf\xC3\xA9/\">caf\xC3\xA9 \xC3\xA4</A>"},
        {"\xC3\xBC\xE2\x82\xAC", "http://\xC3\xBC/", "<DT><A HREF=\"http://\xC3\xBC/\">\xC3\xBC\xE2\x82\xAC</A>"},
        // A line of its own for every tag, whatever its texts hold.
        {"Line\nbreak\r\ttab", " http://a/\tb\nc\rd\x01" "e\x7F ",
         "<DT><A HREF=\"http://a/bcd%01e\">Line break  tab</A>"},
    };
    for (const Case& c : cases) {
        std::string line;
        bookmark_html::AppendLink(line, c.title, c.url);
        EXPECT_EQ(line, "    " + std::string(c.line) + "\n") << ::testing::PrintToString(std::string(c.title));
    }
}

// Export then import gives back the tags as the lists show them.
TEST(BookmarkHtmlTest, ReadingWhatWasWrittenGivesBackTheTags)
{
    struct Case {
        Link tag;
        Link read;
    };
    const Case cases[] = {
        {{"Less < more > less", "http://a/?x<y>z"}, {"Less < more > less", "http://a/?x<y>z"}},
        {{"Tom & Jerry &amp; &#39; &lt;", "http://a/?a=1&b=2&amp;"},
         {"Tom & Jerry &amp; &#39; &lt;", "http://a/?a=1&b=2&amp;"}},
        {{"\"Double\" and 'single'", "http://a/\"'"}, {"\"Double\" and 'single'", "http://a/\"'"}},
        {{"Wikipedia, die freie Enzyklop\xC3\xA4" "die \xE2\x80\x93 \xCE\x94 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80",
          "https://de.wikipedia.org/wiki/\xC3\x84"},
         {"Wikipedia, die freie Enzyklop\xC3\xA4" "die \xE2\x80\x93 \xCE\x94 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80",
          "https://de.wikipedia.org/wiki/\xC3\x84"}},
        {{"caf\x82 \xC9\xCD\xBB", "http://x/\x82"},
         {"caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", "http://x/\xC3\xA9"}},
        {{"<!-- not a comment --> ]]> <![CDATA[", "http://c/"}, {"<!-- not a comment --> ]]> <![CDATA[", "http://c/"}},
        {{"", "http://untitled/"}, {"http://untitled/", "http://untitled/"}},
    };
    Links tags;
    Links expected;
    for (const Case& c : cases) {
        tags.push_back(c.tag);
        expected.push_back(c.read);
        EXPECT_EQ(Read(bookmark_html::FileBytes({c.tag})), Links{c.read}) << ::testing::PrintToString(c.tag.title);
    }
    EXPECT_EQ(Read(bookmark_html::FileBytes(tags)), expected);
}

// An export of a browser: folders in folders, descriptions, separators and
// icons. Every link comes in document order; no folder's name is a link.
TEST(BookmarkHtmlTest, ReadsEveryLinkOfNestedFoldersInOrder)
{
    const std::string_view file =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
        "<!-- This is an automatically generated file.\r\n     DO NOT EDIT! -->\r\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n"
        "<TITLE>Bookmarks</TITLE>\r\n<H1>Bookmarks</H1>\r\n"
        "<DL><p>\r\n"
        "    <DT><H3 ADD_DATE=\"1\" LAST_MODIFIED=\"2\" PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks bar</H3>\r\n"
        "    <DL><p>\r\n"
        "        <DT><A HREF=\"https://one/\" ADD_DATE=\"3\" ICON=\"data:image/png;base64,iVBORw0KGgo=\">One</A>\r\n"
        "        <DT><H3 ADD_DATE=\"4\">Inner folder</H3>\r\n"
        "        <DL><p>\r\n"
        "            <DT><A HREF=\"https://two/\" ADD_DATE=\"5\" SHORTCUTURL=\"kw\">Two</A>\r\n"
        "            <DD>A description of Two\r\n"
        "            <DT><H3>Empty folder</H3>\r\n"
        "            <DL><p>\r\n"
        "            </DL><p>\r\n"
        "        </DL><p>\r\n"
        "        <HR>\r\n"
        "        <DT><A HREF=\"https://three/\">Three</A>\r\n"
        "    </DL><p>\r\n"
        "    <DT><A HREF=\"https://four/\" LAST_CHARSET=\"UTF-8\">Four</A>\r\n"
        "</DL><p>\r\n";
    EXPECT_EQ(Read(file), (Links{{"One", "https://one/"},
                                  {"Two", "https://two/"},
                                  {"Three", "https://three/"},
                                  {"Four", "https://four/"}}));
}

// What the parser makes of HTML of every kind, and what a tag keeps of it.
TEST(BookmarkHtmlTest, ReadsLinksAsTagsKeepThem)
{
    struct Case {
        const char* name;
        std::string_view html;
        Links links;
    };
    const Case cases[] = {
        {"lower case, quoted either way or not", "<a href='http://a/'>A</a><A href=http://b/>B</A>",
         {{"A", "http://a/"}, {"B", "http://b/"}}},
        {"no HREF, an empty one, one of blanks or control characters",
         "<a>x</a><a name=y>y</a><a href=\"\">z</a><a href=\" \t\n\">w</a><a href=\"\x01\xC2\x85\xE2\x80\xA8\">v</a>",
         {}},
        {"an HREF without a value", "<a href>x</a><a href=\"http://v/\">v</a>", {{"v", "http://v/"}}},
        {"the first of two HREFs", "<a href=\"http://1/\" href=\"http://2/\">t</a>", {{"t", "http://1/"}}},
        {"no text: the URL is the title", "<a href=\"http://a/\"></a><a href=\"http://b/  c\"> <b> </b> </a>",
         {{"http://a/", "http://a/"}, {"http://b/ c", "http://b/  c"}}},
        {"white space and markup in the text",
         "<a href=\"http://a/\">\n  Multi\r\n\tline  <b>bold</b><i> and</i>\n</a>",
         {{"Multi line bold and", "http://a/"}}},
        {"control characters",
         "<a href=\" \x01http://a/\tb\nc\x02" "d\x7F" "e \">a\x01" "b\x7F" "c\xC2\x85" "d\xE2\x80\xA8" "e</a>",
         {{"ab c d e", "http://a/bc%02d%7Fe"}}},
        {"entities",
         "<a href=\"http://a/?x=1&amp;y=&lt;&#39;&quot;&#x41;\">&amp;#0; &#0;&lt;script&gt; &nbsp;&euro;</a>",
         {{"&#0; <script> \xC2\xA0\xE2\x82\xAC", "http://a/?x=1&y=<'\"A"}}},
        {"unknown entities stay text", "<a href=\"http://a/&bogus;\">&bogus;</a>", {{"&bogus;", "http://a/&bogus;"}}},
        {"a link in a script is script",
         "<script>document.write('<a href=\"http://evil/\">e</a>')</script><a href=\"http://ok/\">ok</a>",
         {{"ok", "http://ok/"}}},
        {"a script in a link is no title",
         "<a href=\"http://a/\">T<script>var s = '<a href=x>';</script><style>a{}</style>t</a>", {{"Tt", "http://a/"}}},
        {"a link in a comment", "<!-- <a href=\"http://c/\">c</a> --><a href=\"http://ok/\">ok</a>",
         {{"ok", "http://ok/"}}},
        {"links do not nest", "<a href=\"http://o/\">outer <a href=\"http://i/\">inner</a> rest</a>",
         {{"outer", "http://o/"}, {"inner", "http://i/"}}},
        {"unclosed: an item or a folder ends the link",
         "<DL><p><DT><A HREF=\"http://1/\">One<DT><A HREF=\"http://2/\">Two<DT><H3>Folder</H3><DL><p><DT>"
         "<A HREF=\"http://3/\">Three",
         {{"One", "http://1/"}, {"Two", "http://2/"}, {"Three", "http://3/"}}},
        {"cut off inside a tag", "<a href=\"http://1/\">One</a><a href=\"http://2/",
         {{"One", "http://1/"}, {"http://2/", "http://2/"}}},
        {"no charset said: UTF-8", "<a href=\"http://a/\">caf\xC3\xA9</a>", {{"caf\xC3\xA9", "http://a/"}}},
        {"a charset said", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                           "<a href=\"http://a/\xE9\">caf\xE9 \x80</a>",
         {{"caf\xC3\xA9 \xE2\x82\xAC", "http://a/\xC3\xA9"}}},
        {"a byte that is no UTF-8 in a file that says it is",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\"><a href=\"http://a/\">A &\xA1t;</a>",
         {{"A &\xEF\xBF\xBDt;", "http://a/"}}},
        {"NUL bytes", "<a href=\"http://a/\">a\0b</a><a href=\"http://b/\">after</a>"sv,
         {{"a b", "http://a/"}, {"after", "http://b/"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Links links = Read(c.html);
        EXPECT_EQ(links, c.links);
        ExpectTagTexts(links);
    }
}

// Hostile files: what can be read is read, and a link whose text no entry
// field could show whole is left out and counted.
TEST(BookmarkHtmlTest, HostileFilesGiveWhatCanBeRead)
{
    const std::string huge(10 * 1024 * 1024, 'x');
    const std::string file = "<a href=\"http://1/\">One</a><a href=\"http://" + huge + "\">big URL</a>" +
                             "<a href=\"http://2/\">" + huge + "</a><a href=\"http://3/\">Three</a>";
    const bookmark_html::ReadResult read = bookmark_html::ReadLinks(file, kAll, kEntryFieldLength);
    EXPECT_EQ(read.links, (Links{{"One", "http://1/"}, {"Three", "http://3/"}}));
    EXPECT_EQ(read.found, 2u);
    EXPECT_EQ(read.tooLong, 2u);
    EXPECT_FALSE(read.outOfMemory);

    // A charset the bytes are not in: the link in front of them is read, and
    // nothing is written to the console.
    ::testing::internal::CaptureStderr();
    const Links converted = Read("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-2022-JP\">"
                                 "<a href=\"http://a/\">A</a> \xA1\x74 <a href=\"http://b/\">B</a>");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_FALSE(converted.empty());
    EXPECT_EQ(converted.front(), (Link{"A", "http://a/"}));

    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<div><dl><b>";
    deep += "<a href=\"http://deep/\">Deep</a>";
    EXPECT_EQ(Read(deep), (Links{{"Deep", "http://deep/"}}));

    // Bytes of every value, over and over: whatever comes out is fit for a
    // tag.
    std::string noise;
    unsigned state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245 + 12345;
        noise += static_cast<char>(state >> 16);
        if (i % 997 == 0)
            noise += "<a href=\"http://n/\">";
    }
    ExpectTagTexts(Read(noise));
}

// The parser takes a NUL byte for the end of its input everywhere but in a
// title's text, and it stops at bytes its charset cannot convert: such a
// file is read in part, and says where it stopped.
TEST(BookmarkHtmlTest, SaysWhereAFileReadInPartStopped)
{
    using bookmark_html::Stop;
    const std::string four = "<DL><p><DT><A HREF=\"http://1/\" ADD_DATE=\"1\">One</A><DT><A HREF=\"http://2/\">Two</A>"
                             "<DT><A HREF=\"http://3/\">Three</A><DT><A HREF=\"http://4/\">Four</A></DL><p>\n";
    const auto with = [&](std::string_view after, std::string_view inserted) {
        std::string file = four;
        file.insert(file.find(after) + after.size(), inserted);
        return file;
    };
    const auto utf16 = [](std::string_view text, bool littleEndian) {
        std::string file = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
        for (char c : text)
            file += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
        return file;
    };
    std::string large;
    for (int i = 0; i < 2000; ++i)
        large += "<DT><A HREF=\"http://x/\">x</A>";
    // The links a file read whole gives (none counted for one read in part).
    struct Case {
        const char* name;
        std::string file;
        Stop stop;
        std::size_t links;
    };
    const std::string fourWithoutEnd = four.substr(0, four.find("</DL>"));
    const Case cases[] = {
        {"in an HREF", with("HREF=\"http://2/", "\0x"sv), Stop::AtNulByte, 0},
        {"in an attribute's name", with("<DT><A HR", "\0"sv), Stop::AtNulByte, 0},
        {"in another attribute", with("ADD_DATE=\"", "\0"sv), Stop::AtNulByte, 0},
        {"between the links", with("One</A>", "\0"sv), Stop::AtNulByte, 0},
        {"behind the last tag", fourWithoutEnd + "\0"s, Stop::AtNulByte, 0},
        {"past the first piece the parser takes", with("Two</A>", large + "<a href=\"http://\0/\">"s),
         Stop::AtNulByte, 0},
        {"in a title: a blank", with(">Th", "\0"sv), Stop::AtEnd, 4},
        {"in the text behind the last tag", four + "\0"s, Stop::AtEnd, 4},
        {"UTF-16, little-endian", utf16(four, true), Stop::AtEnd, 4},
        {"UTF-16, big-endian", utf16(four, false), Stop::AtEnd, 4},
        {"bytes that are no characters of the charset",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-2022-JP\">"
         "<a href=\"http://a/\">A</a> \xA1\x74 <a href=\"http://b/\">B</a>",
         Stop::AtUnreadableBytes, 0},
        {"none of them", four, Stop::AtEnd, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bookmark_html::ReadResult read = bookmark_html::ReadLinks(c.file, kAll, kEntryFieldLength);
        EXPECT_EQ(read.stop, c.stop);
        if (c.stop == Stop::AtEnd) {
            EXPECT_EQ(read.found, c.links);
        }
        ExpectTagTexts(read.links);
    }
}

// A browser's own queries ("Most Visited", "Recent Tags") mean nothing
// outside it: their links are left out and counted, and take no room.
TEST(BookmarkHtmlTest, LeavesOutTheQueriesOfABrowser)
{
    const std::string file = "<DL><p>"
                             "<DT><A HREF=\"place:sort=8&maxResults=10\">Most Visited</A>"
                             "<DT><A HREF=\"http://1/\">One</A>"
                             "<DT><A HREF=\"PLACE:type=6\">Recent Tags</A>"
                             "<DT><A HREF=\" \tPlace:folder=TOOLBAR\">Toolbar</A>"
                             "<DT><A HREF=\"pla\nce:x\">Broken up</A>"
                             "<DT><A HREF=\"places:x\">Not one</A>"
                             "<DT><A HREF=\"http://place:80/\">Host</A>"
                             "<DT><A HREF=\"place\">Relative</A>"
                             "</DL><p>";
    const bookmark_html::ReadResult read = bookmark_html::ReadLinks(file, 3, kEntryFieldLength);
    EXPECT_EQ(read.links,
              (Links{{"One", "http://1/"}, {"Not one", "places:x"}, {"Host", "http://place:80/"}}));
    EXPECT_EQ(read.found, 4u);
    EXPECT_EQ(read.browserInternal, 4u);
    EXPECT_EQ(read.tooLong, 0u);
    EXPECT_EQ(read.stop, bookmark_html::Stop::AtEnd);
}

TEST(BookmarkHtmlTest, LinksPastTheRoomAreCountedNotKept)
{
    Links ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back({"t" + std::to_string(i), "http://" + std::to_string(i) + "/"});
    const bookmark_html::ReadResult read =
        bookmark_html::ReadLinks(bookmark_html::FileBytes(ten), 3, kEntryFieldLength);
    EXPECT_EQ(read.links, Links(ten.begin(), ten.begin() + 3));
    EXPECT_EQ(read.found, 10u);
    EXPECT_EQ(bookmark_html::ReadLinks(bookmark_html::FileBytes(ten), 0, kEntryFieldLength).found, 10u);
}

// A text's length counts as an entry field counts it: in characters of
// UTF-16, not in bytes.
TEST(BookmarkHtmlTest, TextLengthIsCountedAsAnEntryFieldCountsIt)
{
    struct Case {
        std::string text;
        bool fits;
    };
    const Case cases[] = {
        {"abcde", true},
        {"abcdef", false},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true},        // 5 characters, 10 bytes
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", false},  // 3 characters, 6 units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // As a title with room for 5, and as a URL after "u:" with room for 7.
        const std::pair<std::string, std::size_t> files[] = {
            {bookmark_html::FileBytes({{c.text, "u:"}}), 5},
            {bookmark_html::FileBytes({{"t", "u:" + c.text}}), 7},
        };
        for (const auto& [file, room] : files) {
            const bookmark_html::ReadResult read = bookmark_html::ReadLinks(file, kAll, room);
            EXPECT_EQ(read.links.size(), c.fits ? 1u : 0u);
            EXPECT_EQ(read.tooLong, c.fits ? 0u : 1u);
        }
    }
}

}  // namespace
