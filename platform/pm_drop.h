// Links dropped on a list box from another program: a link or a bookmark
// from a browser, a file from a file manager. The list box reads them from
// the drag and hands them to its owner with WM_DROPLINKS.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/pm_types.h"

// One dropped link as a tag takes it: UTF-8 texts of one line each. The URL
// is never empty; the title is the URL when the drag gave none.
struct DROPLINK {
    std::string title;
    std::string url;
};

// WM_DROPLINKS's mp2: the links of one drop, in the drag's order.
struct DROPLINKS {
    std::vector<DROPLINK> links;
    // The drag's text/html as UTF-8, empty where it held none: an <a href>
    // in it may name a link that came without a title.
    std::string html;
};

// What a drag holds in the formats links come in, each as the drag gave
// it; empty where it holds none.
struct DRAGLINKDATA {
    // text/x-moz-url: "url\ntitle" lines, UTF-16 (or UTF-8, as some
    // toolkits pass it on), possibly several pairs.
    std::string mozUrl;
    // text/uri-list: one URL a line, '#' lines are comments.
    std::string uriList;
    // text/plain, UTF-8: taken only when every line that is not blank is a
    // URL (a scheme, a colon and no blanks).
    std::string plainText;
    // _NETSCAPE_URL: "url\ntitle", UTF-8, as browsers offer a link on X11.
    std::string netscapeUrl;
    // text/html, UTF-16 or UTF-8 as x-moz-url: handed on as it is.
    std::string html;
};

// The links of a drag, read from the first of the formats that holds any:
// x-moz-url, then uri-list, then _NETSCAPE_URL, then plain text. A link that
// came without a title takes the title an x-moz-url or _NETSCAPE_URL pair
// gives its URL. Links without a URL are left out; no links when none of
// the formats holds one. The HTML goes along as UTF-8.
// Every title and URL is made one line: each run of line breaks, tabs and
// other control characters becomes one blank, and blanks at either end go.
DROPLINKS LinksOfDrag(const DRAGLINKDATA& data);

// A link in the formats browsers offer one in, for the clipboard: x-moz-url
// ("url\ntitle", UTF-16LE), uri-list, text/html (an <a href> with its texts
// escaped) and the URL as plain text; no _NETSCAPE_URL. Title and URL are
// UTF-8. LinksOfDrag reads them back as the link.
DRAGLINKDATA LinkFormats(std::string_view title, std::string_view url);

// The clipboard holds one link, in the formats LinkFormats gives, from a
// tag's texts (UTF-8, or code page 850 where they are not valid UTF-8).
// FALSE when the clipboard could not be had.
BOOL WinSetClipboardLink(std::string_view title, std::string_view url);
// The links the clipboard holds, read as those of a drag.
DROPLINKS WinQueryClipboardLinks();
