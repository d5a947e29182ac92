/*
 * Keeps typed settings in a map and stores them as a text file. A store built with a path loads at
 * once; the setters change only memory, mark it dirty and report to the trace, and flush() or the
 * destructor writes the file. encode() and decode() must stay mirror images, since decode()
 * rejects the whole text on one malformed line. A store without a path works in memory alone.
 */
#include "engine/settings/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// The file: a header line, one "<type> <key>=<value>" line per key (b, i or s; backslash
// escapes for backslash, newline, carriage return and '=' in keys), and a closing line with the
// count, so a truncated file is recognised.
namespace {

constexpr const char* kHeader = "surgery-game settings 1";

// Line breaks are escaped because each entry takes one line. Only keys escape '=', as the first
// bare one ends the key: key "a=b" with text "c=d" is written as "s a\=b=c=d".
std::string escape(const std::string& s, bool isKey) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '=':
                if (isKey) out += "\\=";
                else out += c;
                break;
            default: out += c;
        }
    }
    return out;
}

// Unescapes up to an unescaped '=' (when stopAtEquals); false on a bad escape.
bool unescape(const std::string& s, std::size_t& pos, bool stopAtEquals, std::string& out) {
    while (pos < s.size()) {
        const char c = s[pos];
        if (c == '=' && stopAtEquals) return true;
        ++pos;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end has nothing to escape.
        if (pos >= s.size()) return false;
        switch (s[pos++]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case '=': out += '='; break;
            default: return false;
        }
    }
    // Reaching the end is right for a value but means a missing '=' for a key. On success with
    // stopAtEquals, pos is left on the '='.
    return !stopAtEquals;
}

bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    // strtol() sets errno only on failure, so an old value has to be cleared first. The range is
    // tested as well because long may be wider than int: 2147483648 can parse without error and
    // must still be refused.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

// On false, `out` may already hold the entries before the bad line, so callers should pass a map
// they can throw away.
bool SettingsStore::decode(const std::string& text, std::map<std::string, Value>& out) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    std::size_t count = 0;
    while (std::getline(in, line)) {
        // An entry has a space as its second character, so no key can pass for the closing line.
        // After three entries "end 2" fails, and so does text following the closing line.
        if (line.rfind("end ", 0) == 0) {
            int n = 0;
            if (!parseInt(line.substr(4), n) || static_cast<std::size_t>(n) != count) return false;
            return in.peek() == std::char_traits<char>::eof();
        }
        // The shortest entry is "s =", an empty key with an empty string.
        if (line.size() < 3 || line[1] != ' ') return false;
        std::size_t pos = 2;
        std::string key, value;
        if (!unescape(line, pos, true, key) || pos >= line.size()) return false;
        ++pos;  // the '='
        if (!unescape(line, pos, false, value)) return false;
        switch (line[0]) {
            case 'b':
                if (value != "0" && value != "1") return false;
                out[key] = value == "1";
                break;
            case 'i': {
                int v = 0;
                if (!parseInt(value, v)) return false;
                out[key] = v;
                break;
            }
            case 's': out[key] = value; break;
            default: return false;
        }
        // Counts lines, not distinct keys. encode() writes each key once, so the two agree for its
        // output; with a repeated key the later line wins.
        ++count;
    }
    return false;  // no closing line: cut off
}

// The map is sorted by key, so equal settings give identical text. One bool "music" set to true
// gives the header, "b music=1" and "end 1".
std::string SettingsStore::encode(const std::map<std::string, Value>& values) {
    std::string s = std::string(kHeader) + "\n";
    for (const auto& [key, v] : values) {
        if (const auto* b = std::get_if<bool>(&v)) s += "b " + escape(key, true) + "=" + (*b ? "1" : "0");
        else if (const auto* i = std::get_if<int>(&v)) s += "i " + escape(key, true) + "=" + std::to_string(*i);
        else s += "s " + escape(key, true) + "=" + escape(std::get<std::string>(v), false);
        s += '\n';
    }
    return s + "end " + std::to_string(values.size()) + "\n";
}

