#pragma once
// The options of surgery-game, for the window and for the headless runner.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace platform {

struct CommandLine {
    bool headless = false;
    std::optional<engine::Size> size;
    std::optional<std::uint32_t> seed;
    std::filesystem::path dataDir, assetsDir, script, trace, recordInput;
    int frames = 600;
    std::string start;
    /// The promotion server's base address (http or https).
    std::string promoServer;
    int character = 1;
    bool help = false;

    /// Nothing (with the reason on `err`) for an unknown option or a bad value.
    static std::optional<CommandLine> parse(int argc, char** argv, std::ostream& err);
    static void printUsage(std::ostream& out);
};

/// Where the desktop game keeps its settings: $XDG_DATA_HOME/surgery-game, else
/// ~/.local/share/surgery-game.
std::filesystem::path defaultDataFolder();

}  // namespace platform
