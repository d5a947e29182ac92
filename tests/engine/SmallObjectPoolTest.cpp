// The pool behind actions and timers: blocks alive together never share memory, whatever
// their sizes, also once blocks given back are handed out again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/SmallObjectPool.h"

namespace {

TEST(SmallObjectPool, BlocksAliveTogetherKeepTheirOwnBytes) {
    // Sizes across every class, the edges of the pooled range and beyond it (from the heap).
    std::vector<std::pair<unsigned char*, std::size_t>> live;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size : {1u, 15u, 16u, 17u, 100u, 255u, 256u, 257u, 4000u}) {
            for (int k = 0; k < 40; ++k) {  // more than one batch of a class
                auto* block = static_cast<unsigned char*>(engine::pool::allocate(size));
                ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
                std::memset(block, static_cast<int>(live.size() % 251), size);
                live.emplace_back(block, size);
            }
        }
        // Give back every other block, so the next round reuses them among live ones.
        for (std::size_t i = 0; i < live.size(); i += 2) {
            engine::pool::deallocate(live[i].first, live[i].second);
            live[i].first = nullptr;
        }
        std::erase_if(live, [](const auto& b) { return b.first == nullptr; });
        for (std::size_t i = 0; i < live.size(); ++i) {
            // Each live block was filled with its index at the time; refill to the new index.
            std::memset(live[i].first, static_cast<int>(i % 251), live[i].second);
        }
        for (std::size_t i = 0; i < live.size(); ++i) {
            for (std::size_t b = 0; b < live[i].second; ++b) {
                ASSERT_EQ(live[i].first[b], static_cast<unsigned char>(i % 251)) << "block " << i << " was overwritten";
            }
        }
    }
    for (auto& [block, size] : live) engine::pool::deallocate(block, size);
}

TEST(SmallObjectPool, AContainerOnThePoolHoldsWhatItIsGiven) {
    std::vector<int, engine::pool::Allocator<int>> numbers;
    for (int i = 0; i < 1000; ++i) numbers.push_back(i);  // grows through pooled and heap sizes
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(numbers[static_cast<std::size_t>(i)], i);
}

}  // namespace
