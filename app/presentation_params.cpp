/*
 * Packs two colours and a font into one block of bytes: a total length, then each attribute as id,
 * length and value.
 */
#include "app/presentation_params.h"

#include <cstring>

#include "platform/pm_constants.h"

namespace {

void Append(std::vector<BYTE>& block, ULONG value)
{
    BYTE bytes[4];
    std::memcpy(bytes, &value, sizeof bytes);
    block.insert(block.end(), bytes, bytes + 4);
}

}  // namespace

std::vector<BYTE> PresentationParams(LONG foreground, LONG background, const std::string& font)
{
    // The font attribute is as long as the text needs, with its NUL.
    const auto fontSize = static_cast<ULONG>(font.size() + 1);
    std::vector<BYTE> block;
    // The total leaves out its own four bytes. For the font "8.Helv" fontSize is 7, so the total
    // is 39 and the block 43 bytes long.
    Append(block, 12 + 12 + 8 + fontSize);
    Append(block, PP_FOREGROUNDCOLORINDEX);
    Append(block, 4);
    Append(block, static_cast<ULONG>(foreground));
    Append(block, PP_BACKGROUNDCOLORINDEX);
    Append(block, 4);
    Append(block, static_cast<ULONG>(background));
    Append(block, PP_FONTNAMESIZE);
    Append(block, fontSize);
    block.insert(block.end(), font.begin(), font.end());
    block.push_back(0);
    return block;
}
