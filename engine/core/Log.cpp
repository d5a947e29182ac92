#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/director/Director.h"

namespace engine {

namespace {

std::string vformat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    return {buf.data(), static_cast<std::size_t>(n)};
}

}  // namespace

void logLine(std::string_view text) {
    warnLine(text);
    Director::instance().trace().log(std::string(text));
}

void warnLine(std::string_view text) {
    if (!Director::instance().logsToTerminal()) return;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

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
