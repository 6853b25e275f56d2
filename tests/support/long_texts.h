// Texts longer than the 254 bytes a tag's text was once cut to, one of each
// kind a quick list holds: a long tracking URL, a long title in Japanese
// (UTF-8, three bytes a character) and a title in code page 850 (not UTF-8,
// one byte a character). Each must come through every operation whole.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct LongText {
    const char* name;
    std::string bytes;
};
// A failing case names its text rather than printing a kilobyte of it.
inline void PrintTo(const LongText& text, std::ostream* os)
{
    *os << text.name;
}

inline std::string TrackingUrl300()
{
    std::string url = "https://www.example.org/articles/2024/reading-list/index.html?utm_source=newsletter&id=";
    for (int i = 0; url.size() < 300; ++i)
        url += static_cast<char>('a' + i % 26);
    return url;
}

inline std::string JapaneseTitle1K()
{
    // "日本語のタイトル" (eight characters, 24 bytes), 43 times: 1,032 bytes.
    std::string title;
    for (int i = 0; i < 43; ++i)
        title += "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB";
    return title;
}

inline std::string Cp850Title300()
{
    // "Grüße aus Köln " in code page 850, 20 times: 300 bytes.
    std::string title;
    for (int i = 0; i < 20; ++i)
        title += "Gr\x81\xE1" "e aus K\x94ln ";
    return title;
}

inline const std::vector<LongText>& LongTexts()
{
    static const std::vector<LongText> texts = {
        {"TrackingUrl300", TrackingUrl300()},
        {"JapaneseTitle1K", JapaneseTitle1K()},
        {"Cp850Title300", Cp850Title300()},
    };
    return texts;
}
