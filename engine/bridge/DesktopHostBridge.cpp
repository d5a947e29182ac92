/*
 * Prints a message as one line, such as `host bridge: open {id: 7}`; an empty set still shows as
 * `{}`, while no set shows no braces.
 */
#include <cstdio>

#include "engine/bridge/HostBridge.h"

namespace engine {

void DesktopHostBridge::deliver(const std::string& name, const std::optional<ParamMap>& params) {
    if (!print_) return;
    std::string line = "host bridge: " + name;
    if (params) {
        line += " {";
        bool first = true;
        for (const auto& [k, v] : *params) {
            line += (first ? "" : ", ") + k + ": " + v;
            first = false;
        }
        line += "}";
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace engine
