// surgery-game: the desktop window, or with --headless the scripted runner.
#include <iostream>

#include "platform/desktop/DesktopGame.h"
#include "platform/headless/CommandLine.h"
#include "platform/headless/HeadlessRunner.h"

int main(int argc, char** argv) {
    auto options = platform::CommandLine::parse(argc, argv, std::cerr);
    if (!options) return 2;
    if (options->help) {
        platform::CommandLine::printUsage(std::cout);
        return 0;
    }
    return options->headless ? platform::runHeadless(*options) : platform::runDesktop(*options);
}
