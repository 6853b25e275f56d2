// What a link check's answer means for a tag: its state, the code of the
// server's answer, and where a moved link lives now.
#pragma once

#include <string>
#include <string_view>

#include "platform/link_checker.h"
#include "platform/pm_types.h"

enum class LinkState : BYTE { Unchecked, Ok, Moved, Dead, Failing, Skipped };

struct LinkVerdict {
    LinkState State = LinkState::Unchecked;
    LONG Code = 0;         // the HTTP status that decided, 0 when none
    std::string FinalUrl;  // Moved: the new address; after other redirects, where they ended
    std::string Detail;    // what went wrong when there is no code
};

// Whether a link is checked at all: http:, https: and file: (the scheme in
// any case).
bool IsCheckableUrl(std::string_view url);
// The verdict on a link that is not checked.
LinkVerdict SkippedLink();
LinkVerdict JudgeLink(const LinkAnswer& answer);
// "OK", "Moved", "Dead", "Failing", "Skipped", and "" for Unchecked.
const char* LinkStateName(LinkState state);
// The tool tip and accessible description of a checked tag: the state and
// the code, e.g. "Dead: 404", "Moved: 301 to https://example.org/",
// "Failing: connection refused", "Skipped: not a web link"; "" when the tag
// was not checked.
std::string LinkNote(const LinkVerdict& verdict);
// The command line's line for one tag (no line end): state, code, URL, final
// URL and title, separated by tabs.
std::string LinkReportLine(const LinkVerdict& verdict, std::string_view url, std::string_view title);
