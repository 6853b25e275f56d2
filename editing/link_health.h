// What the last check of the links found. A verdict belongs to a URL, not
// to a place in the lists: it follows its tags through moves, sorts and
// undo, and a tag whose URL is edited has none until the next check.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/link_verdict.h"
#include "platform/link_checker.h"
#include "platform/pm.h"

// Lookups by a tag's URL, read in place, without copying it.
struct UrlHash {
    using is_transparent = void;
    size_t operator()(std::string_view url) const { return std::hash<std::string_view>{}(url); }
};

struct LinkCountRecord {
    LONG Tags = 0;      // tags the check covers
    LONG Checked = 0;   // of them, answered or skipped
    LONG Dead = 0;
    LONG Moved = 0;
    LONG Failing = 0;
    LONG Skipped = 0;
};

struct LinkHealthRecord {
    std::unordered_map<std::string, LinkVerdict, UrlHash, std::equal_to<>> Verdicts;
    // The URLs of the running check, by question id, and how many tags
    // have each.
    std::vector<std::string> AskedUrls;
    std::vector<LONG> TagsOfUrl;
    LinkCountRecord Counts;
    // A name that does not resolve means a dead site only when the network
    // works: until some site of the check has answered, such links count as
    // failing, and they wait here (question ids) to be judged dead.
    bool NetworkAnswered = false;
    std::vector<ULONG> UnresolvedUrls;
    bool Running = false;
    bool Stopped = false;
    // The user agreed to contact the sites once since the program started.
    bool Agreed = false;
};

inline LinkHealthRecord LinkHealth;

// The check's questions, one for each distinct checkable URL of the tags.
// Tags with other links are counted as skipped, and their URLs get that
// verdict at once. Starts the counts.
std::vector<LinkQuestion> PrepareLinkCheck();
// Takes the answers that arrived into the verdicts and counts.
void TakeLinkAnswers();
void TakeLinkAnswers(std::vector<LinkAnswer> answers);

// The verdict of tag index's URL, or nullptr when it has none.
const LinkVerdict* VerdictOfTag(SHORT index);
// Dead, Moved or Failing.
bool IsProblemVerdict(const LinkVerdict* verdict);
// The next tag after the given one, wrapping, whose link is a problem or a
// later duplicate; LIT_NONE when there is none.
SHORT NextProblemTag(SHORT after);

// How many tags have a Dead link, or a Moved one.
SHORT CountTagsInState(LinkState state);
// Every tag with a Moved link gets its final URL; returns how many.
SHORT UpdateMovedLinks();
// Every tag with a Dead link goes; returns how many.
SHORT DeleteDeadLinks();

// The title list shows the marks while there are verdicts or duplicates
// are shown, and paints them anew.
void RefreshLinkMarks();

// "1,234": a count with a comma between thousands.
std::string GroupedNumber(LONG number);
// The message line while a check runs, and at its end.
std::string LinkProgressText();
std::string LinkSummaryText();
