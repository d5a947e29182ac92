/*
 * Finds the C heap counter's functions by name with dlsym at run time, so a program links and runs
 * without the counter; the first lookup of each is kept, and a null one gives an empty count or a
 * trace switch that does nothing.
 */
#include "bench/CHeapCalls.h"

#include <dlfcn.h>

namespace bench {

namespace {

using Count = std::uint64_t (*)();
using Trace = void (*)(bool);

// Looked up once: the preloaded library, if any, is there from the start.
Count countFunction() {
    static const auto f = reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "surgery_game_c_heap_calls_on_this_thread"));
    return f;
}

}  // namespace

std::optional<std::uint64_t> cHeapCallsOnThisThread() {
    if (const Count f = countFunction()) return f();
    return std::nullopt;
}

std::optional<std::uint64_t> cHeapCallsInThisProcess() {
    static const auto f = reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "surgery_game_c_heap_calls_in_this_process"));
    if (f) return f();
    return std::nullopt;
}

void traceCHeapCalls(bool on) {
    static const auto f = reinterpret_cast<Trace>(dlsym(RTLD_DEFAULT, "surgery_game_trace_c_heap_calls"));
    if (f) f(on);
}

}  // namespace bench
