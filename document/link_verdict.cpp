/*
 * Turns the raw outcome of a link check into a verdict, and a verdict into text. JudgeLink settles
 * a failed answer by its kind of failure alone; an answer without a failure is judged by its chain
 * of hops, where the last status picks the state and the leading permanent redirects give the new
 * address. LinkNote and LinkReportLine both take the state's word from LinkStateName, so a changed
 * word shows up in both.
 */
#include "document/link_verdict.h"

namespace {

// Only A to Z in text are folded, whatever the locale; lower must already be in lower case to
// match.
bool SameNoCase(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i])
            return false;
    }
    return true;
}

// A redirect without a Location does not count, since a Moved verdict reports that Location as the
// new address.
bool IsPermanentRedirect(const LinkHop& hop)
{
    return (hop.Status == 301 || hop.Status == 308) && !hop.Location.empty();
}

LinkVerdict Verdict(LinkState state, LONG code, std::string finalUrl, std::string detail = {})
{
    return LinkVerdict{state, code, std::move(finalUrl), std::move(detail)};
}

// The verdict on the last response of a chain of hops.
LinkVerdict JudgeHops(const LinkAnswer& answer)
{
    const std::vector<LinkHop>& hops = answer.Hops;
    // hops must not be empty here; JudgeLink answers that case itself.
    const LONG status = hops.back().Status;
    // Where the redirects ended, when there were any.
    std::string reached = hops.size() > 1 ? answer.FinalUrl : std::string{};
    // 416: the server has nothing in the range of one byte that a GET asks
    // for, so the page is there, only empty.
    if ((status >= 200 && status < 300) || status == 416) {
        // The permanent redirects at the start of the chain lead to the new
        // address; a temporary one after them does not move it further.
        std::size_t permanent = 0;
        // The last hop is never counted, as it is the response being judged. With 301, 302, 200
        // the count stops at 1, so the verdict is Moved with code 301 and the first hop's
        // Location; with 302, 301, 200 it stays 0 and the link is Ok.
        while (permanent + 1 < hops.size() && IsPermanentRedirect(hops[permanent]))
            ++permanent;
        if (permanent == 0)
            return Verdict(LinkState::Ok, status, std::move(reached));
        return Verdict(LinkState::Moved, hops.front().Status, hops[permanent - 1].Location);
    }
    if (status == 404 || status == 410)
        return Verdict(LinkState::Dead, status, std::move(reached));
    if (status >= 300 && status < 400)
        return Verdict(LinkState::Failing, status, std::move(reached), "a redirect without a target");
    return Verdict(LinkState::Failing, status, std::move(reached));
}

}  // namespace

bool IsCheckableUrl(std::string_view url)
{
    // Without a colon find gives npos, so scheme is the whole url, and the equal sizes below tell
    // that there is none.
    const std::string_view scheme = url.substr(0, url.find(':'));
    if (scheme.size() == url.size())
        return false;
    return SameNoCase(scheme, "http") || SameNoCase(scheme, "https") || SameNoCase(scheme, "file");
}

LinkVerdict SkippedLink()
{
    return Verdict(LinkState::Skipped, 0, {}, "not a web link");
}

LinkVerdict JudgeLink(const LinkAnswer& answer)
{
    switch (answer.Failure) {
    case LinkFailure::None:
        // A file that is there has no hops.
        return answer.Hops.empty() ? Verdict(LinkState::Ok, 0, {}) : JudgeHops(answer);
    case LinkFailure::NoSuchHost: return Verdict(LinkState::Dead, 0, {}, "no such host");
    case LinkFailure::NoSuchFile: return Verdict(LinkState::Dead, 0, {}, "no such file");
    case LinkFailure::Refused: return Verdict(LinkState::Failing, 0, {}, "connection refused");
    case LinkFailure::Tls: return Verdict(LinkState::Failing, 0, {}, "TLS error");
    case LinkFailure::TimedOut: return Verdict(LinkState::Failing, 0, {}, "timed out");
    case LinkFailure::TooManyRedirects: return Verdict(LinkState::Failing, 0, {}, "too many redirects");
    case LinkFailure::Other:
        return Verdict(LinkState::Failing, 0, {}, answer.Detail.empty() ? "failed" : answer.Detail);
    }
    return Verdict(LinkState::Failing, 0, {}, "failed");
}

const char* LinkStateName(LinkState state)
{
    switch (state) {
    case LinkState::Unchecked: return "";
    case LinkState::Ok: return "OK";
    case LinkState::Moved: return "Moved";
    case LinkState::Dead: return "Dead";
    case LinkState::Failing: return "Failing";
    case LinkState::Skipped: return "Skipped";
    }
    return "";
}

std::string LinkNote(const LinkVerdict& verdict)
{
    if (verdict.State == LinkState::Unchecked)
        return {};
    std::string note = LinkStateName(verdict.State);
    // A code takes precedence over the detail. With neither, as for a file that is there, the note
    // is the state's word alone.
    if (verdict.Code != 0) {
        note += ": " + std::to_string(verdict.Code);
        if (verdict.State == LinkState::Moved)
            note += " to " + verdict.FinalUrl;
    } else if (!verdict.Detail.empty()) {
        note += ": " + verdict.Detail;
    }
    return note;
}

// Empty fields keep their tabs, so the URL stays the third column and the title the fifth.
std::string LinkReportLine(const LinkVerdict& verdict, std::string_view url, std::string_view title)
{
    std::string line = LinkStateName(verdict.State);
    line += '\t';
    line += std::to_string(verdict.Code);
    line += '\t';
    line += url;
    line += '\t';
    line += verdict.FinalUrl;
    line += '\t';
    line += title;
    return line;
}
