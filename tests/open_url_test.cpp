// Which addresses go to the desktop's default handler: web and file
// addresses only, whatever else a tag may hold.
#include <gtest/gtest.h>

#include <string>

#include "platform/pm.h"

namespace {

struct UrlCase {
    const char* url;
    bool opened;
    // What the desktop gets, for an address that is opened.
    const char* handedOn = "";
};

const UrlCase kCases[] = {
    {"http://www.example.com/", true, "http://www.example.com/"},
    {"https://doc.qt.io/qt-6/qurl.html#details", true, "https://doc.qt.io/qt-6/qurl.html#details"},
    {"ftp://ftp.example.org/pub/", true, "ftp://ftp.example.org/pub/"},
    {"file:///home/user/page.html", true, "file:///home/user/page.html"},
    // The scheme in any case, after blanks.
    {"HTTP://EXAMPLE.COM/A", true, "http://example.com/A"},
    {"  \thTTpS://example.com/", true, "https://example.com/"},
    {"FILE:///tmp/x", true, "file:///tmp/x"},
    {"http://example.com/a b  ", true, "http://example.com/a%20b"},
    // Bytes that are not UTF-8 are the code page's characters.
    {"http://example.com/\x81", true, "http://example.com/%C3%BC"},
    // Scripts, inline documents, mail and other schemes.
    {"javascript:alert(1)", false},
    {"  JavaScript:alert(1)", false},
    {"data:text/html,<script>alert(1)</script>", false},
    {"mailto:someone@example.com", false},
    {"vbscript:msgbox", false},
    {"smb://server/share", false},
    {"ssh://host/", false},
    {"httpx://example.com/", false},
    {"xhttp://example.com/", false},
    // A command, a path, a relative text, nothing.
    {"xterm -e rm -rf ~", false},
    {"/usr/bin/xterm", false},
    {"www.example.com", false},
    {"example.com/page", false},
    {"", false},
    {"   ", false},
    // A web scheme without a host, a file scheme without an absolute path.
    {"http:", false},
    {"https:///path", false},
    {"http:javascript:alert(1)", false},
    {"file:", false},
    {"file:relative/page.html", false},
};

TEST(OpenUrlTest, OnlyWebAndFileAddressesMayBeOpened)
{
    for (const UrlCase& c : kCases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlMayBeOpened(c.url), c.opened);
    }
    EXPECT_FALSE(UrlMayBeOpened(nullptr));
}

TEST(OpenUrlTest, HandsOnWhatMayBeOpenedAndNothingElse)
{
    UrlSeam seam;
    for (const UrlCase& c : kCases) {
        SCOPED_TRACE(c.url);
        seam.opened.clear();
        EXPECT_EQ(WinOpenUrl(c.url), c.opened ? TRUE : FALSE);
        if (c.opened)
            EXPECT_EQ(seam.opened, std::vector<std::string>{c.handedOn});
        else
            EXPECT_TRUE(seam.opened.empty());
    }
}

TEST(OpenUrlTest, ADesktopThatCannotOpenTheAddressIsReported)
{
    UrlSeam seam;
    seam.answer = FALSE;
    EXPECT_EQ(WinOpenUrl("http://example.com/"), FALSE);
    EXPECT_EQ(seam.opened, std::vector<std::string>{"http://example.com/"});
}

}  // namespace
