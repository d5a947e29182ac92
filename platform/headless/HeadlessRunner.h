#pragma once
#include <filesystem>

namespace platform {

struct CommandLine;
struct ScriptHeader;

/// The scripted runner: exit 0 when the script ran to its end (or the frames were run), 1 when
/// an expect failed, 2 for a bad script, option or asset folder, 3 when the run passed its
/// frame limit.
int runHeadless(const CommandLine& options);

/// The options with the script header's seed, start screen and character where the command
/// line gives none.
CommandLine takeScriptHeader(CommandLine options, const ScriptHeader& header);

/// False (with a message naming the folder and how to build it) when the asset folder is
/// missing or lacks the game's first images.
bool checkAssetFolder(const std::filesystem::path& folder);

}  // namespace platform
