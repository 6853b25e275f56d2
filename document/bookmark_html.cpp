#include "document/bookmark_html.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/text_codec.h"

namespace bookmark_html {
namespace {

// What the browsers write in front of the links and behind them. The
// security policy keeps a page of links that is opened in a browser from
// running a script.
constexpr std::string_view kHead =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
    "<!-- This is an automatically generated file.\n"
    "     It will be read and overwritten.\n"
    "     DO NOT EDIT! -->\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
    "<meta http-equiv=\"Content-Security-Policy\""
    " content=\"default-src 'self'; script-src 'none'; img-src data: *; object-src 'none'\">\n"
    "<TITLE>Bookmarks</TITLE>\n"
    "<H1>Bookmarks</H1>\n"
    "<DL><p>\n";
constexpr std::string_view kTail = "</DL><p>\n";

// C0 control characters (line ends and tabs among them), and DEL.
bool IsControl(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

bool IsBlankOrControl(unsigned char byte)
{
    return byte <= 0x20 || byte == 0x7F;
}

// The escaped form of text in an attribute value or an element's content:
// the five characters that browsers' readers decode.
void AppendEscaped(std::string& out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
}

// A URL as a browser takes it: without the blanks and control characters
// around it, without tabs and line ends, other control characters
// percent-encoded.
std::string CleanUrl(std::string_view raw)
{
    std::size_t begin = 0;
    std::size_t end = raw.size();
    while (begin < end && IsBlankOrControl(static_cast<unsigned char>(raw[begin])))
        ++begin;
    while (end > begin && IsBlankOrControl(static_cast<unsigned char>(raw[end - 1])))
        --end;
    std::string url;
    url.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(raw[i]);
        if (byte == '\t' || byte == '\n' || byte == '\r')
            continue;
        if (IsControl(byte)) {
            constexpr char kHex[] = "0123456789ABCDEF";
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0x0F];
            continue;
        }
        url += static_cast<char>(byte);
    }
    return url;
}

// The length of the blank, control character or line separator at text[i]
// in UTF-8 (C1 controls and U+2028, U+2029 too), or 0 for another character.
// Pieces from the parser end at a character's end.
std::size_t BlankLength(std::string_view text, std::size_t i)
{
    const auto byte = static_cast<unsigned char>(text[i]);
    if (IsBlankOrControl(byte))
        return 1;
    const auto next = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0; };
    if (byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F)
        return 2;
    if (byte == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9))
        return 3;
    return 0;
}

// The text with every byte that is no part of a valid UTF-8 character
// replaced by U+FFFD, as browsers decode UTF-8. The parser lets such bytes
// through now and then (in a broken entity of a file that says it is UTF-8).
void MakeValidUtf8(std::string& text)
{
    if (platform::IsValidUtf8(text))
        return;
    std::string valid;
    valid.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view character = std::string_view(text).substr(i, length);
        if (character.size() == length && platform::IsValidUtf8(character)) {
            valid += character;
            i += length;
        } else {
            valid += "\xEF\xBF\xBD";
            ++i;
        }
    }
    text = std::move(valid);
}

// Whether text holds nothing but blanks and control characters.
bool ShowsNothing(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t blank = BlankLength(text, i);
        if (blank == 0)
            return false;
        i += blank - 1;
    }
    return true;
}

// Whether a URL is a query of a browser's own bookmarks, history or tags:
// place: in any letter case.
bool IsBrowserInternal(std::string_view url)
{
    constexpr std::string_view kScheme = "place:";
    if (url.size() < kScheme.size())
        return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        const auto byte = static_cast<unsigned char>(url[i]);
        const char lower = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : static_cast<char>(byte);
        if (lower != kScheme[i])
            return false;
    }
    return true;
}

// A title's text with its white space and control characters collapsed into
// single blanks, built as the parser hands it over in pieces.
struct CollapsedText {
    std::string text;
    bool blankPending = false;
    // More bytes came than the longest text allowed may have.
    bool overflow = false;

    void Append(std::string_view piece, std::size_t maxBytes)
    {
        if (overflow)
            return;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const std::size_t blank = BlankLength(piece, i);
            if (blank > 0) {
                blankPending = blankPending || !text.empty();
                i += blank - 1;
                continue;
            }
            if (blankPending)
                text += ' ';
            blankPending = false;
            text += piece[i];
        }
        if (text.size() > maxBytes) {
            overflow = true;
            std::string().swap(text);
        }
    }
};

