#pragma once
// The C heap calls (malloc, calloc, realloc) of this thread, as counted by the C heap counter
// (bench/CHeapCounter.cpp, the library "libc_heap_counter.so", linked or preloaded); nothing
// without it.
#include <cstdint>
#include <optional>

namespace bench {

/// Null when the counter is not in the process.
[[nodiscard]] std::optional<std::uint64_t> cHeapCallsOnThisThread();
/// The calls of every thread; null when the counter is not in the process.
[[nodiscard]] std::optional<std::uint64_t> cHeapCallsInThisProcess();
/// With SURGERY_GAME_ALLOC_TRACE set, prints a backtrace of each C heap call while on.
void traceCHeapCalls(bool on);

}  // namespace bench
