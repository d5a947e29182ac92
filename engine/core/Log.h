#pragma once
// The engine's log. Lines go to standard error (on Android to logcat too) and to the trace
// ("log" events).
#include <string>
#include <string_view>

namespace engine {

class Trace;

/// The trace that hears the game's log lines (the director hands over its own when it is made);
/// none: lines go to standard error only.
void attachLogTrace(Trace* trace);
/// Whether lines go to standard error (on by default; the desktop game's --verbose).
void setLogToTerminal(bool on);
[[nodiscard]] bool logsToTerminal();

void logLine(std::string_view text);

/// printf-style formatting into one log line.
[[gnu::format(printf, 1, 2)]] void logf(const char* fmt, ...);

/// printf-style formatting into a std::string (image names with %d, labels).
[[gnu::format(printf, 1, 2)]] std::string strprintf(const char* fmt, ...);

/// The engine's own diagnostics (missing files, no audio device): standard error only, so the
/// trace's "log" events stay the game's own lines.
void warnLine(std::string_view text);
[[gnu::format(printf, 1, 2)]] void warnf(const char* fmt, ...);

}  // namespace engine
