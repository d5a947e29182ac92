#pragma once
// Where files come from: the read-only asset folder (images, sounds, particle files, fonts) and
// the writable data folder (settings, downloaded files).
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Service.h"

namespace engine {

class AssetLocator : public Service {
public:
    /// An empty asset folder is the app's package: on Android SDL's file reading finds the
    /// APK's assets by their relative names, and every load goes through it.
    AssetLocator(std::filesystem::path assetFolder, std::filesystem::path writableFolder);

    [[nodiscard]] const std::filesystem::path& assetFolder() const { return assetFolder_; }
    [[nodiscard]] const std::filesystem::path& writableFolder() const { return writableFolder_; }

    /// The full path of an asset, or nothing when it does not exist. Names are plain file names
    /// (or relative paths such as "fonts/DejaVuSans.ttf"); names that climb out of the folder
    /// ("..", absolute paths) are refused.
    [[nodiscard]] std::optional<std::filesystem::path> find(const std::string& name) const;
    /// A file in the writable folder (the same refusal rules); nothing when refused.
    [[nodiscard]] std::optional<std::filesystem::path> writablePath(const std::string& name) const;

    /// Logs and traces a missing or unreadable file, once per name.
    void reportMissing(const std::string& name);

private:
    std::filesystem::path assetFolder_, writableFolder_;
    std::set<std::string> reported_;
};

}  // namespace engine
