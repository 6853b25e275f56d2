// Writing a quick list file back as pure functions: every byte read comes
// back for tags that were not edited, wherever they stand now; edited and
// new tags take the standard prefix and the file's common line end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "document/quicklist_file_bytes.h"
#include "document/quicklist_format.h"

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

quicklist::TagTexts TagAt(std::size_t index, const void* context)
{
    const auto& tags = *static_cast<const Tags*>(context);
    return quicklist::TagTexts{tags[index].first, tags[index].second};
}

// The file data written back with these tags.
std::string Written(const std::string& data, const Tags& tags)
{
    const std::vector<quicklist::Line> lines = quicklist::SplitLines(data);
    const quicklist::QuicklistFile file = quicklist::ReadQuicklistFile(data, lines);
    return quicklist::FileBytes(file, tags.size(), TagAt, &tags);
}

Tags TagsOf(const std::string& data)
{
    const std::vector<quicklist::Line> lines = quicklist::SplitLines(data);
    const quicklist::QuicklistFile file = quicklist::ReadQuicklistFile(data, lines);
    EXPECT_EQ(file.strayLine, quicklist::kNoLine) << "the file pairs";
    Tags tags;
    for (std::size_t tag = 0; tag < file.tagCount; ++tag)
        tags.emplace_back(quicklist::TitleOf(file, tag), quicklist::UrlOf(file, tag));
    return tags;
}

struct RewriteCase {
    const char* name;
    std::string loaded;
    // The tags written: loaded ones, edited and new ones.
    Tags tags;
    std::string written;
};
void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }

class FileBytesTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(FileBytesTest, WritesWhatWasReadAsReadAndTheRestInTheCommonForm)
{
    const RewriteCase& c = GetParam();
    const std::string written = Written(c.loaded, c.tags);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(TagsOf(written), c.tags) << "the file written loads back as the tags written";
    EXPECT_EQ(Written(written, c.tags), written) << "and saves as itself";
}

// The header and a kept line with LF ends: LF is the common end of the
// files below that mostly end their lines with it.
const std::string kLfHead = "[main]\n[quicklist]\n";

INSTANTIATE_TEST_SUITE_P(
    Files, FileBytesTest,
    ::testing::Values(
        // Untouched tags keep their prefixes and ends, and moved ones too;
        // the edited and the new one are written in the common form.
        RewriteCase{"EditedAndNewTagsAmongMovedOnes",
                    kLfHead + "QuickList=A\na\r\nquicklist=  B\nb\nquicklist= C\r\nc\n",
                    {{" B", "b"}, {"New", "n"}, {"A", "a"}, {"C", "edited"}},
                    kLfHead + "quicklist=  B\nb\nquicklist= New\nn\nQuickList=A\na\r\nquicklist= C\nedited\n"},
        RewriteCase{"CrLfOnATie", "[quicklist]\r\nquicklist=A\n", {{"A", ""}, {"N", "n"}},
                    "[quicklist]\r\nquicklist=A\n\r\nquicklist= N\r\nn\r\n"},
        // Equal texts in two forms: each form is written once, in the order
        // the tags take, and a third tag of those texts is a new one.
        RewriteCase{"EqualTextsKeepOneFormEach",
                    "[quicklist]\r\nQuickList=X\r\nx\r\nquicklist= Y\r\ny\r\nquicklist=X\nx\n",
                    {{"X", "x"}, {"X", "x"}, {"X", "x"}, {"Y", "y"}},
                    "[quicklist]\r\nQuickList=X\r\nx\r\nquicklist=X\nx\nquicklist= X\r\nx\r\n"
                    "quicklist= Y\r\ny\r\n"},
        RewriteCase{"TagReadWithoutALineEndIsNoLongerLast", "[quicklist]\r\nquicklist= A\r\na\r\nquicklist= B\r\nb",
                    {{"B", "b"}, {"A", "a"}}, "[quicklist]\r\nquicklist= B\r\nb\r\nquicklist= A\r\na\r\n"},
        RewriteCase{"NewTagAfterALastLineWithoutLineEnd", "[quicklist]\nquicklist= A\na", {{"A", "a"}, {"N", "n"}},
                    "[quicklist]\nquicklist= A\na\nquicklist= N\nn\n"},
        RewriteCase{"TitleWithoutUrlLineGetsOneWhenATagFollows", "[quicklist]\r\nquicklist= A\r\na\r\nquicklist= B",
                    {{"B", ""}, {"A", "a"}}, "[quicklist]\r\nquicklist= B\r\n\r\nquicklist= A\r\na\r\n"},
        RewriteCase{"TitleWithoutUrlLineEdited", "[quicklist]\r\nquicklist= A\r\n", {{"A", "a"}},
                    "[quicklist]\r\nquicklist= A\r\na\r\n"},
        // A CR at the end of a text keeps its line end a CR LF.
        RewriteCase{"CrEndingATextBeforeAnLfEnd", kLfHead + "quicklist= A\na\nquicklist= B\nb\r",
                    {{"B", "b\r"}, {"A", "a"}, {"C\r", "c"}},
                    kLfHead + "quicklist= B\nb\r\r\nquicklist= A\na\nquicklist= C\r\r\nc\n"},
        RewriteCase{"BlankLinesStayAfterTheLastTag", "[quicklist]\nquicklist= A\na\n\n \t\r\n",
                    {{"N", "n"}, {"A", "a"}}, "[quicklist]\nquicklist= N\nn\nquicklist= A\na\n\n \t\r\n"},
        RewriteCase{"AllTagsDeleted", "[quicklist]\r\nquicklist= A\r\na\r\n\r\n", {}, "[quicklist]\r\n\r\n"},
        RewriteCase{"HeaderOnTheLastLineWithoutLineEnd", "a\n[quicklist]", {{"N", "n"}},
                    "a\n[quicklist]\nquicklist= N\nn\n"},
        RewriteCase{"NoHeader", "[main]\nhome=x", {{"N", "n"}}, "[main]\nhome=x\n[quicklist]\nquicklist= N\nn\n"},
        RewriteCase{"NoFile", "", {{"N", "n"}}, "[quicklist]\r\nquicklist= N\r\nn\r\n"}),
    [](const auto& named) { return std::string(named.param.name); });

// Every tag written as read, and every line end kept, in files of any shape
// that pair.
TEST(FileBytes, ATagListNotEditedGivesEveryByteBack)
{
    for (const std::string data :
         {"[quicklist]", "[quicklist]\r\n", "a\nb\r\n[quicklist]\nQUICKLIST=A\r\na\nquicklist=\n\nquicklist= C",
          "x\r\n[quicklist] ; tags\r\nquicklist= A\r\nquicklist= B\r\n\r\n\r\n \r", "[quicklist]\nquicklist= A\ra\r\r\n"}) {
        EXPECT_EQ(Written(data, TagsOf(data)), data) << data;
    }
}

}  // namespace
