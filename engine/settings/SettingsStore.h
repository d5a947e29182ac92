#pragma once
// The persistent key-value store: booleans, integers and strings by key. Missing keys read as
// false, 0 and "". Writes stay in memory until flush (and are saved when the store is
// destroyed). The file is replaced whole (ReplacedFile), so a crash at any moment leaves the old
// or the new file, and two copies of the game saving at once leave the one saved last.
// The store never holds what its file could not carry: a write that would take the file past
// the size cap is refused, and everything the store accepted reads back from its file.
// A damaged line of the file is dropped and every other line is kept (the damaged file is kept
// beside it as "settings.txt.corrupt"); a file past the size cap or anything but a regular file
// is set aside whole and reads as empty. Without a writable file the store works in memory and
// warns once.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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

    /// Each is false, logged and changes nothing when the file would grow past kMaxFileBytes.
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);
    bool setString(const std::string& key, const std::string& value);
    /// Writes the file now (traced as a flush); false when it could not be written.
    bool flush();

    [[nodiscard]] const std::optional<std::filesystem::path>& file() const { return file_; }

    using Value = std::variant<bool, int, std::string>;
    using Values = std::map<std::string, Value>;
    [[nodiscard]] const Values& values() const { return values_; }

    /// What a file's text holds: the lines that read, and why the others did not.
    struct Decoded {
        Values values;
        /// "line N: reason", one for each line dropped.
        std::vector<std::string> dropped;
        /// The whole file as written: its header, every line read, its closing line last.
        bool whole = false;
    };
    [[nodiscard]] static Decoded decodeLines(const std::string& text);
    /// The file's text for these values, and back (false for a damaged or cut-off text; `out`
    /// then holds the lines that read).
    [[nodiscard]] static std::string encode(const Values& values);
    static bool decode(const std::string& text, Values& out);
    /// The length of encode(values), counted without building it.
    [[nodiscard]] static std::size_t encodedSize(const Values& values);
    /// A settings file is a few hundred bytes; anything past this is not ours.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

private:
    bool put(const std::string& key, Value value);
    void load();
    void keepDamagedCopy(const std::string& text, const Decoded& decoded);
    bool save();
    Values values_;
    /// The length of the lines of values_ in the file (header and closing line not counted).
    std::size_t lineBytes_ = 0;
    std::optional<std::filesystem::path> file_;
    bool dirty_ = false;
    bool warned_ = false;
};

}  // namespace engine
