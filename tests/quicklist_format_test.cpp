// The quick list format as pure functions: line splitting, the header
// search, pairing and the backup name.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/quicklist_format.h"

namespace {

using quicklist::BackupPathFor;
using quicklist::FindFirstTagLine;
using quicklist::Line;
using quicklist::PairTagLines;
using quicklist::SplitLines;
using quicklist::TextOf;
using quicklist::TitleOfLine;

std::vector<std::string> LineTexts(std::string_view data)
{
    std::vector<std::string> texts;
    for (const Line& line : SplitLines(data))
        texts.emplace_back(TextOf(data, line));
    return texts;
}

// The tags of data as (title, URL) texts, the title without its prefix.
using Tag = std::pair<std::string, std::string>;
std::vector<Tag> TagsOf(std::string_view data)
{
    const std::vector<Line> lines = SplitLines(data);
    std::vector<Tag> tags;
    for (const auto& pair : PairTagLines(data, lines, FindFirstTagLine(data, lines)))
        tags.emplace_back(TitleOfLine(TextOf(data, lines[pair.title])), quicklist::UrlOf(data, lines, pair));
    return tags;
}

// Three kept lines and the header, each with CR LF.
const std::string kHead = "; quick list\r\nHome=x\r\n\r\n[quicklist]\r\n";

struct SplitCase {
    const char* name;
    std::string data;
    std::vector<std::string> lines;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, GivesTheLinesInOrder)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(LineTexts(c.data), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SplitLinesTest,
    ::testing::Values(
        SplitCase{"Empty", "", {""}},
        SplitCase{"NoLineEnd", "abc", {"abc"}},
        SplitCase{"CrLfBetween", "a\r\nb", {"a", "b"}},
        SplitCase{"EndsWithCrLf", "a\r\n", {"a", ""}},
        SplitCase{"OnlyCrLf", "\r\n", {"", ""}},
        SplitCase{"EmptyLinesAreLines", "\r\n\r\na\r\n\r\n", {"", "", "a", "", ""}},
        SplitCase{"LoneCrIsAByteOfItsLine", "a\rxb\ryc", {"a\rxb\ryc"}},
        SplitCase{"CrAsLastByte", "a\r", {"a\r"}},
        SplitCase{"CrAtStartOfData", "\r\nz", {"", "z"}},
        SplitCase{"CrBeforeCrLfStaysInTheLine", "a\r\r\nb", {"a\r", "b"}},
        SplitCase{"CrOnlyLineEndsEndNothing", "ab\rcd\ref", {"ab\rcd\ref"}},
        SplitCase{"LfAfterALineEndStartsTheNextLine", "a\r\r\n\nb", {"a\r", "\nb"}},
        SplitCase{"LfAloneEndsNothing", "a\nb\nc\n", {"a\nb\nc\n"}}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(SplitLines, LinesCoverTheDataWithTheirLineEndsBetween)
{
    const std::string data = "ab\r\n\r\ncde\rXf";
    const std::vector<Line> lines = SplitLines(data);
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {{0, 2}, {4, 0}, {6, 6}};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k].start, expected[k].first) << "line " << k;
        EXPECT_EQ(lines[k].length, expected[k].second) << "line " << k;
    }
    // The empty last line of data that ends with a line end starts at its end.
    const std::string ended = "ab\r\n";
    EXPECT_EQ(SplitLines(ended).back().start, ended.size());
}

