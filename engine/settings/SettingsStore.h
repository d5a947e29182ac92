#pragma once
// The persistent key-value store: booleans, integers and strings by key. Missing keys read as
// false, 0 and "". Writes stay in memory until flush (and are saved when the store is
// destroyed). The file is replaced atomically (temporary file, sync, rename), so a crash at
// any moment leaves the old or the new file; a corrupt or truncated file, one past the size cap
// or anything but a regular file is set aside and reads as empty. Without a writable file the store works in memory and warns once.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Service.h"

namespace engine {

class SettingsStore : public Service {
public:
    /// In memory only.
    SettingsStore();
    /// Backed by a file (loaded now).
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();

    [[nodiscard]] bool getBool(const std::string& key) const;
    [[nodiscard]] int getInt(const std::string& key) const;
    [[nodiscard]] std::string getString(const std::string& key) const;
    [[nodiscard]] bool contains(const std::string& key) const { return values_.count(key) != 0; }

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    /// Writes the file now (traced as a flush).
    void flush();

    [[nodiscard]] const std::optional<std::filesystem::path>& file() const { return file_; }

    using Value = std::variant<bool, int, std::string>;
    /// The file's text for these values, and back (false for a damaged or cut-off text).
    [[nodiscard]] static std::string encode(const std::map<std::string, Value>& values);
    static bool decode(const std::string& text, std::map<std::string, Value>& out);
    /// A settings file is a few hundred bytes; anything past this is not ours.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

private:
    void load();
    bool save();
    std::map<std::string, Value> values_;
    std::optional<std::filesystem::path> file_;
    bool dirty_ = false;
    bool warned_ = false;
};

}  // namespace engine
