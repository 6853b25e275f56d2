/*
 * Turns the tags' URLs into questions for the link checker, and its answers into verdicts and
 * counts. PrepareLinkCheck has to run before answers are taken: it numbers the questions, and an
 * answer's id is the place of its URL in AskedUrls and TagsOfUrl, which grow together. Verdicts
 * are stored by URL and read back through VerdictOfTag, which the search for problems, the update
 * of moved links and the deletion of dead ones go by. Counts are of tags, not of URLs, so one
 * answer can add several.
 */
#include "editing/link_health.h"

#include "document/tag_store.h"
#include "editing/duplicates.h"

namespace {

// Ok and Unchecked add to Checked alone, so the other counters need not sum up to it. A sign of -1
// takes back what the same verdict added earlier.
void CountVerdict(const LinkVerdict& verdict, LONG tags, LONG sign = 1)
{
    LinkCountRecord& counts = LinkHealth.Counts;
    tags *= sign;
    counts.Checked += tags;
    switch (verdict.State) {
    case LinkState::Dead: counts.Dead += tags; return;
    case LinkState::Moved: counts.Moved += tags; return;
    case LinkState::Failing: counts.Failing += tags; return;
    case LinkState::Skipped: counts.Skipped += tags; return;
    case LinkState::Ok:
    case LinkState::Unchecked: return;
    }
}

std::string Plural(LONG count, const char* one, const char* many)
{
    return GroupedNumber(count) + ' ' + (count == 1 ? one : many);
}

// A site answered, so the network works: the names that did not resolve
// name no site.
void JudgeUnresolvedUrlsDead()
{
    for (const ULONG id : LinkHealth.UnresolvedUrls) {
        const auto found = LinkHealth.Verdicts.find(LinkHealth.AskedUrls[id]);
        if (found == LinkHealth.Verdicts.end())
            continue;
        const LONG tags = LinkHealth.TagsOfUrl[id];
        // The old verdict leaves the counts before its state changes, because the state picks the
        // counter. With 3 tags, Failing and Checked fall by 3, then Dead and Checked rise by 3, so
        // Checked ends where it was.
        CountVerdict(found->second, tags, -1);
        found->second.State = LinkState::Dead;
        CountVerdict(found->second, tags);
    }
    LinkHealth.UnresolvedUrls.clear();
}

}  // namespace

void RefreshLinkMarks()
{
    const BOOL shown = !LinkHealth.Verdicts.empty() || Duplicates.Shown ? TRUE : FALSE;
    WinSendMsg(TagStore.TitleList, LM_SHOWITEMMARKS, MPFROMLONG(shown), 0);
}

std::vector<LinkQuestion> PrepareLinkCheck()
{
    // Verdicts of an earlier check are not cleared here: a URL keeps its old one until a new
    // answer replaces it.
    LinkHealth.AskedUrls.clear();
    LinkHealth.TagsOfUrl.clear();
    LinkHealth.Counts = LinkCountRecord{};
    LinkHealth.Counts.Tags = TagStore.TagCount;
    LinkHealth.Stopped = false;
    LinkHealth.NetworkAnswered = false;
    LinkHealth.UnresolvedUrls.clear();
    // Each distinct URL is asked once, however many tags have it.
    std::unordered_map<std::string_view, ULONG> asked;
    std::vector<LinkQuestion> questions;
    for (SHORT i = 0; i < TagStore.TagCount; ++i) {
        const std::string_view url = TagUrl(i);
        if (!IsCheckableUrl(url)) {
            LinkHealth.Verdicts.insert_or_assign(std::string(url), SkippedLink());
            CountVerdict(LinkHealth.Verdicts.find(url)->second, 1);
            continue;
        }
        // The number of questions so far is the next id, which keeps ids equal to places in the
        // two vectors. Tags with the URLs A, B, A give the ids 0 and 1 and leave TagsOfUrl at 2
        // and 1.
        const auto [place, added] = asked.try_emplace(url, static_cast<ULONG>(questions.size()));
        if (!added) {
            ++LinkHealth.TagsOfUrl[place->second];
            continue;
        }
        questions.push_back(LinkQuestion{place->second, std::string(url)});
        LinkHealth.AskedUrls.emplace_back(url);
        LinkHealth.TagsOfUrl.push_back(1);
    }
    return questions;
}

void TakeLinkAnswers()
{
    TakeLinkAnswers(WinTakeLinkAnswers());
}

void TakeLinkAnswers(std::vector<LinkAnswer> answers)
{
    for (LinkAnswer& answer : answers) {
        if (answer.Id >= LinkHealth.AskedUrls.size())
            continue;
        LinkVerdict verdict = JudgeLink(answer);
        // If this answer has hops as well, it is still listed and stored as failing first, so that
        // the judging below finds it with the others and turns it dead at once.
        if (answer.Failure == LinkFailure::NoSuchHost && !LinkHealth.NetworkAnswered) {
            verdict.State = LinkState::Failing;
            LinkHealth.UnresolvedUrls.push_back(answer.Id);
        }
        const LONG tags = LinkHealth.TagsOfUrl[answer.Id];
        CountVerdict(verdict, tags);
        LinkHealth.Verdicts.insert_or_assign(LinkHealth.AskedUrls[answer.Id], std::move(verdict));
        if (!answer.Hops.empty() && !LinkHealth.NetworkAnswered) {
            LinkHealth.NetworkAnswered = true;
            JudgeUnresolvedUrlsDead();
        }
    }
}

