// What a link check's answer means: the state, the code and the new
// address, the note on a tag and the command line's line.
#include <gtest/gtest.h>

#include "document/link_verdict.h"

namespace {

// Differs from the redirect targets in the table, so a result shows whether the address came from
// a hop or from the end of the chain.
constexpr const char* kEnd = "https://example.org/end";

// The first three fields make up the answer; the last three are the verdict expected from it. Each
// hop holds a status and the Location it named, empty if there was none.
struct Case {
    const char* name;
    LinkFailure failure;
    std::vector<LinkHop> hops;
    LinkState state;
    LONG code;
    std::string finalUrl;
};

// Without a failure the last hop's status decides between dead, failing and good. A good end
// counts as moved if the chain began with a permanent redirect.
TEST(LinkVerdictTest, JudgesTheAnswers)
{
    // With 301 to a, then 308 to b, then 200, the code is that of the first redirect, 301, but the
    // address is b, the last permanent target. With 302 first the later 301 does not count, since
    // the original address is still the one to keep. A failure such as a time-out outweighs the
    // hops before it and leaves code 0 and no address.
    const Case cases[] = {
        {"a file that is there", LinkFailure::None, {}, LinkState::Ok, 0, ""},
        {"200", LinkFailure::None, {{200, ""}}, LinkState::Ok, 200, ""},
        {"the byte a GET asked for", LinkFailure::None, {{206, ""}}, LinkState::Ok, 206, ""},
        {"an empty page asked for a byte", LinkFailure::None, {{416, ""}}, LinkState::Ok, 416, ""},
        {"temporary redirect", LinkFailure::None, {{302, "https://a/"}, {200, ""}}, LinkState::Ok, 200, kEnd},
        {"307 then 200", LinkFailure::None, {{307, "https://a/"}, {200, ""}}, LinkState::Ok, 200, kEnd},
        {"301", LinkFailure::None, {{301, "https://a/"}, {200, ""}}, LinkState::Moved, 301, "https://a/"},
        {"308", LinkFailure::None, {{308, "https://a/"}, {204, ""}}, LinkState::Moved, 308, "https://a/"},
        {"301 then 302: the 301's target", LinkFailure::None, {{301, "https://a/"}, {302, "https://b/"}, {200, ""}},
         LinkState::Moved, 301, "https://a/"},
        {"301 then 308: the last permanent one", LinkFailure::None,
         {{301, "https://a/"}, {308, "https://b/"}, {200, ""}}, LinkState::Moved, 301, "https://b/"},
        {"302 then 301: not moved", LinkFailure::None, {{302, "https://a/"}, {301, "https://b/"}, {200, ""}},
         LinkState::Ok, 200, kEnd},
        {"301 to a 404", LinkFailure::None, {{301, "https://a/"}, {404, ""}}, LinkState::Dead, 404, kEnd},
        {"301 to a 500", LinkFailure::None, {{301, "https://a/"}, {500, ""}}, LinkState::Failing, 500, kEnd},
        {"404", LinkFailure::None, {{404, ""}}, LinkState::Dead, 404, ""},
        {"410", LinkFailure::None, {{410, ""}}, LinkState::Dead, 410, ""},
        {"403", LinkFailure::None, {{403, ""}}, LinkState::Failing, 403, ""},
        {"500", LinkFailure::None, {{500, ""}}, LinkState::Failing, 500, ""},
        {"503", LinkFailure::None, {{503, ""}}, LinkState::Failing, 503, ""},
        {"a redirect without a Location", LinkFailure::None, {{302, ""}}, LinkState::Failing, 302, ""},
        {"a 301 without a Location", LinkFailure::None, {{301, ""}}, LinkState::Failing, 301, ""},
        {"no such host", LinkFailure::NoSuchHost, {}, LinkState::Dead, 0, ""},
        {"no such file", LinkFailure::NoSuchFile, {}, LinkState::Dead, 0, ""},
        {"refused", LinkFailure::Refused, {}, LinkState::Failing, 0, ""},
        {"TLS", LinkFailure::Tls, {}, LinkState::Failing, 0, ""},
        {"time-out after a redirect", LinkFailure::TimedOut, {{301, "https://a/"}}, LinkState::Failing, 0, ""},
        {"loop", LinkFailure::TooManyRedirects, {{302, "https://a/"}, {302, "https://a/"}}, LinkState::Failing, 0,
         ""},
        {"redirect to another scheme", LinkFailure::Other, {{302, "ftp://a/"}}, LinkState::Failing, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkAnswer answer;
        answer.Failure = c.failure;
        answer.Hops = c.hops;
        // A lone 200 or 404 also gets an end address here, though the table expects none: the
        // verdict must take it over only after a redirect was followed.
        answer.FinalUrl = c.hops.empty() ? "" : kEnd;
        answer.Detail = c.failure == LinkFailure::None ? "" : "what libcurl said";
        const LinkVerdict verdict = JudgeLink(answer);
        // Comparing the names as strings makes a failed case print words instead of numbers.
        EXPECT_EQ(LinkStateName(verdict.State), std::string(LinkStateName(c.state)));
        EXPECT_EQ(verdict.Code, c.code);
        EXPECT_EQ(verdict.FinalUrl, c.finalUrl);
        // Each judged answer has something to say in its note, a good one too.
        EXPECT_FALSE(LinkNote(verdict).empty());
    }
}

TEST(LinkVerdictTest, ChecksOnlyWebAndFileLinks)
{
    // The scheme must match whole, in either case, and end in a colon: "http" has no colon,
    // "httpx" is longer, and ":http" has an empty scheme. For a file one slash is enough.
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org/", true},  {"HTTPS://example.org/", true}, {"File:///home/a.html", true},
        {"file:/home/a.html", true},    {"ftp://example.org/", false},  {"mailto:a@example.org", false},
        {"javascript:alert(1)", false}, {"place:sort=8", false},        {"www.example.org", false},
        {"http", false},                {"httpx://example.org/", false}, {":http://", false},
        {"", false},
    };
    for (const auto& [url, checkable] : cases)
        EXPECT_EQ(IsCheckableUrl(url), checkable) << url;
}

TEST(LinkVerdictTest, TellsTheVerdict)
{
    // FinalUrl stays empty, so the address in the "Moved" note can come only from the hop.
    auto judged = [](LinkFailure failure, std::vector<LinkHop> hops) {
        LinkAnswer answer;
        answer.Failure = failure;
        answer.Hops = std::move(hops);
        // Detail is set for each answer, yet it appears in the note for Other alone; Refused and
        // NoSuchHost have words of their own.
        answer.Detail = "Unsupported protocol";
        return JudgeLink(answer);
    };
    // The last entry is a verdict that no check has set, and its note is empty. The order matters,
    // as cases[1] is used again below.
    const std::pair<LinkVerdict, const char*> cases[] = {
        {judged(LinkFailure::None, {{404, ""}}), "Dead: 404"},
        {judged(LinkFailure::None, {{301, "https://example.org/"}, {200, ""}}), "Moved: 301 to https://example.org/"},
        {judged(LinkFailure::Refused, {}), "Failing: connection refused"},
        {judged(LinkFailure::NoSuchHost, {}), "Dead: no such host"},
        {judged(LinkFailure::Other, {}), "Failing: Unsupported protocol"},
        {judged(LinkFailure::None, {{200, ""}}), "OK: 200"},
        {judged(LinkFailure::None, {}), "OK"},
        {SkippedLink(), "Skipped: not a web link"},
        {LinkVerdict{}, ""},
    };
    for (const auto& [verdict, note] : cases)
        EXPECT_EQ(LinkNote(verdict), note);

    // The fields are separated by tabs: state, code, the tag's URL, the new address and the title.
    EXPECT_EQ(LinkReportLine(cases[1].first, "http://example.org/", "Example"),
              "Moved\t301\thttp://example.org/\thttps://example.org/\tExample");
    // Without a new address the fourth field is empty but its tab stays, so the title is still the
    // fifth field.
    EXPECT_EQ(LinkReportLine(SkippedLink(), "mailto:a@example.org", "Mail"),
              "Skipped\t0\tmailto:a@example.org\t\tMail");
}

}  // namespace
