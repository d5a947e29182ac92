/*
 * Carries one headless run from its options to an exit status. The script is parsed first, because
 * its header can supply options the driver needs; then the asset folder is checked, the driver is
 * built and launched, and the script or a plain count of frames is run. Failures are told on
 * standard error. The inputs the driver logged are written last, if a file was named for them.
 */
#include "platform/headless/HeadlessRunner.h"

#include <fstream>
#include <iostream>

#include "platform/common/CommandLine.h"
#include "platform/common/GameDriver.h"
#include "platform/headless/ScriptRunner.h"

namespace platform {

namespace {

// The title screen's own images: a folder without them is not a built asset folder, and a game
// started on it would show nothing and report success.
constexpr const char* kFirstImages[] = {"bg-splash-ozm.png", "character-splash-ozm.png", "logo.png",
                                        "play-splash-ozm.png"};

constexpr const char* kHowToBuild =
    "\n  Build the art first (cmake --build <build dir> --target assets, or bash scripts/dev.sh build),"
    " or point --assets at a built asset folder.\n";

}  // namespace

bool checkAssetFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::cerr << "surgery-game: no asset folder at " << folder.string() << kHowToBuild;
        return false;
    }
    // All missing images are gathered before reporting, so one message names them all.
    std::string missing;
    for (const char* image : kFirstImages) {
        if (!std::filesystem::is_regular_file(folder / image, ec))
            missing += std::string(missing.empty() ? "" : ", ") + image;
    }
    if (missing.empty()) return true;
    std::cerr << "surgery-game: the asset folder " << folder.string() << " lacks the game's first images (" << missing
              << ")" << kHowToBuild;
    return false;
}

// Works on its own copy of the options. What the header leaves out stays unset, so the caller
// still applies its defaults.
CommandLine takeScriptHeader(CommandLine options, const ScriptHeader& header) {
    if (!options.seed) options.seed = header.seed;
    if (options.start.empty()) options.start = header.start;
    if (!options.character) options.character = header.character;
    return options;
}

int runHeadless(const CommandLine& commandLine) {
    std::optional<Script> script;
    if (!commandLine.script.empty()) {
        // An unreadable or bad script ends the run before a game is started.
        script = parseScript(commandLine.script, std::cerr);
        if (!script) return 2;
    }
    const CommandLine options = script ? takeScriptHeader(commandLine, script->header) : commandLine;
    DriverOptions driverOptions;
    // Without a size on the command line, the driver keeps the default of DriverOptions.
    if (options.size) driverOptions.size = *options.size;
    driverOptions.seed = options.seed.value_or(1);
    driverOptions.dataDir = options.dataDir;
    driverOptions.promoServer = options.promoServer;
    driverOptions.assetsDir = options.assetsDir.empty() ? defaultAssetFolder() : options.assetsDir;
    driverOptions.frameLimit = options.frameLimit;
    driverOptions.locales = preferredLocales(options);
    // The check must come before the driver is built, so that a wrong folder gives status 2 and
    // not an empty game.
    if (!checkAssetFolder(driverOptions.assetsDir)) return 2;

    GameDriver driver(driverOptions);
    // The trace is opened before launch, so a file that cannot be written stops the run before the
    // game starts.
    if (!options.trace.empty() && !driver.openTraceFile(options.trace)) {
        std::cerr << "surgery-game: cannot write the trace " << options.trace.string() << "\n";
        return 2;
    }
    driver.launch();
    // The start screen is opened on a launched game, and before the first script command, which
    // may already look for that screen's contents.
    if (!options.start.empty() && !driver.startScreen(options.start, options.character.value_or(1))) {
        std::cerr << "surgery-game: no screen named '" << options.start << "'\n";
        return 2;
    }
    int status = 0;
    if (script) {
        status = runScript(driver, *script, std::cerr);
    } else {
        driver.frames(options.frames);
        // Here the frame limit is tested after the frames are run; with a script, runScript makes
        // the same test after each command.
        if (driver.frameLimitReached()) {
            std::cerr << "surgery-game: --frames " << options.frames << " passes the frame limit of "
                      << options.frameLimit << " frames (--frame-limit); stopped\n";
            status = kFrameLimitStatus;
        }
    }
    // This also happens after a failed script, so the inputs that led to the failure are kept. If
    // the file cannot be opened, status 2 replaces the script's own status.
    if (!options.recordInput.empty()) {
        // One input a line: the frame it was sent in, what it was, and where (window
        // coordinates, origin at the lower left).
        std::ofstream out(options.recordInput);
        for (const auto& in : driver.inputLog())
            out << in.frame << ' ' << in.kind << ' ' << in.point.x << ' ' << in.point.y << '\n';
        if (!out) {
            std::cerr << "surgery-game: cannot write " << options.recordInput.string() << "\n";
            return 2;
        }
    }
    return status;
}

}  // namespace platform
