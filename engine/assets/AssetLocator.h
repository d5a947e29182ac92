#pragma once
// Where files come from: the read-only asset folder (images, sounds, particle files, fonts) and
// the writable data folder (settings, downloaded files).
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

class AssetLocator : public Service {
public:
    /// An empty asset folder is the app's package: on Android SDL's file reading finds the
    /// APK's assets by their relative names, and every load goes through it.
    AssetLocator(std::filesystem::path assetFolder, std::filesystem::path writableFolder);

    [[nodiscard]] const std::filesystem::path& assetFolder() const { return assetFolder_; }
    [[nodiscard]] const std::filesystem::path& writableFolder() const { return writableFolder_; }

    /// The player's languages, most preferred first ("pt_BR", "de", ...; see Locales.h): an
    /// asset is looked up in each language's folder ("pt-BR/", "pt/") before the folder's root,
    /// which holds English. Set at start and again when the system's language changes.
    void setLocales(const std::vector<std::string>& preferred);
    /// The language folders looked in, in order (empty: English only).
    [[nodiscard]] const std::vector<std::string>& localeFolders() const { return localeFolders_; }

    /// The full path of an asset, or nothing when it does not exist: the first language's own
    /// version, else the plain one. Names are plain file names (or relative paths such as
    /// "fonts/DejaVuSans.ttf"); names that climb out of the folder ("..", absolute paths) are
    /// refused, in every language's folder too.
    [[nodiscard]] std::optional<std::filesystem::path> find(const std::string& name) const;
    /// A file in the writable folder (the same refusal rules); nothing when refused.
    [[nodiscard]] std::optional<std::filesystem::path> writablePath(const std::string& name) const;

    /// Logs and traces a missing or unreadable file, once per name.
    void reportMissing(const std::string& name);

private:
    [[nodiscard]] std::optional<std::filesystem::path> existing(const std::string& name) const;

    std::filesystem::path assetFolder_, writableFolder_;
    std::vector<std::string> localeFolders_;
    std::set<std::string> reported_;
};

}  // namespace engine
