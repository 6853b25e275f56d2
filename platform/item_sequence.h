// An indexed sequence with fast insertion and removal anywhere: items live in
// chunks of bounded size, so an insertion moves at most one chunk's items
// instead of everything behind it. Lists of tens of thousands of items are
// filled item by item in sorted order, which a plain vector makes quadratic.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

template <typename T>
class ItemSequence {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    const T& operator[](std::size_t index) const
    {
        const auto [chunk, offset] = locate(index);
        return chunks_[chunk][offset];
    }
    T& operator[](std::size_t index)
    {
        const auto [chunk, offset] = locate(index);
        return chunks_[chunk][offset];
    }

    void clear()
    {
        chunks_.clear();
        starts_.clear();
        size_ = 0;
    }

    void push_back(T item) { insert(size_, std::move(item)); }

    // Inserts before the item at index; index == size() appends.
    void insert(std::size_t index, T item)
    {
        assert(index <= size_ && "insertion index past the end");
        // Appending to a full last chunk starts a new one: a list filled
        // from its end never splits.
        if (chunks_.empty() || (index == size_ && chunks_.back().size() >= kMaxChunk))
            addChunk(size_);
        std::size_t chunk = 0;
        std::size_t offset = 0;
        if (index == size_) {
            chunk = chunks_.size() - 1;
            offset = chunks_[chunk].size();
        } else {
            std::tie(chunk, offset) = locate(index);
        }
        chunks_[chunk].insert(chunks_[chunk].begin() + static_cast<std::ptrdiff_t>(offset), std::move(item));
        ++size_;
        for (std::size_t c = chunk + 1; c < starts_.size(); ++c)
            ++starts_[c];
        if (chunks_[chunk].size() > kMaxChunk)
            split(chunk);
    }

    // The index of the first item for which before(item) is false, where
    // before holds for a leading run of the items and for none after it.
    // The chunks are searched by their last items first, so the search
    // reads few items and each chunk's items lie together.
    template <typename Before>
    std::size_t partitionPoint(Before before) const
    {
        std::size_t low = 0;
        std::size_t high = chunks_.size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (before(chunks_[middle].back()))
                low = middle + 1;
            else
                high = middle;
        }
        if (low == chunks_.size())
            return size_;
        const std::vector<T>& chunk = chunks_[low];
        const auto inChunk = std::partition_point(chunk.begin(), chunk.end(), before);
        return starts_[low] + static_cast<std::size_t>(inChunk - chunk.begin());
    }

    void erase(std::size_t index)
    {
        assert(index < size_ && "removal index past the end");
        const auto [chunk, offset] = locate(index);
        chunks_[chunk].erase(chunks_[chunk].begin() + static_cast<std::ptrdiff_t>(offset));
        --size_;
        for (std::size_t c = chunk + 1; c < starts_.size(); ++c)
            --starts_[c];
        if (chunks_[chunk].empty()) {
            chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk));
            starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(chunk));
        }
    }

private:
    // Small chunks keep the items an insertion moves few.
    static constexpr std::size_t kMaxChunk = 128;

    void addChunk(std::size_t start)
    {
        chunks_.emplace_back();
        chunks_.back().reserve(kMaxChunk + 1);
        starts_.push_back(start);
    }

    std::pair<std::size_t, std::size_t> locate(std::size_t index) const
    {
        assert(index < size_ && "index past the end");
        // Items are mostly read in order: try the chunk of the last look first.
        if (lastChunk_ < chunks_.size() && index >= starts_[lastChunk_] &&
            index - starts_[lastChunk_] < chunks_[lastChunk_].size())
            return {lastChunk_, index - starts_[lastChunk_]};
        const auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
        const auto chunk = static_cast<std::size_t>(after - starts_.begin()) - 1;
        lastChunk_ = chunk;
        return {chunk, index - starts_[chunk]};
    }

    void split(std::size_t chunk)
    {
        std::vector<T>& full = chunks_[chunk];
        const std::size_t half = full.size() / 2;
        std::vector<T> upper;
        upper.reserve(kMaxChunk + 1);
        std::move(full.begin() + static_cast<std::ptrdiff_t>(half), full.end(), std::back_inserter(upper));
        full.erase(full.begin() + static_cast<std::ptrdiff_t>(half), full.end());
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, std::move(upper));
        starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, starts_[chunk] + half);
    }

    std::vector<std::vector<T>> chunks_;
    std::vector<std::size_t> starts_;  // index of each chunk's first item
    std::size_t size_ = 0;
    mutable std::size_t lastChunk_ = 0;
};

}  // namespace platform
