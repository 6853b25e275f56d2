// One item of a list box: its bytes and, once a sorted insertion has needed
// it, the collation key of its text, in one block. An item moves as a few
// words, so inserting into the middle of a long list moves little.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

class ListItem {
public:
    explicit ListItem(std::string_view text = {});
    // An item whose key is made at once, for a sorted insertion.
    static ListItem Keyed(std::string_view text);

    std::string_view text() const { return block_ ? std::string_view(block_.get(), textSize_) : std::string_view(""); }
    // Less than 0, 0 or greater than 0 as this item's text orders before,
    // with or after the other's, in the order of sorted insertion.
    int compare(const ListItem& other) const;

private:
    static constexpr std::uint32_t kNoKey = UINT32_MAX;
    void makeKey() const;
    void setKey(std::string_view key, std::string_view text) const;
    std::string_view key() const { return {block_.get() + textSize_, keySize_}; }

    mutable std::unique_ptr<char[]> block_;  // the text, then the key
    std::uint32_t textSize_ = 0;
    mutable std::uint32_t keySize_ = kNoKey;
    // The key's first sixteen bytes, big-endian, padded with 0 bytes: most
    // comparisons end here, without reading the block.
    mutable std::uint64_t head_[2] = {0, 0};
};

}  // namespace platform