const LinkVerdict* VerdictOfTag(SHORT index)
{
    if (LinkHealth.Verdicts.empty() || !DesignatesTag(index))
        return nullptr;
    const auto found = LinkHealth.Verdicts.find(TagUrl(index));
    return found == LinkHealth.Verdicts.end() ? nullptr : &found->second;
}

bool IsProblemVerdict(const LinkVerdict* verdict)
{
    if (verdict == nullptr)
        return false;
    return verdict->State == LinkState::Dead || verdict->State == LinkState::Moved ||
           verdict->State == LinkState::Failing;
}

SHORT NextProblemTag(SHORT after)
{
    const SHORT count = TagStore.TagCount;
    if (count == 0)
        return LIT_NONE;
    // Without a valid tag to start from, -1 makes the first step land on row 0. The last step
    // returns to the starting tag, so a sole problem finds itself: with 5 tags, after 3 come 4, 0,
    // 1, 2, 3.
    const SHORT start = DesignatesTag(after) ? after : static_cast<SHORT>(-1);
    for (LONG step = 1; step <= count; ++step) {
        const auto index = static_cast<SHORT>((start + step + count) % count);
        if (IsProblemVerdict(VerdictOfTag(index)) || IsLaterDuplicate(index))
            return index;
    }
    return LIT_NONE;
}

SHORT CountTagsInState(LinkState state)
{
    SHORT count = 0;
    for (SHORT i = 0; i < TagStore.TagCount; ++i) {
        const LinkVerdict* verdict = VerdictOfTag(i);
        if (verdict != nullptr && verdict->State == state)
            ++count;
    }
    return count;
}

SHORT UpdateMovedLinks()
{
    SHORT updated = 0;
    for (SHORT i = 0; i < TagStore.TagCount; ++i) {
        const LinkVerdict* verdict = VerdictOfTag(i);
        // A moved link without a final URL is passed over, so the result can be lower than
        // CountTagsInState gives for Moved.
        if (verdict == nullptr || verdict->State != LinkState::Moved || verdict->FinalUrl.empty())
            continue;
        // The verdict lives under the old URL, which the change replaces.
        const std::string final = verdict->FinalUrl;
        ChangeTagUrl(i, final.c_str());
        ++updated;
    }
    return updated;
}

SHORT DeleteDeadLinks()
{
    // Every row is judged before any goes, since a removal would shift the rows below it while
    // verdicts are still looked up by row.
    std::vector<bool> goes(static_cast<std::size_t>(TagStore.TagCount));
    for (SHORT i = 0; i < TagStore.TagCount; ++i) {
        const LinkVerdict* verdict = VerdictOfTag(i);
        goes[static_cast<std::size_t>(i)] = verdict != nullptr && verdict->State == LinkState::Dead;
    }
    return RemoveTagsWhere(goes);
}

std::string GroupedNumber(LONG number)
{
    std::string digits = std::to_string(number < 0 ? -number : number);
    // Commas go in from the right, so that none shifts a place still to come: 1234567 becomes
    // 1234,567 and then 1,234,567. With three digits or fewer the first place is not above 0, and
    // none is inserted.
    for (auto place = static_cast<LONG>(digits.size()) - 3; place > 0; place -= 3)
        digits.insert(static_cast<size_t>(place), 1, ',');
    return number < 0 ? '-' + digits : digits;
}

std::string LinkProgressText()
{
    const LinkCountRecord& counts = LinkHealth.Counts;
    return "Checking links: " + GroupedNumber(counts.Checked) + " of " + GroupedNumber(counts.Tags) + " \u2014 " +
           GroupedNumber(counts.Dead) + " dead, " + GroupedNumber(counts.Moved) + " moved; Esc stops";
}

std::string LinkSummaryText()
{
    const LinkCountRecord& counts = LinkHealth.Counts;
    std::string text = LinkHealth.Stopped ? "Check stopped after " + GroupedNumber(counts.Checked) + " of " +
                                                GroupedNumber(counts.Tags) + " links: "
                                          : "Checked " + Plural(counts.Tags, "link", "links") + ": ";
    text += GroupedNumber(counts.Dead) + " dead, " + GroupedNumber(counts.Moved) + " moved, " +
            GroupedNumber(counts.Failing) + " failing, " + GroupedNumber(counts.Skipped) + " skipped";
    if (counts.Dead + counts.Moved + counts.Failing > 0)
        text += "; F8 shows the next";
    return text;
}
