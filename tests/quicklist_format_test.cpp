// The quick list format as pure functions: line splitting, the header
// search, title lines, pairing, the excerpt of a line and the backup name.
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
using quicklist::LineEnd;
using quicklist::SplitLines;
using quicklist::TextOf;

// A line as (text, end).
using LineOf = std::pair<std::string, LineEnd>;
// Turns the lines, which are positions in the data, into texts with their ends. Expected values
// can then be written as plain literals, and a failure shows the texts.
std::vector<LineOf> LinesOf(std::string_view data)
{
    std::vector<LineOf> lines;
    for (const Line& line : SplitLines(data))
        lines.emplace_back(TextOf(data, line), line.end);
    return lines;
}

constexpr LineEnd kNone = LineEnd::None;
constexpr LineEnd kLf = LineEnd::Lf;
constexpr LineEnd kCrLf = LineEnd::CrLf;

struct SplitCase {
    const char* name;
    std::string data;
    std::vector<LineOf> lines;
};
// Lets GoogleTest print the name of the case in place of its members. The other PrintTo functions
// here serve the same purpose.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, GivesEachLineWithItsEnd)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(LinesOf(c.data), c.lines);
}

// Only LF ends a line, and one CR directly before it belongs to the end. Thus "a\r\r\n" is the
// text "a\r" with a CR LF end, and a CR anywhere else is part of the text. Bytes after the last LF
// form a line without an end, but an empty rest does not: "a\nb\n" is two lines, not three.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SplitLinesTest,
    ::testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"NoLineEnd", "abc", {{"abc", kNone}}},
        SplitCase{"CrLf", "a\r\nb\r\n", {{"a", kCrLf}, {"b", kCrLf}}},
        SplitCase{"Lf", "a\nb\n", {{"a", kLf}, {"b", kLf}}},
        SplitCase{"MixedAndNoFinalEnd", "a\r\nb\nc", {{"a", kCrLf}, {"b", kLf}, {"c", kNone}}},
        SplitCase{"EmptyLinesAreLines", "\n\r\n\na", {{"", kLf}, {"", kCrLf}, {"", kLf}, {"a", kNone}}},
        SplitCase{"LoneCrIsAByteOfItsLine", "a\rxb\ryc\r\n", {{"a\rxb\ryc", kCrLf}}},
        SplitCase{"CrOnlyLineEndsEndNothing", "ab\rcd\ref", {{"ab\rcd\ref", kNone}}},
        SplitCase{"CrAsLastByte", "a\r", {{"a\r", kNone}}},
        SplitCase{"CrBeforeCrLfStaysInTheLine", "a\r\r\nb", {{"a\r", kCrLf}, {"b", kNone}}},
        SplitCase{"LfAfterCrLfIsAnEmptyLine", "a\r\n\nb", {{"a", kCrLf}, {"", kLf}, {"b", kNone}}},
        SplitCase{"CrLfAtTheStart", "\r\nz", {{"", kCrLf}, {"z", kNone}}}),
    [](const auto& named) { return std::string(named.param.name); });

// Each line must start where the one before it ended, so no byte is lost or counted twice. Here
// the three lines reach from 0 to 4, from 4 to 5 and from 5 to 11, the CR inside the last one
// included.
TEST(SplitLines, LinesAndTheirEndsCoverTheData)
{
    const std::string data = "ab\r\n\ncde\rXf";
    const std::vector<Line> lines = SplitLines(data);
    ASSERT_EQ(lines.size(), 3u);
    std::size_t at = 0;
    for (const Line& line : lines) {
        EXPECT_EQ(line.start, at);
        at = quicklist::EndOf(line);
    }
    // Without this check, bytes dropped after the last line would go unnoticed.
    EXPECT_EQ(at, data.size());
}

// Lines without an end do not count. In "a\nb\nc\r\nd" two LF stand against one CR LF, and the
// last line has no vote. Data with no line ends at all is a tie of zero to zero and so gives CR
// LF.
TEST(CommonLineEnd, IsTheEndMostLinesHaveAndCrLfOnATie)
{
    const std::vector<std::pair<std::string, LineEnd>> cases = {
        {"", kCrLf},           {"a", kCrLf},           {"a\nb\n", kLf},        {"a\r\nb\n", kCrLf},
        {"a\nb\nc\r\n", kLf}, {"a\r\nb\r\nc\n", kCrLf}, {"a\nb\nc\r\nd", kLf}, {"\r\n\n\n", kLf}};
    for (const auto& [data, common] : cases)
        EXPECT_EQ(quicklist::CommonLineEnd(SplitLines(data)), common) << data;
}

