#include "document/tag_image.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "document/tag_store.h"
#include "platform/pm.h"

namespace {

const ULONG* EndTable(const BYTE* image)
{
    return reinterpret_cast<const ULONG*>(image) + 1;
}

const char* FirstText(const BYTE* image)
{
    return reinterpret_cast<const char*>(EndTable(image) + 2 * static_cast<std::size_t>(TagImageCount(image)));
}

// Text number k of the image: title i is text 2i, URL i is text 2i + 1.
std::string_view ImageText(const BYTE* image, SHORT index, std::size_t which)
{
    if (index < 0 || index >= TagImageCount(image))
        return "";
    const std::size_t k = 2 * static_cast<std::size_t>(index) + which;
    const ULONG* ends = EndTable(image);
    const ULONG start = k == 0 ? 0 : ends[k - 1] + 1;
    return {FirstText(image) + start, ends[k] - start};
}

// An image of the tags whose texts are given, title and URL in turn. The
// lists do not change while the image is taken: their bytes are read in
// place, once to measure and once to copy.
BYTE* ImageOfTexts(const std::vector<std::string_view>& texts)
{
    std::uint64_t textBytes = 0;
    for (const std::string_view text : texts)
        textBytes += text.size() + 1;
    const std::uint64_t size = sizeof(ULONG) * (1 + texts.size()) + textBytes;
    // A block is at most as large as a ULONG counts: more is no memory.
    if (size > UINT32_MAX)
        return nullptr;
    void* block = nullptr;
    if (DosAllocMem(&block, static_cast<ULONG>(size), PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR)
        return nullptr;
    auto* image = static_cast<BYTE*>(block);
    auto* table = reinterpret_cast<ULONG*>(image);
    table[0] = static_cast<ULONG>(texts.size() / 2);
    char* first = reinterpret_cast<char*>(table + 1 + texts.size());
    ULONG offset = 0;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        std::memcpy(first + offset, texts[k].data(), texts[k].size());
        offset += static_cast<ULONG>(texts[k].size());
        first[offset] = '\0';
        table[1 + k] = offset;
        ++offset;
    }
    return image;
}

}  // namespace

BYTE* TakeTagImage(HWND titleList, HWND urlList, SHORT count)
{
    std::vector<std::string_view> texts;
    texts.reserve(2 * static_cast<std::size_t>(count > 0 ? count : 0));
    for (SHORT i = 0; i < count; ++i) {
        texts.push_back(ItemBytes(titleList, i));
        texts.push_back(ItemBytes(urlList, i));
    }
    return ImageOfTexts(texts);
}

BYTE* TakeTagImageOf(HWND titleList, HWND urlList, const std::vector<SHORT>& indexes)
{
    std::vector<std::string_view> texts;
    texts.reserve(2 * indexes.size());
    for (const SHORT i : indexes) {
        texts.push_back(ItemBytes(titleList, i));
        texts.push_back(ItemBytes(urlList, i));
    }
    return ImageOfTexts(texts);
}

void ReleaseTagImage(BYTE* image)
{
    if (image != nullptr)
        DosFreeMem(image);
}

SHORT TagImageCount(const BYTE* image)
{
    return image == nullptr ? 0 : static_cast<SHORT>(*reinterpret_cast<const ULONG*>(image));
}

std::string_view ImageTitle(const BYTE* image, SHORT index)
{
    return ImageText(image, index, 0);
}

std::string_view ImageUrl(const BYTE* image, SHORT index)
{
    return ImageText(image, index, 1);
}
