/*
 * Orders items by the collation key of their text. An item built plainly holds just its text until
 * its first compare, which rebuilds the block with the key behind the text; Keyed does so at
 * construction. Later compares reuse that key.
 */
#include "platform/list_item.h"

#include <cstring>

#include "platform/collation_key.h"

namespace platform {

ListItem::ListItem(std::string_view text) : textSize_(static_cast<std::uint32_t>(text.size()))
{
    if (text.empty())
        return;
    block_ = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(block_.get(), text.data(), text.size());
}

ListItem ListItem::Keyed(std::string_view text)
{
    ListItem item;
    // setKey leaves textSize_ alone, yet key() finds the key's start by it.
    item.textSize_ = static_cast<std::uint32_t>(text.size());
    item.setKey(CollationKeyOf(text), text);
    return item;
}

void ListItem::makeKey() const
{
    setKey(CollationKeyOf(text()), text());
}

// Puts the text and its key into a new block.
void ListItem::setKey(std::string_view key, std::string_view text) const
{
    auto block = std::make_unique_for_overwrite<char[]>(text.size() + key.size());
    if (!text.empty())
        std::memcpy(block.get(), text.data(), text.size());
    if (!key.empty())
        std::memcpy(block.get() + text.size(), key.data(), key.size());
    // From makeKey, text views the old block, so that block may go only after the copying.
    block_ = std::move(block);
    keySize_ = static_cast<std::uint32_t>(key.size());
    // First byte highest makes integer order match unsigned byte order: key bytes 41 42 (hex) give
    // head_[0] = 0x4142000000000000.
    for (std::size_t word = 0; word < 2; ++word) {
        head_[word] = 0;
        for (std::size_t i = word * 8; i < word * 8 + 8; ++i)
            head_[word] = (head_[word] << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0U);
    }
}

int ListItem::compare(const ListItem& other) const
{
    if (keySize_ == kNoKey)
        makeKey();
    if (other.keySize_ == kNoKey)
        other.makeKey();
    for (std::size_t word = 0; word < 2; ++word) {
        if (head_[word] != other.head_[word])
            return head_[word] < other.head_[word] ? -1 : 1;
    }
    // Equal heads leave two cases open: keys differing past byte sixteen, and a 0 byte matching
    // padding.
    return key().compare(other.key());
}

}  // namespace platform
