/*
 * Replaces the global operator new and delete so that an allocation bumps a per-thread and a
 * process-wide counter before its memory is fetched from the C library. The plain and nothrow
 * forms go through allocate, the aligned ones through allocateAligned, and the deletes end in
 * free, which takes blocks from malloc and aligned_alloc alike. A caller reads a counter before
 * and after a piece of work and subtracts.
 */
#include "bench/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

thread_local std::uint64_t allocations = 0;
std::atomic<std::uint64_t> allocationsOfAllThreads{0};
thread_local bool tracing = false;

// The environment is read once, at the first traced allocation. The text is built on the stack and
// written straight to the descriptor, and backtrace_symbols_fd is used because backtrace_symbols
// would return malloc'd memory.
void printBacktrace(std::size_t size) {
    static const bool wanted = std::getenv("SURGERY_GAME_ALLOC_TRACE") != nullptr;
    if (!wanted) return;
    tracing = false;  // the backtrace may allocate on its first call
    char head[64];
    const int length = std::snprintf(head, sizeof head, "allocation of %zu bytes:\n", size);
    if (length > 0) (void)!write(STDERR_FILENO, head, static_cast<std::size_t>(length));
    void* frames[24];
    backtrace_symbols_fd(frames, backtrace(frames, 24), STDERR_FILENO);
    tracing = true;
}

void note() {
    ++allocations;
    // Relaxed is enough: the total is a bare number and no other data is published through it.
    allocationsOfAllThreads.fetch_add(1, std::memory_order_relaxed);
}

void* allocate(std::size_t size) {
    note();
    if (tracing) printBacktrace(size);
    // malloc(0) may return null, which would pass for a failure here; operator new owes a non-null
    // pointer even for size 0.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    note();
    const auto a = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + a - 1) / a * a;
    // Size 20 at alignment 16 gives 35 / 16 * 16 = 32; size 0 rounds to 0 and takes one whole
    // alignment instead.
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace bench {
std::uint64_t allocationsOnThisThread() { return allocations; }
std::uint64_t allocationsInThisProcess() { return allocationsOfAllThreads.load(std::memory_order_relaxed); }
void traceAllocations(bool on) { tracing = on; }
}  // namespace bench

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
