/*
 * Loads and saves the desktop's settings as key=value lines. Both directions walk the same table
 * of link keys, so a link added there is read and written alike, while muting has its own line in
 * each.
 */
#include "platform/desktop/DesktopConfig.h"

#include <fstream>
#include <string>
#include <utility>

namespace platform {

namespace {

// The links by their key in the file.
constexpr std::pair<const char*, std::string Links::*> kLinkKeys[] = {
    {"more_games", &Links::moreGames}, {"privacy_policy", &Links::privacyPolicy}, {"rating", &Links::rating}};

}  // namespace

DesktopConfig DesktopConfig::load(const std::filesystem::path& file) {
    DesktopConfig config;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return config;
    std::ifstream in(file);
    std::string line;
    // A few short lines: anything longer is not ours.
    for (int n = 0; n < 64 && std::getline(in, line) && line.size() < 2048; ++n) {
        if (line == "muted=1") config.muted = true;
        else if (line == "muted=0") config.muted = false;
        // Only the first equals sign splits the line, so an address may hold more of them:
        // "rating=a=b" gives "a=b".
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        for (const auto& [key, link] : kLinkKeys) {
            // The key must match in full, and an empty value is passed over, leaving the link as
            // it was.
            if (line.compare(0, equals, key) == 0 && equals + 1 < line.size())
                config.links.*link = line.substr(equals + 1);
        }
    }
    return config;
}

bool DesktopConfig::save(const std::filesystem::path& file) const {
    // The new file lies in the same folder as the old one, so the rename stays within one file
    // system.
    const auto aside = std::filesystem::path(file).concat(".new");
    {
        std::ofstream out(aside, std::ios::out | std::ios::trunc);
        out << "muted=" << (muted ? 1 : 0) << '\n';
        const auto defaults = Links::defaults();
        for (const auto& [key, link] : kLinkKeys) {
            if (links.*link != defaults.*link) out << key << '=' << links.*link << '\n';
        }
        // Pushes out buffered text so that a failed write shows in the stream's state before the
        // rename, while the old file is still untouched.
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(aside, file, ec);
    return !ec;
}

}  // namespace platform
