/*
 * Keeps the muted flag in a small text file, falling back to the default when it cannot be read
 * and saving through a second file beside it, so that a failed write leaves the old one as it was.
 */
#include "platform/desktop/DesktopConfig.h"

#include <fstream>
#include <string>

namespace platform {

DesktopConfig DesktopConfig::load(const std::filesystem::path& file) {
    DesktopConfig config;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return config;
    std::ifstream in(file);
    std::string line;
    // A few short lines: anything longer is not ours.
    for (int n = 0; n < 64 && std::getline(in, line) && line.size() < 256; ++n) {
        if (line == "muted=1") config.muted = true;
        else if (line == "muted=0") config.muted = false;
    }
    return config;
}

bool DesktopConfig::save(const std::filesystem::path& file) const {
    const auto aside = std::filesystem::path(file).concat(".new");
    {
        std::ofstream out(aside, std::ios::out | std::ios::trunc);
        out << "muted=" << (muted ? 1 : 0) << '\n';
        // Flushing first makes a full disk show in the stream's state, before the rename replaces
        // the good file.
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(aside, file, ec);
    return !ec;
}

}  // namespace platform
