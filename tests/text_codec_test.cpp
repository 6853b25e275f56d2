// Byte texts: UTF-8 validity, cutting, code page 850 and the Qt conversions.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt_text.h"
#include "platform/text_codec.h"

namespace {

using namespace std::string_view_literals;

TEST(TextCodecTest, Utf8IsValidatedStrictly)
{
    struct Case {
        std::string_view bytes;
        bool valid;
    };
    const Case cases[] = {
        {""sv, true},
        {"plain ASCII"sv, true},
        {"nul\0inside"sv, true},
        {"\xC3\xA9"sv, true},          // U+00E9
        {"\xE2\x82\xAC"sv, true},      // U+20AC
        {"\xF0\x9F\x98\x80"sv, true},  // U+1F600
        {"\xE0\xA0\x80"sv, true},      // U+0800, the first three-byte character
        {"\xED\x9F\xBF"sv, true},      // U+D7FF, just below the surrogates
        {"\xF4\x8F\xBF\xBF"sv, true},  // U+10FFFF, the last character
        {"\x80"sv, false},             // a continuation byte alone
        {"\xC0\xAF"sv, false},         // overlong forms
        {"\xC1\xBF"sv, false},
        {"\xE0\x9F\xBF"sv, false},
        {"\xF0\x8F\xBF\xBF"sv, false},
        {"\xED\xA0\x80"sv, false},      // a surrogate
        {"\xF4\x90\x80\x80"sv, false},  // past U+10FFFF
        {"\xF5\x80\x80\x80"sv, false},
        {"\xFF"sv, false},
        {"caf\x82"sv, false},           // code page 850
        {"\xE2\x82"sv, false},          // cut short at the end
        {"\xC3(x"sv, false},            // a lead byte without its continuation
        {"ok\xF0\x9F\x98"sv, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::IsValidUtf8(c.bytes), c.valid) << ::testing::PrintToString(std::string(c.bytes));
}

TEST(TextCodecTest, CutsNeverSplitAValidUtf8Character)
{
    struct Case {
        std::string_view bytes;
        std::size_t maxBytes;
        std::size_t expected;
    };
    const Case cases[] = {
        {"hello"sv, 10, 5},
        {"hello"sv, 5, 5},
        {"hello"sv, 4, 4},
        {"hello"sv, 0, 0},
        {"h\xC3\xA9"sv, 2, 1},
        {"h\xC3\xA9"sv, 3, 3},
        {"\xE2\x82\xAC"sv, 1, 0},
        {"\xE2\x82\xAC"sv, 2, 0},
        {"\xE2\x82\xAC\xE2\x82\xAC"sv, 5, 3},
        {"\xF0\x9F\x98\x80x"sv, 3, 0},
        {"\xF0\x9F\x98\x80x"sv, 4, 4},
        {"\xC3\xA9\xFF"sv, 1, 1},  // not UTF-8: any byte is a place to cut
        {"\x82\x83\x84"sv, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::CutLength(c.bytes, c.maxBytes), c.expected)
            << ::testing::PrintToString(std::string(c.bytes)) << " cut to " << c.maxBytes;
    }
}

TEST(TextCodecTest, CodePage850MapsEveryByteToItsOwnCharacter)
{
    std::set<char16_t> seen;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t character = platform::Cp850ToUnicode(static_cast<unsigned char>(byte));
        if (byte < 0x80) {
            EXPECT_EQ(character, static_cast<char16_t>(byte));
        }
        seen.insert(character);
    }
    EXPECT_EQ(seen.size(), 256u) << "two bytes show as the same character";

    const std::pair<unsigned char, char16_t> known[] = {
        {0x80, u'\u00C7'}, {0x82, u'\u00E9'}, {0x8E, u'\u00C4'}, {0x99, u'\u00D6'}, {0x9A, u'\u00DC'},
        {0x9B, u'\u00F8'}, {0x9E, u'\u00D7'}, {0x9F, u'\u0192'}, {0xA8, u'\u00BF'}, {0xB0, u'\u2591'},
        {0xBD, u'\u00A2'}, {0xC9, u'\u2554'}, {0xCF, u'\u00A4'}, {0xD5, u'\u0131'}, {0xDB, u'\u2588'},
        {0xE1, u'\u00DF'}, {0xE7, u'\u00FE'}, {0xEE, u'\u00AF'}, {0xF0, u'\u00AD'}, {0xF2, u'\u2017'},
        {0xF5, u'\u00A7'}, {0xFE, u'\u25A0'}, {0xFF, u'\u00A0'},
    };
    for (const auto& [byte, character] : known)
        EXPECT_EQ(platform::Cp850ToUnicode(byte), character) << std::hex << int(byte);
}

TEST(TextCodecTest, DisplayTextIsUtf8OrCodePage850)
{
    EXPECT_EQ(platform::DisplayText("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(platform::DisplayText("caf\x82"), QString::fromUtf8("caf\xC3\xA9"));
    // One invalid byte makes the whole text code page 850.
    EXPECT_EQ(platform::DisplayText("\xC3\xA9\xFF"), QString::fromUtf8("\xE2\x94\x9C\xC2\xAE\xC2\xA0"));
    EXPECT_EQ(platform::DisplayText(std::string_view("a\0b", 3)).size(), 3);
    EXPECT_EQ(platform::TypedBytes(QString::fromUtf8("\xC3\xBC\xE2\x82\xAC")), "\xC3\xBC\xE2\x82\xAC");
}

// The UTF-8 of a text as shown, made without Qt, is the text the lists show:
// every byte of code page 850 alone and behind UTF-8, and texts that are
// UTF-8 already.
TEST(TextCodecTest, ShownAsUtf8IsTheShownText)
{
    std::vector<std::string> texts = {"", "plain", "caf\xC3\xA9", "\xF0\x9F\x98\x80", "\xC3\xA9\xFF", "caf\x82"};
    for (int byte = 0; byte < 256; ++byte) {
        texts.emplace_back(1, static_cast<char>(byte));
        texts.push_back("\xC3\xA9" + std::string(1, static_cast<char>(byte)));
    }
    for (const std::string& text : texts) {
        const QByteArray shown = platform::DisplayText(text).toUtf8();
        EXPECT_EQ(platform::ShownAsUtf8(text), std::string(shown.constData(), static_cast<std::size_t>(shown.size())))
            << ::testing::PrintToString(text);
    }
}

// The length an entry field counts is the length of the text it shows.
TEST(TextCodecTest, DisplayLengthIsTheLengthOfTheShownText)
{
    const std::string_view texts[] = {
        ""sv, "hello"sv, "caf\xC3\xA9"sv, "\xE6\x97\xA5\xE6\x9C\xAC"sv, "\xF0\x9F\x98\x80x"sv,
        "caf\x82"sv, "\xC3\xA9\xFF"sv, "\xED\xA0\x80"sv, "\xF0\x9F\x98"sv,
    };
    for (std::string_view text : texts) {
        EXPECT_EQ(platform::DisplayLength(text), static_cast<std::size_t>(platform::DisplayText(text).size()))
            << ::testing::PrintToString(std::string(text));
    }
}

TEST(TextCodecTest, CopyToBufferWritesAtMostTheBufferLength)
{
    struct Case {
        std::string_view text;
        long length;
        std::string expected;
    };
    const Case cases[] = {
        {"hello"sv, 6, "hello"}, {"hello"sv, 5, "hell"}, {"hello"sv, 1, ""},
        {"h\xC3\xA9"sv, 3, "h"}, {"\x82\x83"sv, 2, "\x82"},
    };
    for (const Case& c : cases) {
        char buffer[8];
        std::fill(std::begin(buffer), std::end(buffer), 'X');
        EXPECT_EQ(platform::CopyToBuffer(c.text, buffer, c.length), static_cast<long>(c.expected.size()));
        EXPECT_EQ(std::string(buffer), c.expected);
        EXPECT_EQ(buffer[c.length], 'X') << "wrote past the buffer";
    }
    char untouched = 'X';
    EXPECT_EQ(platform::CopyToBuffer("text", &untouched, 0), 0);
    EXPECT_EQ(untouched, 'X');
    EXPECT_EQ(platform::CopyToBuffer("text", nullptr, 10), 0);
}

}  // namespace

// A file the dialog shows under a name it cannot spell exactly (its bytes
// are not UTF-8) is found again by its own bytes, in a folder of that kind
// too; a new name in such a folder keeps the folder's bytes.
TEST(TextCodecTest, AChosenPathIsTheFileTheUserPicked)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::string root = QFile::encodeName(scratch.path()).toStdString();
    const std::string folder = root + "/d\xE9j\xE0";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string file = folder + "/caf\xE9.ini";
    std::ofstream(file) << "x";
    std::ofstream(root + "/plain.ini") << "x";

    EXPECT_EQ(platform::ChosenPathBytes(platform::PathForDialog(file)), file);
    EXPECT_EQ(platform::ChosenPathBytes(platform::PathForDialog(root + "/plain.ini")), root + "/plain.ini");
    EXPECT_EQ(platform::ChosenPathBytes(platform::PathForDialog(folder) + QStringLiteral("/new \u00E9.ini")),
              folder + "/new \xC3\xA9.ini");
    EXPECT_EQ(platform::ChosenPathBytes(QStringLiteral("/no/such/folder/x.ini")), "/no/such/folder/x.ini");
    // The scratch folder cannot name these entries to remove them.
    std::filesystem::remove_all(folder);
}
