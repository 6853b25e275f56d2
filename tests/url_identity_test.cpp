// The normal form of URLs that decides which tags link to the same address:
// what is made alike, what stays apart, and text that is no URL of the
// scheme://authority form.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "document/url_identity.h"

namespace {

struct Case {
    const char* url;
    const char* normal;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << '"' << c.url << '"';
}

class NormalUrlTest : public ::testing::TestWithParam<Case> {};

TEST_P(NormalUrlTest, GivesTheNormalForm)
{
    const Case& c = GetParam();
    EXPECT_EQ(NormalUrl(c.url), c.normal);
    EXPECT_EQ(NormalUrl(NormalUrl(c.url)), c.normal) << "the normal form of a normal form is itself";
}

INSTANTIATE_TEST_SUITE_P(
    MadeAlike, NormalUrlTest,
    ::testing::Values(
        // Scheme and host in lower case; the path keeps its case.
        Case{"HTTP://Example.COM/Path/File.HTML", "http://example.com/Path/File.HTML"},
        Case{"hTTps://WWW.Example.org/", "https://www.example.org/"},
        // The default port goes, any other port stays.
        Case{"http://example.com:80/a", "http://example.com/a"},
        Case{"HTTPS://EXAMPLE.COM:443", "https://example.com/"},
        Case{"http://example.com:443/", "http://example.com:443/"},
        Case{"https://example.com:80/", "https://example.com:80/"},
        Case{"http://example.com:8080/", "http://example.com:8080/"},
        Case{"ftp://Example.com:21/pub", "ftp://example.com:21/pub"},
        // An empty path is "/".
        Case{"http://example.com", "http://example.com/"},
        Case{"http://example.com?q=1", "http://example.com/?q=1"},
        Case{"http://example.com#top", "http://example.com/#top"},
        Case{"file:///home/user/page.html", "file:///home/user/page.html"},
        // Escapes of unreserved characters are decoded, everywhere; the
        // others keep their escape, with hex digits in upper case.
        Case{"http://example.com/%7Euser/%41%62%2d%2E%5F%30", "http://example.com/~user/Ab-._0"},
        Case{"http://example.com/a%2fb%3a?x=%3d%7e#%2a", "http://example.com/a%2Fb%3A?x=%3D~#%2A"},
        Case{"http://example.com/caf%c3%a9", "http://example.com/caf%C3%A9"},
        Case{"http://ex%41mple.COM/", "http://example.com/"},
        Case{"http://example.com:8%30/", "http://example.com/"},
        Case{"http://Ex%C3%A9mple.com/", "http://ex%C3%A9mple.com/"},
        // A percent sign that starts no escape stays as it is.
        Case{"http://example.com/100%/%zz%4", "http://example.com/100%/%zz%4"},
        Case{"http://example.com/%%41", "http://example.com/%A"},
        // The user part keeps its case; a host in brackets keeps its colons.
        Case{"http://User:Pass@Example.com:80/", "http://User:Pass@example.com/"},
        Case{"http://[2001:DB8::1]:80/", "http://[2001:db8::1]/"},
        Case{"http://[2001:db8::1]:8080", "http://[2001:db8::1]:8080/"},
        // Non-ASCII bytes of a host are left alone.
        Case{"http://B\xC3\x9C" "cher.example/", "http://b\xC3\x9C" "cher.example/"}));

INSTANTIATE_TEST_SUITE_P(
    LeftApart, NormalUrlTest,
    ::testing::Values(
        // No guessing: trailing slashes, the order of a query, a "www." and
        // an empty port are as written.
        Case{"http://example.com/path", "http://example.com/path"},
        Case{"http://example.com/path/", "http://example.com/path/"},
        Case{"http://example.com/?b=2&a=1", "http://example.com/?b=2&a=1"},
        Case{"http://www.example.com/", "http://www.example.com/"},
        Case{"http://example.com:/", "http://example.com:/"},
        // Text that is not scheme://authority is compared as its bytes.
        Case{"mailto:Someone@Example.COM", "mailto:Someone@Example.COM"},
        Case{"HTTP:example.com", "HTTP:example.com"},
        Case{"Example.COM/%7e", "Example.COM/%7e"},
        Case{"1http://Example.com/", "1http://Example.com/"},
        Case{"", ""},
        Case{"://Host/", "://Host/"}));

TEST(NormalUrl, KeepsEveryByte)
{
    const std::string bytes("http://h/a\0b\xFF%00", 16);
    EXPECT_EQ(NormalUrl(bytes), bytes);
}

TEST(NormalUrl, SpellingsOfOneAddressMeet)
{
    EXPECT_EQ(NormalUrl("HTTP://www.Example.org:80"), NormalUrl("http://www.example.org/"));
    EXPECT_EQ(NormalUrl("https://example.org/%7Eme/%c3%a9"), NormalUrl("https://EXAMPLE.org:443/~me/%C3%A9"));
    EXPECT_NE(NormalUrl("http://example.org/"), NormalUrl("https://example.org/"));
    EXPECT_NE(NormalUrl("http://example.org/A"), NormalUrl("http://example.org/a"));
    EXPECT_NE(NormalUrl("http://example.org/a%2Fb"), NormalUrl("http://example.org/a/b"));
}

}  // namespace
