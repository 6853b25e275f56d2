// The profile's binary data as a reader of a fixed size gets it: only data
// that fits is handed over, and a text is no data.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>

#include "platform/pm.h"

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch_.isValid());
        qputenv("XDG_CONFIG_HOME", scratch_.path().toUtf8());
        profile_ = PrfOpenProfile(0, "TIVORA.INI");
        ASSERT_NE(profile_, 0);
    }
    void TearDown() override { PrfCloseProfile(profile_); }

    QTemporaryDir scratch_;
    HINI profile_ = 0;
};

// What was written under a key and what a 4-byte query of it gives.
struct QueryCase {
    const char* name;
    bool asText;
    std::string written;
    BOOL answer;
    ULONG size;
    std::string buffer;
};

void PrintTo(const QueryCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProfileQueryTest : public ProfileTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(ProfileQueryTest, GivesOnlyDataThatFitsTheBuffer)
{
    const QueryCase& c = GetParam();
    if (c.asText)
        ASSERT_TRUE(PrfWriteProfileString(profile_, "Profile", "Key", c.written.c_str()));
    else
        ASSERT_TRUE(PrfWriteProfileData(profile_, "Profile", "Key", c.written.data(),
                                        static_cast<ULONG>(c.written.size())));
    // Read back from the file, as the next start would.
    PrfCloseProfile(profile_);
    profile_ = PrfOpenProfile(0, "TIVORA.INI");
    ASSERT_NE(profile_, 0);

    char buffer[4] = {'#', '#', '#', '#'};
    ULONG size = sizeof buffer;
    EXPECT_EQ(PrfQueryProfileData(profile_, "Profile", "Key", buffer, &size), c.answer);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(std::string(buffer, sizeof buffer), c.buffer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileQueryTest,
    ::testing::Values(QueryCase{"Exact", false, "\x64\x02\x26\x01", TRUE, 4, "\x64\x02\x26\x01"},
                      QueryCase{"Shorter", false, "ab", TRUE, 2, "ab##"},
                      QueryCase{"Empty", false, "", TRUE, 0, "####"},
                      QueryCase{"LongerIsNotCut", false, "abcdefgh", FALSE, 8, "####"},
                      QueryCase{"FourCharacterText", true, "1024", FALSE, 4, "####"},
                      QueryCase{"ShortText", true, "1", FALSE, 4, "####"},
                      QueryCase{"TextWithCommas", true, "1,2", FALSE, 4, "####"}),
    [](const ::testing::TestParamInfo<QueryCase>& p) { return std::string(p.param.name); });

}  // namespace
