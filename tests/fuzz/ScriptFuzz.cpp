// Any bytes as a runner script: parsed without a crash, and every command it accepts holds
// numbers a run can act on.
#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/headless/ScriptRunner.h"
#include "platform/common/Selector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ostringstream err;
    const auto script =
        platform::parseScriptText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script", err);
    if (!script) return 0;
    const platform::ScriptLimits limits;
    for (const auto& cmd : script->commands) {
        if (!std::isfinite(cmd.seconds) || cmd.seconds < 0 || cmd.seconds > limits.maxSeconds || cmd.count < 0)
            __builtin_trap();
        for (const auto& target : cmd.targets) {
            const auto selector = platform::Selector::parse(target, nullptr);
            if (!selector) __builtin_trap();
            const auto p = selector->isPoint() ? selector->point : selector->offset;
            if (!(std::fabs(p.x) <= limits.maxCoordinate && std::fabs(p.y) <= limits.maxCoordinate)) __builtin_trap();
        }
    }
    return 0;
}
