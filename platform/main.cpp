// surgery-game: the desktop window, or with --headless the scripted runner.
#include <cstdio>
#include <iostream>

#include "engine/scene/LabelFaces.h"
#include "platform/desktop/DesktopGame.h"
#include "platform/common/CommandLine.h"
#include "platform/headless/HeadlessRunner.h"

int main(int argc, char** argv) {
    // Each line reaches a terminal or a pipe as it is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    auto options = platform::CommandLine::parse(argc, argv, std::cerr);
    if (!options) return 2;
    if (options->help) {
        platform::CommandLine::printUsage(std::cout);
        return 0;
    }
    if (options->version) {
        std::cout << "surgery-game (" << platform::kProductName << ") " << SURGERY_GAME_VERSION << std::endl;
        return 0;
    }
    // A feed's Chinese, Japanese or Korean text is drawn with the system's fonts.
    engine::LabelFaces::setSystemFontFolders(engine::LabelFaces::platformFontFolders());
    return options->headless ? platform::runHeadless(*options) : platform::runDesktop(*options);
}