// The state of one read, reached from the parser's callbacks.
struct Reader {
    std::size_t maxLinks = 0;
    std::size_t maxTextLength = 0;
    // A text of more bytes than this is longer than maxTextLength characters
    // for sure: a character takes at most three bytes a unit.
    std::size_t maxTextBytes = 0;
    ReadResult result;

    // The link whose element is open: links do not nest, a link begun inside
    // another ends that one.
    bool inLink = false;
    std::string href;
    bool hrefTooLong = false;
    CollapsedText title;

    bool TooLong(std::string_view text) const { return platform::DisplayLength(text) > maxTextLength; }

    void BeginLink(const char* hrefValue)
    {
        // An A without an HREF is no link, but it still ends the one before.
        EndLink();
        title = CollapsedText{};
        href.clear();
        hrefTooLong = false;
        if (hrefValue != nullptr) {
            const std::size_t length = std::strlen(hrefValue);
            hrefTooLong = length > maxTextBytes;
            if (!hrefTooLong) {
                href = CleanUrl(std::string_view(hrefValue, length));
                MakeValidUtf8(href);
            }
        }
        // An HREF of blanks and control characters leads nowhere.
        inLink = hrefTooLong || !ShowsNothing(href);
    }

    void EndLink()
    {
        if (!inLink)
            return;
        inLink = false;
        if (!hrefTooLong && IsBrowserInternal(href)) {
            ++result.browserInternal;
            return;
        }
        MakeValidUtf8(title.text);
        if (hrefTooLong || title.overflow || TooLong(href) || TooLong(title.text)) {
            ++result.tooLong;
            return;
        }
        ++result.found;
        if (result.links.size() >= maxLinks)
            return;
        if (title.text.empty()) {
            CollapsedText fromUrl;
            fromUrl.Append(href, maxTextBytes);
            title = std::move(fromUrl);
        }
        result.links.push_back(Link{std::move(title.text), std::move(href)});
    }
};

Reader& ReaderOf(void* context)
{
    return *static_cast<Reader*>(static_cast<htmlParserCtxtPtr>(context)->_private);
}

// The HTML parser hands over element and attribute names in lower case.
bool Named(const xmlChar* name, const char* expected)
{
    return name != nullptr && std::strcmp(reinterpret_cast<const char*>(name), expected) == 0;
}

bool IsLink(const xmlChar* name)
{
    return Named(name, "a");
}

// The elements that make up the lists and folders of a bookmark file. A
// link left open in front of one ends there: a folder's name or the next
// item is no part of its title.
bool EndsOpenLink(const xmlChar* name)
{
    for (const char* structure : {"dl", "dt", "dd", "ul", "ol", "li", "h1", "h2", "h3", "h4", "h5", "h6"}) {
        if (Named(name, structure))
            return true;
    }
    return false;
}

void StartElement(void* context, const xmlChar* name, const xmlChar** attributes)
{
    Reader& reader = ReaderOf(context);
    if (EndsOpenLink(name))
        reader.EndLink();
    if (!IsLink(name))
        return;
    const char* href = nullptr;
    for (const xmlChar** attribute = attributes; attribute != nullptr && attribute[0] != nullptr; attribute += 2) {
        if (std::strcmp(reinterpret_cast<const char*>(attribute[0]), "href") == 0) {
            href = reinterpret_cast<const char*>(attribute[1]);
            break;
        }
    }
    // <A HREF> with no value at all counts as an empty HREF.
    reader.BeginLink(href);
}

void EndElement(void* context, const xmlChar* name)
{
    if (IsLink(name))
        ReaderOf(context).EndLink();
}

void Characters(void* context, const xmlChar* characters, int length)
{
    Reader& reader = ReaderOf(context);
    if (!reader.inLink || length <= 0)
        return;
    reader.title.Append(std::string_view(reinterpret_cast<const char*>(characters), static_cast<std::size_t>(length)),
                        reader.maxTextBytes);
}

// The text of scripts and style sheets is no text a reader sees.
void IgnoreText(void*, const xmlChar*, int) {}

// Reports of errors that belong to no parser (a charset that cannot be
// converted) go nowhere, as the parser's own do.
void Silent(void*, const char*, ...) {}

