#pragma once
// The runner's script language: one command a line, '#' starts a comment.
//   wait SECONDS | tap T | down T | move T | up T | drag T T [SECONDS] [hold] | rub T COUNT
//   back | background | foreground | screenshot FILE.png | dump FILE.json
//   expect scene NAME | expect visible T | expect hidden T
//   promo-fetch | promo-show | wait-http
// A target T is "X Y" (window point, origin lower left) or a selector (see GameDriver.h).
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/Selector.h"

namespace platform {

class GameDriver;

struct ScriptCommand {
    int line = 0;
    std::string verb;                  // "wait", "tap", ..., "expect-scene", "expect-visible", ...
    std::vector<std::string> targets;  // target texts, each checked by Selector::parse
    double seconds = 0.0;
    int count = 0;
    bool hold = false;
    std::string argument;  // file name or scene name
};

/// What the comment lines at the top of a script (before its first command) say of how it
/// wants to be run: "# seed: N", "# start: ClassName", "# character: N". They are the defaults
/// of --seed, --start and --character, which win when given.
struct ScriptHeader {
    std::optional<std::uint32_t> seed;
    std::string start;
    std::optional<int> character;
};

struct Script {
    std::filesystem::path file;
    std::vector<ScriptCommand> commands;
    ScriptHeader header;
};

/// What a script's numbers may be: finite, and within these ranges. A day of game time is more
/// than any test plays; points far off the window are still allowed.
struct ScriptLimits {
    double maxSeconds = 86400;   // wait and drag SECONDS; rub COUNT up to this many frames
    double maxCoordinate = 1e6;  // |X|, |Y| of a point or an offset
    /// Off only for replaying the monkey's findings, which may hold any point at all.
    bool checked = true;
};

/// Parses a whole script; nothing (and "file:line: reason" on `err`) when any line is bad or
/// the file is not a readable regular file.
std::optional<Script> parseScript(const std::filesystem::path& file, std::ostream& err,
                                  const ScriptLimits& limits = {});
std::optional<Script> parseScriptText(const std::string& text, const std::filesystem::path& name, std::ostream& err,
                                      const ScriptLimits& limits = {});

/// The exit status of a run stopped by its frame limit (0, 1 and 2 keep their meanings).
constexpr int kFrameLimitStatus = 3;

/// Runs the script on a launched game. 0 when it ran to its end, 1 when an expect failed or a
/// target matched nothing (the line and what was found go to `err`), kFrameLimitStatus when
/// the driver's frame limit stopped it.
int runScript(GameDriver& driver, const Script& script, std::ostream& err);

}  // namespace platform