struct HeaderCase {
    const char* name;
    std::string data;
    std::size_t firstTagLine;
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class FindFirstTagLineTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(FindFirstTagLineTest, FindsTheLineAfterTheHeader)
{
    const HeaderCase& c = GetParam();
    EXPECT_EQ(FindFirstTagLine(c.data, SplitLines(c.data)), c.firstTagLine);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, FindFirstTagLineTest,
    ::testing::Values(
        HeaderCase{"FourthLine", "a\r\nb\r\nc\r\n[quicklist]\r\nquicklist= A\r\na\r\n", 4},
        HeaderCase{"FirstLine", "[quicklist]\r\nb\r\nc\r\nd\r\ne\r\n", 0},
        HeaderCase{"SecondLine", "a\r\n[quicklist]\r\nc\r\nd\r\ne\r\n", 0},
        HeaderCase{"ThirdLine", "a\r\nb\r\n[quicklist]\r\nd\r\ne\r\n", 0},
        HeaderCase{"LaterLine", "a\r\nb\r\nc\r\nd\r\ne\r\n[quicklist]\r\nf\r\n", 6},
        HeaderCase{"TextBeforeItOnItsLine", "a\r\nb\r\nc\r\n; the [quicklist] part\r\n", 0},
        HeaderCase{"LeadingBlanksAndTextAfterIt", "a\r\nb\r\nc\r\n \t [quicklist] ; tags\r\n", 4},
        HeaderCase{"OtherLetterCase", "a\r\nb\r\nc\r\n[QuickList]\r\nd\r\n", 0},
        HeaderCase{"LastLineWithoutLineEnd", "a\r\nb\r\nc\r\n[quicklist]", 4},
        HeaderCase{"LastLineAfterItsLineEnd", "a\r\nb\r\nc\r\n[quicklist]\r\n", 4},
        HeaderCase{"LastOfSeveralWins", "a\r\nb\r\nc\r\n[quicklist]\r\nd\r\n[quicklist]\r\ne\r\n", 6},
        HeaderCase{"EarlyOneDoesNotCount", "[quicklist]\r\nb\r\nc\r\n[quicklist]\r\nd\r\n", 4},
        HeaderCase{"TitleHoldingTheHeaderIsATitle",
                   "a\r\nb\r\nc\r\n[quicklist]\r\nquicklist= [quicklist]\r\nu\r\n", 4},
        HeaderCase{"UrlHoldingTheHeaderIsAUrl",
                   "a\r\nb\r\nc\r\n[quicklist]\r\nquicklist= A\r\nhttp://x/?[quicklist]\r\n", 4},
        HeaderCase{"LoneCrsEndNoLine", "a\rb\rc\r[quicklist]\r\n", 0},
        HeaderCase{"LfOnlyFileIsOneLine", "a\nb\nc\n[quicklist]\nquicklist= A\na\n", 0},
        HeaderCase{"Empty", "", 0}),
    [](const auto& named) { return std::string(named.param.name); });

struct PairCase {
    const char* name;
    std::string section;  // the lines after kHead
    std::vector<Tag> tags;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class PairTagLinesTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairTagLinesTest, PairsTheSectionLines)
{
    const PairCase& c = GetParam();
    EXPECT_EQ(TagsOf(kHead + c.section), c.tags);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PairTagLinesTest,
    ::testing::Values(
        PairCase{"EvenLinesWithLineEnd", "quicklist= A\r\na\r\nquicklist= B\r\nb\r\n", {{"A", "a"}, {"B", "b"}}},
        PairCase{"OddLinesWithLineEndGiveAnEmptyUrl", "quicklist= A\r\na\r\nquicklist= B\r\n",
                 {{"A", "a"}, {"B", ""}}},
        PairCase{"BlankLineAfterTheLastUrlAddsNoTag", "quicklist= A\r\na\r\n\r\n", {{"A", "a"}}},
        PairCase{"BlankLinesAfterTheLastUrlAddNoTag", "quicklist= A\r\na\r\n\r\n\r\n\r\n", {{"A", "a"}}},
        PairCase{"BlankLinesAfterAnEmptyUrl", "quicklist= A\r\n\r\n\r\n\r\n", {{"A", ""}}},
        PairCase{"BlankLinesWithoutFinalLineEnd", "quicklist= A\r\na\r\n\r\n", {{"A", "a"}}},
        PairCase{"EvenLinesLastUnterminatedIsTheUrl", "quicklist= A\r\na\r\nquicklist= B\r\nb",
                 {{"A", "a"}, {"B", "b"}}},
        PairCase{"OddLinesLastUnterminatedTitleHasAnEmptyUrl", "quicklist= A\r\na\r\nquicklist= B",
                 {{"A", "a"}, {"B", ""}}},
        PairCase{"EmptySection", "", {}},
        PairCase{"OnlyABlankLine", "\r\n", {}},
        PairCase{"BlankLinesInsideArePairedLikeAnyLine", "quicklist= A\r\n\r\n\r\nb\r\n", {{"A", ""}, {"", "b"}}},
        PairCase{"ShortTitleLineGivesAnEmptyTitle", "quicklist=\r\na\r\nquicklist= \r\nb\r\n", {{"", "a"}, {"", "b"}}},
        PairCase{"PrefixIsNotChecked", "0123456789 Title\r\nurl\r\n", {{"Title", "url"}}},
        PairCase{"LoneCrInsideATitleShiftsNothingAfterIt",
                 "quicklist= A\rB\r\nurl\r\nquicklist= C\r\nc\r\n", {{"A\rB", "url"}, {"C", "c"}}}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(PairTagLines, PairsReferTheSectionLinesTwoAtATime)
{
    const std::string data = kHead + "quicklist= A\r\na\r\nquicklist= B\r\nb\r\n";
    const std::vector<Line> lines = SplitLines(data);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(FindFirstTagLine(data, lines), 4u);
    const auto pairs = PairTagLines(data, lines, 4);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].title, 4u);
    EXPECT_EQ(pairs[0].url, 5u);
    EXPECT_EQ(pairs[1].title, 6u);
    EXPECT_EQ(pairs[1].url, 7u);
    EXPECT_TRUE(PairTagLines(data, lines, 0).empty()) << "no header, no tags";

    // A title on the last line has no URL line.
    const std::string unended = kHead + "quicklist= A";
    const auto single = PairTagLines(unended, SplitLines(unended), 4);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].title, 4u);
    EXPECT_EQ(single[0].url, quicklist::kNoLine);
}