// The bytes the parser has not taken yet. It takes them a piece at a time
// and keeps no copy of the whole.
struct Source {
    std::string_view rest;
};

int ReadPiece(void* context, char* buffer, int length)
{
    Source& source = *static_cast<Source*>(context);
    const std::size_t piece = std::min(source.rest.size(), static_cast<std::size_t>(std::max(length, 0)));
    std::memcpy(buffer, source.rest.data(), piece);
    source.rest.remove_prefix(piece);
    return static_cast<int>(piece);
}

// Whether the parser read its input to the end. It ends where the character
// it reads next is a NUL, which at the end of its input is the end; in
// front of it, a NUL of the file. A conversion from the file's charset that
// failed ends its input early.
Stop WhereReadingEnded(htmlParserCtxtPtr parser, const Source& source)
{
    const xmlParserInputPtr input = parser->input;
    if (input == nullptr)
        return source.rest.empty() ? Stop::AtEnd : Stop::AtUnreadableBytes;
    if (input->cur != nullptr && input->end != nullptr && input->cur < input->end && *input->cur == 0)
        return Stop::AtNulByte;
    if (input->buf != nullptr && input->buf->error != 0)
        return Stop::AtUnreadableBytes;
    if (!source.rest.empty() || (input->cur != nullptr && input->cur < input->end))
        return Stop::AtUnreadableBytes;
    return Stop::AtEnd;
}

}  // namespace

void AppendHead(std::string& out)
{
    out += kHead;
}

void AppendLink(std::string& out, std::string_view title, std::string_view url)
{
    std::string shownTitle = platform::ShownAsUtf8(title);
    for (char& c : shownTitle) {
        if (IsControl(static_cast<unsigned char>(c)))
            c = ' ';
    }
    out += "    <DT><A HREF=\"";
    AppendEscaped(out, CleanUrl(platform::ShownAsUtf8(url)));
    out += "\">";
    AppendEscaped(out, shownTitle);
    out += "</A>\n";
}

void AppendTail(std::string& out)
{
    out += kTail;
}

std::string FileBytes(const std::vector<Link>& links)
{
    std::string out;
    AppendHead(out);
    for (const Link& link : links)
        AppendLink(out, link.title, link.url);
    AppendTail(out);
    return out;
}

ReadResult ReadLinks(std::string_view bytes, std::size_t maxLinks, std::size_t maxTextLength)
{
    Reader reader;
    reader.maxLinks = maxLinks;
    reader.maxTextLength = maxTextLength;
    reader.maxTextBytes = maxTextLength > SIZE_MAX / 3 ? SIZE_MAX : maxTextLength * 3;
    if (bytes.empty())
        return reader.result;

    xmlInitParser();
    htmlParserCtxtPtr parser = htmlNewParserCtxt();
    if (parser == nullptr) {
        reader.result.outOfMemory = true;
        return reader.result;
    }
    // Only the callbacks below: no tree is built, no entity or document is
    // fetched, and nothing is reported.
    std::memset(parser->sax, 0, sizeof *parser->sax);
    parser->sax->startElement = StartElement;
    parser->sax->endElement = EndElement;
    parser->sax->characters = Characters;
    parser->sax->ignorableWhitespace = Characters;
    parser->sax->cdataBlock = IgnoreText;
    parser->_private = &reader;

    // Bytes that are valid UTF-8 are read as UTF-8, whatever the file says:
    // left alone, the parser reads a file that declares no charset as
    // ISO-8859-1.
    const char* encoding = platform::IsValidUtf8(bytes) ? "UTF-8" : nullptr;
    Source source{bytes};
    const xmlGenericErrorFunc report = xmlGenericError;
    void* const reportContext = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(nullptr, Silent);
    const htmlDocPtr document =
        htmlCtxtReadIO(parser, ReadPiece, nullptr, &source, nullptr, encoding,
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    xmlSetGenericErrorFunc(reportContext, report);
    if (document != nullptr)
        xmlFreeDoc(document);
    // A link still open at the end of the file ends there.
    reader.EndLink();
    if (parser->errNo == XML_ERR_NO_MEMORY)
        reader.result.outOfMemory = true;
    reader.result.stop = WhereReadingEnded(parser, source);
    htmlFreeParserCtxt(parser);
    return std::move(reader.result);
}

}  // namespace bookmark_html
