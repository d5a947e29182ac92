#pragma once
// The runner's script language: one command a line, '#' starts a comment.
//   wait SECONDS | tap T | down T | move T | up T | drag T T [SECONDS] [hold] | rub T COUNT
//   back | background | foreground | screenshot FILE.png | dump FILE.json
//   expect scene NAME | expect visible T | expect hidden T
//   promo-fetch | promo-show | wait-http
// A target T is "X Y" (window point, origin lower left) or a selector (see GameDriver.h).
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/Selector.h"

namespace platform {

class GameDriver;

struct ScriptCommand {
    int line = 0;
    std::string verb;                 // "wait", "tap", ..., "expect-scene", "expect-visible", ...
    std::vector<std::string> targets;  // target texts, each checked by Selector::parse
    double seconds = 0.0;
    int count = 0;
    bool hold = false;
    std::string argument;             // file name or scene name
};

struct Script {
    std::filesystem::path file;
    std::vector<ScriptCommand> commands;
};

/// Parses a whole script; nothing (and "file:line: reason" on `err`) when any line is bad.
std::optional<Script> parseScript(const std::filesystem::path& file, std::ostream& err);
std::optional<Script> parseScriptText(const std::string& text, const std::filesystem::path& name, std::ostream& err);

/// Runs the script on a launched game. 0 when it ran to its end, 1 when an expect failed or a
/// target matched nothing (the line and what was found go to `err`).
int runScript(GameDriver& driver, const Script& script, std::ostream& err);

}  // namespace platform