TEST(TitleOfLine, DropsTheElevenBytePrefixAndReadsNothingPastAShortLine)
{
    EXPECT_EQ(TitleOfLine("quicklist= Home"), "Home");
    EXPECT_EQ(TitleOfLine("quicklist=  two blanks"), " two blanks");
    EXPECT_EQ(TitleOfLine("quicklist= "), "");
    EXPECT_EQ(TitleOfLine("short"), "");
    EXPECT_EQ(TitleOfLine(""), "");
    // The view ends at the line: a title never runs into the bytes after it.
    const std::string_view data = "quicklist= Xrest";
    EXPECT_EQ(TitleOfLine(data.substr(0, 12)), "X");
    EXPECT_EQ(TitleOfLine(data.substr(0, 11)), "");
}

struct BackupCase {
    const char* iniPath;
    const char* backupPath;
};
void PrintTo(const BackupCase& c, std::ostream* os) { *os << (*c.iniPath != '\0' ? c.iniPath : "(empty path)"); }

class BackupPathForTest : public ::testing::TestWithParam<BackupCase> {};

TEST_P(BackupPathForTest, ReplacesOnlyTheFileNamesExtension)
{
    EXPECT_EQ(BackupPathFor(GetParam().iniPath), GetParam().backupPath);
}

INSTANTIATE_TEST_SUITE_P(Paths, BackupPathForTest,
                         ::testing::Values(BackupCase{"C:\\WEB\\EXPLORE.INI", "C:\\WEB\\EXPLORE.tvb"},
                                           BackupCase{"C:\\A.B\\EXPLORE", "C:\\A.B\\EXPLORE.tvb"},
                                           BackupCase{"/home/u/.config/explore.ini", "/home/u/.config/explore.tvb"},
                                           BackupCase{"explore.ini", "explore.tvb"},
                                           BackupCase{"explore", "explore.tvb"},
                                           BackupCase{"a.b.c", "a.b.tvb"},
                                           BackupCase{"name.", "name.tvb"},
                                           BackupCase{"dir/.hidden", "dir/.tvb"},
                                           BackupCase{"C:\\x.y/z", "C:\\x.y/z.tvb"},
                                           BackupCase{"a/b.c\\d", "a/b.c\\d.tvb"},
                                           BackupCase{"dir.d/", "dir.d/.tvb"},
                                           BackupCase{"", ".tvb"}));

}  // namespace