struct HeaderCase {
    const char* name;
    std::string data;
    // Index, counted from 0, of the line after the header. A header takes up a line itself, so the
    // result for a found one is at least 1 and 0 is free to mean that there is none.
    std::size_t firstTagLine;
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class FindFirstTagLineTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(FindFirstTagLineTest, FindsTheLineAfterTheHeader)
{
    const HeaderCase& c = GetParam();
    EXPECT_EQ(FindFirstTagLine(c.data, SplitLines(c.data)), c.firstTagLine);
}

// The header may follow blanks and have text after it, but other text before it or another letter
// case rules it out. That is also why a title such as "quicklist= [quicklist]" is no header. Of
// several headers the last one counts. The index may lie one past the last line, as with a lone
// "[quicklist]", which gives 1 for data of one line.
INSTANTIATE_TEST_SUITE_P(
    Headers, FindFirstTagLineTest,
    ::testing::Values(
        HeaderCase{"FirstLine", "[quicklist]\r\nquicklist= A\r\na\r\n", 1},
        HeaderCase{"SecondLine", "a\r\n[quicklist]\r\nc\r\n", 2},
        HeaderCase{"ThirdLine", "a\r\nb\r\n[quicklist]\r\nd\r\n", 3},
        HeaderCase{"FourthLine", "a\r\nb\r\nc\r\n[quicklist]\r\nquicklist= A\r\na\r\n", 4},
        HeaderCase{"TextBeforeItOnItsLine", "a\r\n; the [quicklist] part\r\n", 0},
        HeaderCase{"LeadingBlanksAndTextAfterIt", "a\r\n \t [quicklist] ; tags\r\n", 2},
        HeaderCase{"OtherLetterCase", "a\r\n[QuickList]\r\nd\r\n", 0},
        HeaderCase{"OnlyLineWithoutLineEnd", "[quicklist]", 1},
        HeaderCase{"LastOfSeveralWins", "[quicklist]\r\nd\r\n[quicklist]\r\ne\r\n", 3},
        HeaderCase{"TitleHoldingTheHeaderIsATitle", "[quicklist]\r\nquicklist= [quicklist]\r\nu\r\n", 1},
        HeaderCase{"LfLineEnds", "a\nb\n[quicklist]\nquicklist= A\na\n", 3},
        HeaderCase{"LoneCrsEndNoLine", "a\rb\rc\r[quicklist]\r\n", 0},
        HeaderCase{"Empty", "", 0}),
    [](const auto& named) { return std::string(named.param.name); });

// Exactly one blank after the equals sign belongs to the prefix. A second one is part of the
// title, so "quicklist=  B" gives " B", and a tab is never skipped.
TEST(TitleOfLine, TakesWhatFollowsTheKeyInAnyCaseAndAtMostOneBlank)
{
    const std::vector<std::pair<std::string, std::string>> titles = {
        {"quicklist=Hello", "Hello"}, {"quicklist= A", "A"},     {"quicklist=  B", " B"},
        {"QuickList= A", "A"},        {"QUICKLIST=x y", "x y"}, {"quicklist=", ""},
        {"quicklist= ", ""},          {"quicklist=\tT", "\tT"},  {"quicklist= [quicklist]", "[quicklist]"}};
    for (const auto& [line, title] : titles) {
        // Asked separately, because an empty title does not tell the two kinds of line apart:
        // "quicklist=" is a title line with an empty title, while other lines give an empty text
        // too.
        EXPECT_TRUE(quicklist::IsTitleLine(line)) << line;
        EXPECT_EQ(quicklist::TitleOfLine(line), title) << line;
    }
    // The key must stand at the very start of the line with the equals sign directly behind it. A
    // leading blank, a character in between or the key further inside the line makes it no title.
    for (const std::string line : {"quicklist", "quicklist : x", " quicklist= x", "quicklist-= x", "", "[quicklist]",
                                   "http://x/?quicklist=1"}) {
        EXPECT_FALSE(quicklist::IsTitleLine(line)) << line;
        EXPECT_EQ(quicklist::TitleOfLine(line), "") << line;
    }
    // The view ends with the line: a title never runs into the bytes after it.
    const std::string_view data = "quicklist= Xrest";
    // The first 12 bytes are "quicklist= X": nine for the key, one each for the equals sign, the
    // blank and the X.
    EXPECT_EQ(quicklist::TitleOfLine(data.substr(0, 12)), "X");
}

// The tags of data as (title, URL) texts, and the index of its stray line.
using Tag = std::pair<std::string, std::string>;
// The outcome of reading in a form that can be compared and printed as a whole, so one expectation
// covers the tags and the stray line together.
struct Read {
    std::vector<Tag> tags;
    // Counted from the start of the data, not of the section; kNoLine if each line found its
    // place.
    std::size_t strayLine;
    bool operator==(const Read&) const = default;
};
void PrintTo(const Read& read, std::ostream* os)
{
    for (const Tag& tag : read.tags)
        *os << "(" << ::testing::PrintToString(tag.first) << ", " << ::testing::PrintToString(tag.second) << ") ";
    *os << "stray line " << static_cast<long long>(read.strayLine);
}

// Runs the same steps as a load: split the data, pair the lines, then take the texts tag by tag.
// Tags found before a stray line are kept in the result, so the tests can check how far the
// pairing came.
Read ReadOf(std::string_view data)
{
    const std::vector<Line> lines = SplitLines(data);
    const quicklist::QuicklistFile file = quicklist::ReadQuicklistFile(data, lines);
    Read read{{}, file.strayLine};
    for (std::size_t tag = 0; tag < file.tagCount; ++tag)
        read.tags.emplace_back(quicklist::TitleOf(file, tag), quicklist::UrlOf(file, tag));
    return read;
}

// A shorter name for the value that stands for the absence of a line, both for stray lines and for
// a missing URL line.
constexpr std::size_t kNoLine = quicklist::kNoLine;

// Three kept lines and the header, each with CR LF: the section's first
// line is line 4.
const std::string kHead = "; quick list\r\nHome=x\r\n\r\n[quicklist]\r\n";

struct PairCase {
    const char* name;
    std::string section;  // the lines after kHead
    // Line numbers in here include the four lines of kHead.
    Read read;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class ReadQuicklistFileTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(ReadQuicklistFileTest, PairsTheSectionOrNamesTheLineThatBelongsToNoTag)
{
    const PairCase& c = GetParam();
    EXPECT_EQ(ReadOf(kHead + c.section), c.read);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, ReadQuicklistFileTest,
    ::testing::Values(
        PairCase{"TwoTags", "quicklist= A\r\na\r\nquicklist= B\r\nb\r\n", {{{"A", "a"}, {"B", "b"}}, kNoLine}},
        PairCase{"LfLineEnds", "quicklist= A\na\nquicklist= B\nb\n", {{{"A", "a"}, {"B", "b"}}, kNoLine}},
        PairCase{"LastUrlWithoutLineEnd", "quicklist= A\r\na", {{{"A", "a"}}, kNoLine}},
        PairCase{"LastTitleWithLineEndHasNoUrlLine", "quicklist= A\r\na\r\nquicklist= B\r\n",
                 {{{"A", "a"}, {"B", ""}}, kNoLine}},
        PairCase{"LastTitleWithoutLineEnd", "quicklist= A\r\na\r\nquicklist= B", {{{"A", "a"}, {"B", ""}}, kNoLine}},
        PairCase{"EmptyUrlLine", "quicklist= A\r\n\r\nquicklist= B\r\nb\r\n", {{{"A", ""}, {"B", "b"}}, kNoLine}},
        PairCase{"BlankLinesAfterTheLastTag", "quicklist= A\r\na\r\n\r\n \t\r\n\r\r\n\n", {{{"A", "a"}}, kNoLine}},
        PairCase{"BlankLinesAfterAnEmptyUrl", "quicklist= A\r\n\r\n\r\n", {{{"A", ""}}, kNoLine}},
        PairCase{"AUrlLineHoldsAnything", "quicklist= A\r\nquicklist= B\r\nquicklist= C\r\n[other]\r\n",
                 {{{"A", "quicklist= B"}, {"C", "[other]"}}, kNoLine}},
        PairCase{"PrefixVariants", "QuickList=A\r\na\r\nquicklist=  B\r\nb\r\nquicklist=\r\nc\r\n",
                 {{{"A", "a"}, {" B", "b"}, {"", "c"}}, kNoLine}},
        PairCase{"LoneCrsStayInTheirLines", "quicklist= A\rB\r\nurl\r\r\n", {{{"A\rB", "url\r"}}, kNoLine}},
        PairCase{"EmptySection", "", {{}, kNoLine}},
        PairCase{"OnlyBlankLines", "\r\n\r\n", {{}, kNoLine}},
        PairCase{"BlankLineBetweenTags", "quicklist= A\r\na\r\n\r\nquicklist= B\r\nb\r\n", {{{"A", "a"}}, 6}},
        PairCase{"BlankLinesBetweenTags", "quicklist= A\r\na\r\n\r\n\t\r\nquicklist= B\r\nb\r\n", {{{"A", "a"}}, 6}},
        PairCase{"OtherSectionAfterTheTags", "quicklist= A\r\na\r\n[other]\r\nk=v\r\n", {{{"A", "a"}}, 6}},
        PairCase{"OtherSectionAfterABlankLine", "quicklist= A\r\na\r\n\r\n[other]\r\n", {{{"A", "a"}}, 7}},
        PairCase{"KeyAndValueWhereATitleBelongs", "key=value\r\nquicklist= A\r\na\r\n", {{}, 4}},
        PairCase{"SecondUrlWhereATitleBelongs", "quicklist= A\r\na\r\nhttp://b/\r\nquicklist= C\r\nc\r\n",
                 {{{"A", "a"}}, 6}},
        PairCase{"KeyWithoutItsEqualsSign", "quicklist A\r\na\r\n", {{}, 4}},
        PairCase{"StrayLastLineWithoutLineEnd", "quicklist= A\r\na\r\n\r\nx", {{{"A", "a"}}, 7}}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(ReadQuicklistFile, TagsAreTheSectionLinesTwoAtATime)
{
    const std::string data = kHead + "quicklist= A\r\na\r\nquicklist= B";
    const std::vector<Line> lines = SplitLines(data);
    const quicklist::QuicklistFile file = quicklist::ReadQuicklistFile(data, lines);
    EXPECT_EQ(file.firstTagLine, 4u);
    ASSERT_EQ(file.tagCount, 2u);
    EXPECT_EQ(quicklist::TagLinesOf(file, 0).title, 4u);
    EXPECT_EQ(quicklist::TagLinesOf(file, 0).url, 5u);
    EXPECT_EQ(quicklist::TagLinesOf(file, 1).title, 6u);
    EXPECT_EQ(quicklist::TagLinesOf(file, 1).url, kNoLine) << "a title on the last line has no URL line";

    const std::string noHeader = "quicklist= A\r\na\r\n[other]\r\n";
    // Title lines without a header before them are ignored and not reported as stray.
    const quicklist::QuicklistFile none = quicklist::ReadQuicklistFile(noHeader, SplitLines(noHeader));
    EXPECT_EQ(none.firstTagLine, 0u);
    EXPECT_EQ(none.tagCount, 0u) << "no header, no tags";
    EXPECT_EQ(none.strayLine, kNoLine) << "no header, nothing to pair";
}

TEST(LineExcerpt, ShowsTheStartOfALineHarmlessly)
{
    const std::string forty(40, 'x');
    const std::vector<std::pair<std::string, std::string>> excerpts = {
        {"[other]", "[other]"},
        {"", ""},
        {"a\tb\r\x1B[2J\x7F", "a^Ib^M^[[2J^?"},
        {forty, forty},
        {forty + "y", forty + "..."},
        // A character of two bytes that the 40th byte would split goes whole.
        {std::string(39, 'x') + "\xC3\xA9", std::string(39, 'x') + "..."},
        {std::string(38, 'x') + "\xE2\x82\xAC", std::string(38, 'x') + "..."},
        {std::string(38, 'x') + "\xC3\xA9" "z", std::string(38, 'x') + "\xC3\xA9" "..."},
        // Code page 850 bytes are cut where they fall.
        {std::string(39, 'x') + "\x82\x82", std::string(39, 'x') + "\x82" "..."}};
    for (const auto& [text, excerpt] : excerpts)
        EXPECT_EQ(quicklist::LineExcerpt(text), excerpt) << text;
}

struct BackupCase {
    const char* iniPath;
    const char* backupPath;
};
// An empty path would print as nothing, so it gets a text of its own.
void PrintTo(const BackupCase& c, std::ostream* os) { *os << (*c.iniPath != '\0' ? c.iniPath : "(empty path)"); }

class BackupPathForTest : public ::testing::TestWithParam<BackupCase> {};

TEST_P(BackupPathForTest, ReplacesOnlyTheFileNamesExtension)
{
    EXPECT_EQ(BackupPathFor(GetParam().iniPath), GetParam().backupPath);
}

// Only a dot after the last slash or backslash starts an extension, and both separators count in
// any path. In "a/b.c\d" the dot belongs to a directory, so the new extension is appended to d. Of
// several dots in a name the last one decides, as "a.b.c" becomes "a.b.tvb". A name that begins
// with its only dot is all extension and is replaced whole, and an empty name gives just ".tvb".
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