namespace {

// write() may take only part of the data, so the loop goes on from `done`. An interrupted call is
// repeated, while a result of zero counts as failure and cannot loop forever.
bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

SettingsStore::~SettingsStore() {
    // A failed save leaves dirty_ set, so this is also the last retry.
    if (dirty_) save();
}

// An int reads as true unless it is 0. A string gives false whatever its text, just like a missing
// key.
bool SettingsStore::getBool(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    if (const auto* b = std::get_if<bool>(&it->second)) return *b;
    if (const auto* i = std::get_if<int>(&it->second)) return *i != 0;
    return false;
}

// A bool reads as 1 or 0; a string is not parsed and gives 0.
int SettingsStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (const auto* i = std::get_if<int>(&it->second)) return *i;
    if (const auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    return 0;
}

std::string SettingsStore::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return {};
}

void SettingsStore::setBool(const std::string& key, bool value) {
    // Replaces a value of another type under the same key, and marks the store dirty even when the
    // value is unchanged.
    values_[key] = value;
    dirty_ = true;
    trace().setting(key, value);
}

void SettingsStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
    trace().setting(key, value);
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
    trace().setting(key, value);
}

void SettingsStore::flush() {
    trace().flush();
    // Writes even when nothing is dirty.
    save();
}

namespace {

// Reads the whole file when it is a regular file of at most `cap` bytes. Opened without
// blocking, so a FIFO in its place cannot hold up the start, and read no further than the cap,
// so a link to an endless device cannot either. Empty `why` with no file there.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t cap, std::string& why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) why = std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > cap) {
        why = "larger than " + std::to_string(cap) + " bytes";
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
            // Checked again while reading, since the file can grow after fstat() and some files
            // report a size of 0.
            if (text.size() > cap) {
                why = "larger than " + std::to_string(cap) + " bytes";
                break;
            }
        }
    }
    ::close(fd);
    // A failure halfway has set `why`, so text read up to then is discarded.
    if (!why.empty()) return std::nullopt;
    return text;
}

}  // namespace

void SettingsStore::load() {
    if (!file_) return;
    std::string why;
    const auto text = readRegularFile(*file_, kMaxFileBytes, why);
    if (!text && why.empty()) return;  // no file yet: a first launch
    std::map<std::string, Value> loaded;
    // Decoded into a separate map, so a file that fails late leaves no half-read settings behind.
    if (text && decode(*text, loaded)) {
        values_ = std::move(loaded);
        return;
    }
    // Keep the damaged (or oversized, or strange) file for a look later, and start empty.
    const auto aside = std::filesystem::path(file_->string() + ".corrupt");
    std::error_code ec;
    std::filesystem::rename(*file_, aside, ec);
    if (why.empty()) why = "damaged";
    warnf("settings file %s is %s; set aside as %s, starting with empty settings", file_->c_str(), why.c_str(),
          aside.c_str());
}

bool SettingsStore::save() {
    if (!file_) return true;  // in memory only
    const std::string data = encode(values_);
    // Next to the real file, so that the rename stays within one file system, where it is atomic.
    const auto temp = std::filesystem::path(file_->string() + ".tmp");
    bool ok = false;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        // The data must reach the disk before the rename; otherwise a power loss could leave the
        // final name on an incomplete file.
        ok = writeAll(fd, data) && ::fsync(fd) == 0;
        // close() stands first so that it runs even after a failed write, and its own error counts
        // as a failure too.
        ok = (::close(fd) == 0) && ok;
        // The rename is the moment the new file replaces the old one, whole.
        ok = ok && std::rename(temp.c_str(), file_->c_str()) == 0;
        if (ok) {
            const auto dir = file_->parent_path().empty() ? std::filesystem::path(".") : file_->parent_path();
            // Syncing the folder makes the rename itself last through a power loss. The new file
            // is already in place, so a failure here does not fail the save.
            const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dfd >= 0) {
                ::fsync(dfd);
                ::close(dfd);
            }
        } else {
            ::unlink(temp.c_str());
        }
    }
    if (ok) {
        // Cleared only on success, so after a failure a later flush() or the destructor tries
        // again.
        dirty_ = false;
        return true;
    }
    // Warns once per store, however many saves fail.
    if (!warned_) {
        warned_ = true;
        warnf("cannot write the settings file %s (%s); settings are kept in memory only", file_->c_str(),
              std::strerror(errno));
    }
    return false;
}

}  // namespace engine
