// Reading the links of a drag: the formats browsers and file managers give
// them in, in the order of preference, and texts that can never break the
// file's lines.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/pm.h"

namespace {

using namespace std::literals;

using Links = std::vector<std::pair<std::string, std::string>>;

// UTF-16 bytes as a browser writes them, little-endian unless asked.
std::string Utf16(std::u16string_view text, bool bigEndian = false)
{
    // Each unit becomes two bytes: U+00E9 gives E9 00, or 00 E9 when big-endian. A character
    // beyond U+FFFF is already two units in the literal and needs no care here. No byte order mark
    // is added; a case that wants one starts its text with U+FEFF.
    std::string bytes;
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Builds a drag from its formats; one left empty counts as having nothing to give. The order of
// the parameters is not the order of preference: the cases put netscape before plain, though it
// comes after it here.
DRAGLINKDATA Drag(std::string moz, std::string uriList, std::string plain, std::string netscape = "",
                  std::string html = "")
{
    DRAGLINKDATA data;
    data.mozUrl = std::move(moz);
    data.uriList = std::move(uriList);
    data.plainText = std::move(plain);
    data.netscapeUrl = std::move(netscape);
    data.html = std::move(html);
    return data;
}

// A drag with x-moz-url alone. It takes bytes, not text, so that a case can choose UTF-16 of
// either order or UTF-8.
DRAGLINKDATA Moz(std::string bytes)
{
    return Drag(std::move(bytes), "", "");
}

// A drag with a URI list alone, so its links have no titles and each URL serves as its own.
DRAGLINKDATA UriList(std::string bytes)
{
    return Drag("", std::move(bytes), "");
}

// A drag with plain text alone, the format read most strictly: its lines must look like URLs.
DRAGLINKDATA Plain(std::string text)
{
    return Drag("", "", std::move(text));
}

// The links are expected in the order of the drag; an empty list says that the drag holds no link.
struct DragCase {
    const char* name;
    DRAGLINKDATA data;
    Links links;  // {title, url}
};

const DragCase kCases[] = {
    // x-moz-url: "url\ntitle" pairs.
    {"MozUrlWithTitle", Moz(Utf16(u"https://www.example.org/a\nExample A")),
     {{"Example A", "https://www.example.org/a"}}},
    {"MozUrlSeveralPairs", Moz(Utf16(u"http://a.example/\nFirst\nhttp://b.example/\nSecond\nhttp://c.example/\nThird")),
     {{"First", "http://a.example/"}, {"Second", "http://b.example/"}, {"Third", "http://c.example/"}}},
    {"MozUrlTitleMissingOrEmptyIsTheUrl", Moz(Utf16(u"http://a.example/\n\nhttp://b.example/")),
     {{"http://a.example/", "http://a.example/"}, {"http://b.example/", "http://b.example/"}}},
    {"MozUrlBigEndianWithByteOrderMark", Moz(Utf16(u"\uFEFFhttp://a.example/\nBig", true)), {{"Big", "http://a.example/"}}},
    {"MozUrlLittleEndianWithByteOrderMark", Moz(Utf16(u"\uFEFFhttp://a.example/\nLittle")),
     {{"Little", "http://a.example/"}}},
    {"MozUrlHandedOnAsUtf8", Moz("http://a.example/\nCaf\xC3\xA9"), {{"Caf\xC3\xA9", "http://a.example/"}}},
    {"MozUrlNulTerminatedWithTrailingLineEnd", Moz(Utf16(u"http://a.example/\nA\n\0"sv)),
     {{"A", "http://a.example/"}}},
    {"MozUrlTitleStoredAsUtf8", Moz(Utf16(u"http://a.example/\nCaf\u00E9 \u2615 \U0001F600")),
     {{"Caf\xC3\xA9 \xE2\x98\x95 \xF0\x9F\x98\x80", "http://a.example/"}}},
    {"MozUrlPairWithoutUrlIsSkipped", Moz(Utf16(u" \nNo address\nhttp://b.example/\nB")), {{"B", "http://b.example/"}}},
    // A bookmarklet is read as a link like any other; the drop then refuses
    // it, as Open in Browser would.
    {"MozUrlScriptIsKeptAsText", Moz(Utf16(u"javascript:void(0)\nBookmarklet")), {{"Bookmarklet", "javascript:void(0)"}}},
    // Control characters never reach a tag: each run is one blank.
    {"MozUrlControlsInTitleAndUrl", Moz(Utf16(u"  http://a.example/\r\u0000x \nOne\t\tTwo\rThree\u0001\u007F\u0085Four\u2028Five\u2029 "sv)),
     {{"One Two Three Four Five", "http://a.example/ x"}}},
    {"MozUrlWithCrLfLineEnds", Moz(Utf16(u"http://a.example/\r\nA\r\nhttp://b.example/\r\nB\r\n")),
     {{"A", "http://a.example/"}, {"B", "http://b.example/"}}},
    {"MozUrlOnlyControlsIsNoLink", Moz(Utf16(u"\r\t\u0000\n\r"sv)), {}},
    // x-moz-url is preferred for its titles; an empty one gives way.
    {"MozUrlBeforeUriListAndText",
     Drag(Utf16(u"http://a.example/\nTitled"), "http://b.example/\r\n", "http://c.example/"),
     {{"Titled", "http://a.example/"}}},
    {"EmptyMozUrlGivesWayToUriList", Drag(Utf16(u"\n"), "http://b.example/\r\n", "http://c.example/"),
     {{"http://b.example/", "http://b.example/"}}},
    // uri-list: lines, comments skipped, CR LF or LF.
    {"UriListWithCommentsAndCrLf",
     UriList("# dragged from a file manager\r\nfile:///home/user/My%20Page.html\r\n#another\r\nhttps://b.example/x\r\n"),
     {{"file:///home/user/My%20Page.html", "file:///home/user/My%20Page.html"},
      {"https://b.example/x", "https://b.example/x"}}},
    {"UriListWithLf", UriList("http://a.example/\nhttp://b.example/"),
     {{"http://a.example/", "http://a.example/"}, {"http://b.example/", "http://b.example/"}}},
    {"UriListNulAndTabsInALine", UriList("http://a.example/\0tail\t\r\n"s),
     {{"http://a.example/ tail", "http://a.example/ tail"}}},
    {"UriListOfCommentsGivesWayToText", Drag("", "# nothing\r\n\r\n", "http://c.example/"),
     {{"http://c.example/", "http://c.example/"}}},
    // Plain text: every line that is not blank a URL.
    {"PlainUrl", Plain("https://www.example.org/page?q=1#top"),
     {{"https://www.example.org/page?q=1#top", "https://www.example.org/page?q=1#top"}}},
    {"PlainUrlsOnLinesWithBlankLines", Plain("  http://a.example/ \r\n\r\n\thttp://b.example/\n"),
     {{"http://a.example/", "http://a.example/"}, {"http://b.example/", "http://b.example/"}}},
    {"PlainScriptUrl", Plain("javascript:alert(1)"), {{"javascript:alert(1)", "javascript:alert(1)"}}},
    {"PlainProseIsNoLink", Plain("Read this: https://a.example/"), {}},
    {"PlainCommandIsNoLink", Plain("xterm -e rm -rf ~"), {}},
    {"PlainUrlBesideProseIsNoLink", Plain("https://a.example/\nand some words"), {}},
    {"PlainDrivePathIsNoLink", Plain("C:\\Users\\me"), {}},
    {"PlainSchemeWithNothingAfterIsNoLink", Plain("http:"), {}},
    {"PlainSchemeStartingWithADigitIsNoLink", Plain("1http://a.example/"), {}},
    {"PlainBlankLinesAreNoLink", Plain("\r\n \t\n"), {}},
    // _NETSCAPE_URL: a browser's link on X11, where the URI list has no
    // titles and x-moz-url may not be offered at all.
    {"NetscapeUrlAlone", Drag("", "", "", "https://a.example/x\nCaf\xC3\xA9 page"), {{"Caf\xC3\xA9 page", "https://a.example/x"}}},
    {"NetscapeUrlTitlesTheUriListLink",
     Drag("", "https://b.example/\r\nhttps://a.example/\r\n", "https://b.example/", "https://a.example/\nA"),
     {{"https://b.example/", "https://b.example/"}, {"A", "https://a.example/"}}},
    {"NetscapeUrlGivesWayToMozUrl", Drag(Utf16(u"http://a.example/\nFrom moz"), "", "", "http://a.example/\nOther"),
     {{"From moz", "http://a.example/"}}},
    {"NetscapeUrlBeforeText", Drag("", "", "http://b.example/", "http://a.example/\nA"), {{"A", "http://a.example/"}}},
    {"NothingAtAll", DRAGLINKDATA{}, {}},
};

// Turns the program's links into pairs, title first, which GoogleTest can compare and print
// without help.
Links Read(const DRAGLINKDATA& data)
{
    Links links;
    // The range is a data member of the returned object, which keeps the whole object alive until
    // the loop ends. A member function that returns a reference would not do so in every language
    // version.
    for (const DROPLINK& link : LinksOfDrag(data).links)
        links.emplace_back(link.title, link.url);
    return links;
}

// Looks for the ASCII controls and DEL, byte by byte. U+0085, U+2028 and U+2029 are several bytes
// from 0x80 up in UTF-8 and pass unseen here; the expected texts of the table cover them.
bool HoldsAControl(const std::string& text)
{
    for (const char c : text) {
        // Where char is signed, the byte 0xC3 is negative and would count as less than 0x20, so
        // every accented letter would be taken for a control.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

TEST(DropLinksTest, ReadsTheLinksOfEachFormat)
{
    for (const DragCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Links links = Read(c.data);
        EXPECT_EQ(links, c.links);
        // Checked on the links read, not on the expected ones, so the rule is tested for each row
        // on its own, even one whose expected text were wrong.
        for (const auto& [title, url] : links) {
            EXPECT_FALSE(HoldsAControl(title));
            EXPECT_FALSE(HoldsAControl(url));
            EXPECT_FALSE(url.empty());
        }
    }
}

// The HTML goes along as UTF-8 for the titles above, whatever it came in,
// and only with links.
TEST(DropLinksTest, HandsTheHtmlOnAsUtf8)
{
    // The byte order mark is dropped along with the change to UTF-8. The last row has an anchor in
    // its HTML but no link in another format: the HTML is no source of links by itself, and so
    // nothing is handed on.
    const struct {
        const char* name;
        std::string html;
        std::string uriList;
        std::string expected;
    } cases[] = {
        {"Utf8", "<meta charset='utf-8'><a href=\"http://a.example/\">Caf\xC3\xA9</a>", "http://a.example/",
         "<meta charset='utf-8'><a href=\"http://a.example/\">Caf\xC3\xA9</a>"},
        {"Utf16WithByteOrderMark", Utf16(u"\uFEFF<a href=\"http://a.example/\">Caf\u00E9</a>"), "http://a.example/",
         "<a href=\"http://a.example/\">Caf\xC3\xA9</a>"},
        {"WithoutLinks", "<a href=\"http://a.example/\">A</a>", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The links come from the URI list alone, so an empty list is enough to make a drag
        // without links.
        EXPECT_EQ(LinksOfDrag(Drag("", c.uriList, "", "", c.html)).html, c.expected);
    }
}

}  // namespace
