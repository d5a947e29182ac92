// Linked first into the benchmark and the allocation test (or preloaded, LD_PRELOAD, into any
// program), so that its malloc stands in for the C library's: counts the calls of
// malloc, calloc and realloc made on each thread, SDL's and the C libraries' included, and
// with SURGERY_GAME_ALLOC_TRACE set prints a backtrace of each while tracing is on. The
// program asks for the counts through CHeapCalls.h; the memory comes from the C library as
// before.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The C library's own names for its allocator, and the names the program looks up: C names.
// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)

namespace {

// Initial-exec: reaching these must not itself allocate (a lazily made thread block would).
__attribute__((tls_model("initial-exec"))) thread_local std::uint64_t calls = 0;
__attribute__((tls_model("initial-exec"))) thread_local bool tracing = false;
__attribute__((tls_model("initial-exec"))) thread_local bool inTrace = false;
std::atomic<std::uint64_t> callsOfAllThreads{0};

void note(const char* what, std::size_t size) {
    ++calls;
    callsOfAllThreads.fetch_add(1, std::memory_order_relaxed);
    if (!tracing || inTrace) return;
    static const bool wanted = std::getenv("SURGERY_GAME_ALLOC_TRACE") != nullptr;
    if (!wanted) return;
    inTrace = true;  // the backtrace may allocate on its first call
    char head[64];
    const int length = std::snprintf(head, sizeof head, "%s of %zu bytes:\n", what, size);
    if (length > 0) (void)!write(STDERR_FILENO, head, static_cast<std::size_t>(length));
    void* frames[24];
    backtrace_symbols_fd(frames, backtrace(frames, 24), STDERR_FILENO);
    inTrace = false;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* malloc(std::size_t size) {
    note("malloc", size);
    return __libc_malloc(size);
}

__attribute__((visibility("default"))) void* calloc(std::size_t count, std::size_t size) {
    note("calloc", count * size);
    return __libc_calloc(count, size);
}

__attribute__((visibility("default"))) void* realloc(void* block, std::size_t size) {
    note("realloc", size);
    return __libc_realloc(block, size);
}

// NOLINTBEGIN(readability-identifier-naming)
__attribute__((visibility("default"))) std::uint64_t surgery_game_c_heap_calls_on_this_thread() { return calls; }

__attribute__((visibility("default"))) std::uint64_t surgery_game_c_heap_calls_in_this_process() {
    return callsOfAllThreads.load(std::memory_order_relaxed);
}

__attribute__((visibility("default"))) void surgery_game_trace_c_heap_calls(bool on) { tracing = on; }
// NOLINTEND(readability-identifier-naming)
}
