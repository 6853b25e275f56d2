#include "ui/presentation_params.h"

#include "platform/pm_constants.h"

namespace {

// Numbers are stored least significant byte first.
void Append(std::vector<BYTE>& block, ULONG value)
{
    for (int shift = 0; shift < 32; shift += 8)
        block.push_back(static_cast<BYTE>((value >> shift) & 0xFF));
}

}  // namespace

std::vector<BYTE> PresentationParams(LONG foreground, LONG background, const std::string& font)
{
    // The font attribute is as long as the text needs, with its NUL.
    const auto fontSize = static_cast<ULONG>(font.size() + 1);
    std::vector<BYTE> block;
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
