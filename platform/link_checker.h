// Checking links: each question's URL fetched (a HEAD, or a GET of one byte
// when a server will not answer a HEAD), its redirects followed, and the
// answers handed back as they come. http and https go to libcurl; file:
// URLs are answered by looking at the file. Nothing here judges an answer.
#pragma once

#include <atomic>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/pm_types.h"

enum class LinkFailure : BYTE { None, NoSuchHost, Refused, Tls, TimedOut, TooManyRedirects, NoSuchFile, Other };

// One HTTP response on the way to the end of a link, in order. Location is
// the absolute URL a redirect points to (empty for any other response).
struct LinkHop {
    LONG Status = 0;
    std::string Location;
};

struct LinkAnswer {
    ULONG Id = 0;
    LinkFailure Failure = LinkFailure::None;
    std::vector<LinkHop> Hops;
    std::string FinalUrl;  // where the last response came from
    std::string Detail;    // what went wrong, in libcurl's words, for Failure Other
};

struct LinkQuestion {
    ULONG Id = 0;
    std::string Url;
};

struct LinkCheckLimits {
    int Transfers = 16;
    int PerHost = 4;
    LONG ConnectTimeoutMs = 5000;
    LONG TimeoutMs = 15000;
    int Redirects = 10;
};

// Checks the questions on the calling thread; answer is called once per
// question as each completes (not for those left when stop becomes true).
// Returns false when the check could not run at all.
bool CheckLinksNow(std::span<const LinkQuestion> questions, const LinkCheckLimits& limits,
                   const std::atomic<bool>& stop, const std::function<void(LinkAnswer&&)>& answer);

// The window's form: the same on a thread of its own. Answers are collected
// under a lock, and WM_LINKSCHECKED is posted to notify (mp1 FALSE while
// running, TRUE once, at the end, when all are answered or the check was
// stopped), no more often than about every 50 ms. A check that is running
// is not started again (FALSE).
bool WinStartLinkCheck(HWND notify, std::vector<LinkQuestion> questions, const LinkCheckLimits& limits);
// Stops the check and waits for its thread, which leaves within a few
// milliseconds; the final WM_LINKSCHECKED is posted, and no answer comes
// after it.
void WinStopLinkCheck();
bool WinLinkCheckRunning();
// The answers collected since the last call.
std::vector<LinkAnswer> WinTakeLinkAnswers();
