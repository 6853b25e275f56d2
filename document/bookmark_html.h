// Bookmark files: the HTML file in which every browser exports its bookmarks
// and from which it imports them (<!DOCTYPE NETSCAPE-Bookmark-file-1>). Plain
// functions over bytes.
//
// Written: the header the browsers write, then one line a tag,
//     <DT><A HREF="url">title</A>
// inside one <DL><p> list, in UTF-8, every text escaped.
//
// Read: every <A HREF> of the document in document order, whatever folders
// (<H3> and nested <DL>) hold it; a folder's name is no link. The file goes
// through libxml2's HTML parser, which recovers from any markup and decodes
// the charset the file declares.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bookmark_html {

struct Link {
    std::string title;
    std::string url;
    bool operator==(const Link&) const = default;
};

// The file from its beginning to the list's opening line, one tag's line,
// and the end of the file. A text that is not valid UTF-8 is written as the
// program shows it (code page 850); control characters, which no line of a
// bookmark file may hold, become blanks in a title and are dropped (tab,
// line ends) or percent-encoded in a URL.
void AppendHead(std::string& out);
void AppendLink(std::string& out, std::string_view title, std::string_view url);
void AppendTail(std::string& out);
// A whole file of these links.
std::string FileBytes(const std::vector<Link>& links);

// Where the reading of a file ended. The parser takes a NUL byte for the
// end of its input (only in a title's text does it read on), and it stops
// at bytes it cannot convert from the file's charset; the links behind them
// are then never seen.
enum class Stop {
    AtEnd,              // the whole file was read
    AtNulByte,          // at a NUL byte (a NUL character of a UTF-16 file)
    AtUnreadableBytes,  // at bytes that are no characters of the charset
};

struct ReadResult {
    // The links in document order, at most the number asked for.
    std::vector<Link> links;
    // Every usable link of the file, those past the number asked for too.
    std::size_t found = 0;
    // Links left out because a text is longer than the length asked for.
    std::size_t tooLong = 0;
    // Links left out because their URL is a query of a browser's own, which
    // means nothing outside it: place: (in any letter case).
    std::size_t browserInternal = 0;
    // Where the reading ended: the links are those in front of it.
    Stop stop = Stop::AtEnd;
    // The parser ran out of memory: what was read is incomplete.
    bool outOfMemory = false;
};

// Reads the links of a bookmark file (any bytes). Bytes that are valid UTF-8
// are read as UTF-8, others in the charset the file declares (ISO-8859-1
// when it declares none). Texts come back as UTF-8 in the form a tag keeps
// them: a title with its white space and control characters (C0 and C1,
// DEL, the line and paragraph separators) collapsed into single blanks and
// trimmed, the URL so made when the link has no text; a URL as a browser
// takes it (see AppendLink). A link without an HREF, or with one of nothing
// but blanks and control characters, is no link. Texts longer than
// maxTextLength characters (as an entry field counts them) leave their link
// out, and so does a URL of a browser's own queries.
ReadResult ReadLinks(std::string_view bytes, std::size_t maxLinks, std::size_t maxTextLength);

}  // namespace bookmark_html
