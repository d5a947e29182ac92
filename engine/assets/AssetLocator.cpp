/*
 * Turns asset and data file names into paths under two folders. A name is checked first and
 * refused if it could lead outside; find() then tries the language folders in order and the plain
 * name last, returning the first that exists.
 */
#include "engine/assets/AssetLocator.h"

#include <SDL_rwops.h>

#include "engine/assets/Locales.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Plain relative names only: nothing absolute and no step out of the folder.
bool isSafeName(const std::string& name) {
    if (name.empty()) return false;
    const std::filesystem::path p(name);
    // Joining a rooted path with / can replace the folder instead of extending it; on Windows
    // "C:x" has a root name without being absolute.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        // Compares whole parts, so "a..b.png" passes while "a/../b.png" is refused.
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

AssetLocator::AssetLocator(std::filesystem::path assetFolder, std::filesystem::path writableFolder)
    : assetFolder_(std::move(assetFolder)), writableFolder_(std::move(writableFolder)) {}

void AssetLocator::setLocales(const std::vector<std::string>& preferred) {
    // Needs the engine:: prefix, as the member of the same name hides the free function.
    localeFolders_ = engine::localeFolders(preferred);
}

std::optional<std::filesystem::path> AssetLocator::find(const std::string& name) const {
    if (!isSafeName(name)) return std::nullopt;
    for (const auto& folder : localeFolders_) {
        const std::string candidate = folder + "/" + name;
        // Checked again with the folder in front: an empty folder would give "/name", which is
        // rooted.
        if (!isSafeName(candidate)) continue;
        if (auto path = existing(candidate)) return path;
    }
    return existing(name);
}

std::optional<std::filesystem::path> AssetLocator::existing(const std::string& name) const {
    auto path = assetFolder_ / name;
    if (assetFolder_.empty()) {
        // With an empty folder the path is just the relative name, and opening it is the test for
        // existence.
        SDL_RWops* packed = SDL_RWFromFile(path.c_str(), "rb");
        if (!packed) return std::nullopt;
        SDL_RWclose(packed);
        return path;
    }
    std::error_code ec;
    // With the error code a failed query counts as not found instead of throwing; directories are
    // turned down too.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> AssetLocator::writablePath(const std::string& name) const {
    if (!isSafeName(name)) return std::nullopt;
    // The file need not exist yet, so there is no lookup here.
    return writableFolder_ / name;
}

void AssetLocator::reportMissing(const std::string& name) {
    // insert() gives false for a name already in the set, which ends repeats here.
    if (!reported_.insert(name).second) return;
    warnf("missing or unreadable file: %s", name.c_str());
    trace().missing(name);
}

}  // namespace engine
