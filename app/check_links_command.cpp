/*
 * Checks links without the window and prints the result for each tag in list order. Tags are first
 * reduced to distinct questions, CheckLinksNow answers those, and each answer's Id is the index
 * under which its verdict is kept. The verdicts are then spread back over the tags. Standard
 * output carries only the report; notices and errors go to standard error, so the report can be
 * piped.
 */
#include "app/check_links_command.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/link_verdict.h"
#include "document/tag_store.h"
#include "platform/link_checker.h"

namespace {

// The question for each distinct link: several tags may share one.
struct Questions {
    std::vector<LinkQuestion> list;
    std::vector<LONG> ofTag;  // the question's index for each tag, -1 when skipped
};

Questions AskOncePerLink()
{
    Questions questions;
    // The keys are views, so the text behind TagUrl must stay in place until this function
    // returns. Each question gets a string of its own.
    std::unordered_map<std::string_view, LONG> asked;
    for (SHORT i = 0; i < TagStore.TagCount; ++i) {
        const std::string_view url = TagUrl(i);
        if (!IsCheckableUrl(url)) {
            questions.ofTag.push_back(-1);
            continue;
        }
        // The next free index is offered, and a known link keeps its old one. Tags with links A,
        // B, A give two questions and ofTag 0, 1, 0.
        const auto [place, added] = asked.try_emplace(url, static_cast<LONG>(questions.list.size()));
        if (added)
            questions.list.push_back(LinkQuestion{static_cast<ULONG>(questions.list.size()), std::string(url)});
        questions.ofTag.push_back(place->second);
    }
    return questions;
}

}  // namespace

int CheckLinksOfTags()
{
    const Questions questions = AskOncePerLink();
    std::vector<LinkVerdict> verdicts(questions.list.size());
    const std::atomic<bool> never{false};
    std::vector<bool> unresolved(questions.list.size(), false);
    bool networkAnswered = false;
    // The callback takes no lock, so its calls must not overlap. Both vectors have their full size
    // beforehand, and at() throws on an Id outside them.
    const bool ran = CheckLinksNow(questions.list, LinkCheckLimits{}, never, [&](LinkAnswer&& answer) {
        networkAnswered = networkAnswered || !answer.Hops.empty();
        unresolved.at(answer.Id) = answer.Failure == LinkFailure::NoSuchHost;
        verdicts.at(answer.Id) = JudgeLink(answer);
    });
    if (!ran) {
        std::fputs("tivora: the links could not be checked (the network library did not start)\n", stderr);
        return 1;
    }
    // A name that does not resolve means a dead site only when some site
    // answered: without a network every name fails to resolve.
    if (!networkAnswered) {
        // This has to wait for the last answer, since a single one with hops shows that the
        // network works. Verdicts with other failures are kept.
        for (std::size_t i = 0; i < verdicts.size(); ++i) {
            if (unresolved[i])
                verdicts[i].State = LinkState::Failing;
        }
    }
    const LinkVerdict skipped = SkippedLink();
    std::size_t skippedCount = 0;
    for (SHORT i = 0; i < TagStore.TagCount; ++i) {
        const LONG question = questions.ofTag[static_cast<std::size_t>(i)];
        skippedCount += question < 0 ? 1 : 0;
        const LinkVerdict& verdict = question < 0 ? skipped : verdicts[static_cast<std::size_t>(question)];
        const std::string line = LinkReportLine(verdict, TagUrl(i), TagTitle(i)) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    // Flushing brings out errors that buffering hides, such as a full disk; ferror also catches a
    // write that failed earlier in the loop.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fputs("tivora: the report could not be written out\n", stderr);
        return 1;
    }
    // The two numbers count different things: links are distinct, skipped ones are tags. Tags A,
    // A, B and one unsuitable URL give 2 links and 1 skipped.
    if (skippedCount > 0)
        std::fprintf(stderr, "tivora: checked %zu links; skipped %zu %s not a web link\n", questions.list.size(),
                     skippedCount, skippedCount == 1 ? "tag whose URL is" : "tags whose URLs are");
    return 0;
}
