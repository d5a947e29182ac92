#pragma once
// Counts the heap allocations made through operator new on the calling thread. Linking
// AllocationCounter.cpp replaces the global operator new of the whole executable, so only the
// benchmark and the allocation test link it.
#include <cstdint>

namespace bench {

/// Allocations made through operator new on this thread since the program started.
[[nodiscard]] std::uint64_t allocationsOnThisThread();
/// Allocations made through operator new on any thread since the program started.
[[nodiscard]] std::uint64_t allocationsInThisProcess();

/// While on, and when the environment has SURGERY_GAME_ALLOC_TRACE set, every allocation on
/// this thread prints its size and a backtrace to stderr (pipe it through c++filt): where a
/// frame that should allocate nothing did.
void traceAllocations(bool on);

}  // namespace bench
