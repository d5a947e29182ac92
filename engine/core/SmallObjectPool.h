#pragma once
// Memory for the small objects play makes and drops all the time (actions, the lists of a
// sequence): a block let go is kept for the next object of its size class, so once every size
// has been seen, starting a new animation in a frame asks the heap for nothing. Blocks are never
// handed back; what is kept is bounded by the most objects of a size alive at once.
#include <cstddef>
#include <new>

namespace engine::pool {

/// A block of at least `size` bytes (aligned for any object); larger ones come from the heap.
[[nodiscard]] void* allocate(std::size_t size);
/// Gives back a block from allocate() of the same `size`.
void deallocate(void* block, std::size_t size) noexcept;

/// For standard containers whose storage comes and goes with each animation.
template <class T>
struct Allocator {
    using value_type = T;  // NOLINT(readability-identifier-naming): the name containers look for
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool::deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::pool
