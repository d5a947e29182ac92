#pragma once
// The options of surgery-game, for the window and for the headless runner.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace platform {

struct CommandLine {
    bool headless = false;
    std::optional<engine::Size> size;
    std::optional<std::uint32_t> seed;
    std::filesystem::path dataDir, assetsDir, script, trace, recordInput;
    int frames = 600;
    /// Headless: the most frames a run may take before it stops with an error; generous, so
    /// that only a runaway script meets it (five hours of game time).
    std::uint64_t frameLimit = 5 * 60 * 60 * 60;
    /// A script's header may name the seed, the start screen and the character, for when
    /// these are not given here (see takeScriptHeader).
    std::string start;
    /// The promotion server's base address (http or https).
    std::string promoServer;
    std::optional<int> character;
    /// --locale: the languages to play in, most preferred first, instead of the system's.
    std::optional<std::string> locale;
    bool help = false;
    // The window's own: the version, terminal output, and the demo (the surgeries played by
    // their scripts, for ever).
    bool version = false;
    bool verbose = false;
    bool demo = false;

    /// Nothing (with the reason on `err`) for an unknown option or a bad value.
    static std::optional<CommandLine> parse(int argc, char** argv, std::ostream& err);
    static void printUsage(std::ostream& out);
};

/// The languages the game plays in: --locale when given, else the system's (as SDL reads them).
std::vector<std::string> preferredLocales(const CommandLine& options);

/// Where the desktop game keeps its settings: $XDG_DATA_HOME/surgery-game, else
/// ~/.local/share/surgery-game.
std::filesystem::path defaultDataFolder();

}  // namespace platform
