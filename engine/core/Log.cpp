/*
 * Formats log lines and sends them out. The printf-style functions build a string through vformat
 * and pass it to logLine or warnLine, which share writeLine; only logLine also hands the text to
 * the attached trace. The trace pointer and the terminal switch are process-wide atomics.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/core/Trace.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

namespace {

// Lines may come from any thread.
std::atomic<Trace*> traceHearingLines{nullptr};
std::atomic<bool> toTerminal{true};

std::string vformat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures. It uses up its argument list, so it gets the copy and args
    // stays fresh for the second pass.
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // Covers an empty result as well as a formatting error, which is negative.
    if (n <= 0) return {};
    // One more for the closing NUL: "abc" needs 4 bytes, of which 3 are returned.
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    return {buf.data(), static_cast<std::size_t>(n)};
}

void writeLine(std::string_view text, [[maybe_unused]] bool warning) {
    if (toTerminal) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
#ifdef __ANDROID__
    // Standard error goes nowhere on a phone: the lines go to logcat as well.
    __android_log_print(warning ? ANDROID_LOG_WARN : ANDROID_LOG_INFO, "SurgeryGame", "%.*s",
                        static_cast<int>(text.size()), text.data());
#endif
}

}  // namespace

// The trace is not owned: it must outlive its attachment or be detached with null first.
void attachLogTrace(Trace* trace) { traceHearingLines = trace; }
void setLogToTerminal(bool on) { toTerminal = on; }
bool logsToTerminal() { return toTerminal; }

void logLine(std::string_view text) {
    writeLine(text, false);
    // Loaded once, so the null test and the call see the same pointer even if another thread
    // attaches a different one.
    if (Trace* trace = traceHearingLines.load()) trace->log(std::string(text));
}

void warnLine(std::string_view text) { writeLine(text, true); }

void logf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string line = vformat(fmt, args);
    va_end(args);
    logLine(line);
}

std::string strprintf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

void warnf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string line = vformat(fmt, args);
    va_end(args);
    warnLine(line);
}

}  // namespace engine
