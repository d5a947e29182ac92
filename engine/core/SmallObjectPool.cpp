#include "engine/core/SmallObjectPool.h"

#include <array>
#include <mutex>

namespace engine::pool {

namespace {

// Under AddressSanitizer every block goes back to the heap, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = alignof(std::max_align_t);  // sizes are rounded up to this
constexpr std::size_t kLargest = 256;                      // above it, the heap as usual
constexpr std::size_t kClasses = kLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

// Blocks come from the heap a batch at a time, and every size class starts with one batch: the
// first animation of a kind, long after a screen has loaded, finds its blocks waiting.
constexpr std::size_t kBatch = 32;

struct Pool {
    std::mutex lock;  // actions are made on the game's thread, but nothing forbids another
    std::array<FreeBlock*, kClasses> free{};

    // Adds a batch of blocks of class c (1 ..) to its free list.
    void refill(std::size_t c) {
        const std::size_t size = c * kGrain;
        auto* slab = static_cast<unsigned char*>(::operator new(size* kBatch));
        for (std::size_t k = 0; k < kBatch; ++k) {
            auto* block = reinterpret_cast<FreeBlock*>(slab + k * size);
            block->next = free[c - 1];
            free[c - 1] = block;
        }
    }
};

Pool& thePool() {
    // Never destroyed: objects may be dropped during exit.
    static Pool* pool = [] {
        auto* p = new Pool();
        for (std::size_t c = 1; c <= kClasses; ++c) p->refill(c);
        return p;
    }();
    return *pool;
}

// 1 .. kClasses for pooled sizes; 0 for sizes the heap serves.
std::size_t classOf(std::size_t size) {
    if (size == 0) size = 1;
    return !kPooled || size > kLargest ? 0 : (size + kGrain - 1) / kGrain;
}

}  // namespace

void* allocate(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c == 0) return ::operator new(size);
    Pool& pool = thePool();
    const std::lock_guard<std::mutex> hold(pool.lock);
    if (!pool.free[c - 1]) pool.refill(c);
    FreeBlock* block = pool.free[c - 1];
    pool.free[c - 1] = block->next;
    return block;
}

void deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = classOf(size);
    if (c == 0) {
        ::operator delete(block);
        return;
    }
    Pool& pool = thePool();
    const std::lock_guard<std::mutex> hold(pool.lock);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pool.free[c - 1];
    pool.free[c - 1] = freed;
}

}  // namespace engine::pool
