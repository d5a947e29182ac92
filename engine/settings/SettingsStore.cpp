#include "engine/settings/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ReplacedFile.h"

namespace engine {

// The file: a header line, one "<type> <key>=<value>" line per key (b, i or s; backslash
// escapes for backslash, newline, carriage return and '=' in keys), and a closing line with the
// count, so a truncated file is recognised.
namespace {

constexpr const char* kHeader = "surgery-game settings 1";

// Runs of plain characters are copied whole: a long promotion text is one append, not one a
// character.
std::string escape(const std::string& s, bool isKey) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t from = 0;;) {
        const std::size_t at = s.find_first_of(isKey ? "\\\n\r=" : "\\\n\r", from);
        out.append(s, from, at == std::string::npos ? std::string::npos : at - from);
        if (at == std::string::npos) return out;
        out += '\\';
        out += s[at] == '\n' ? 'n' : s[at] == '\r' ? 'r' : s[at];
        from = at + 1;
    }
}

// Unescapes up to an unescaped '=' (when stopAtEquals); false on a bad escape.
bool unescape(const std::string& s, std::size_t& pos, bool stopAtEquals, std::string& out) {
    while (pos < s.size()) {
        const std::size_t at = s.find_first_of(stopAtEquals ? "\\=" : "\\", pos);
        out.append(s, pos, at == std::string::npos ? std::string::npos : at - pos);
        if (at == std::string::npos) break;
        pos = at;
        if (s[pos] == '=') return true;
        if (++pos >= s.size()) return false;
        switch (s[pos++]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case '=': out += '='; break;
            default: return false;
        }
    }
    pos = s.size();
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

// One "<type> <key>=<value>" line (without its newline); "" when it reads, else why not.
const char* decodeLine(const std::string& line, std::string& key, SettingsStore::Value& value) {
    if (line.size() < 3 || line[1] != ' ') return "not a setting";
    std::size_t pos = 2;
    std::string text;
    if (!unescape(line, pos, true, key) || pos >= line.size()) return "a bad key";
    ++pos;  // the '='
    if (!unescape(line, pos, false, text)) return "a bad escape";
    switch (line[0]) {
        case 'b':
            if (text != "0" && text != "1") return "not a boolean";
            value = text == "1";
            return "";
        case 'i': {
            int v = 0;
            if (!parseInt(text, v)) return "not an integer";
            value = v;
            return "";
        }
        case 's': value = std::move(text); return "";
        default: return "an unknown type";
    }
}

std::size_t escapedSize(const std::string& s, bool isKey) {
    std::size_t n = s.size();
    for (char c : s)
        if (c == '\\' || c == '\n' || c == '\r' || (isKey && c == '=')) ++n;
    return n;
}

std::size_t digits(long long v) { return std::to_string(v).size(); }

// The file's line for a key ("<type> <key>=<value>\n").
std::size_t lineSize(const std::string& key, const SettingsStore::Value& v) {
    std::size_t value = 1;  // a boolean's 0 or 1
    if (const auto* i = std::get_if<int>(&v)) value = digits(*i);
    else if (const auto* str = std::get_if<std::string>(&v)) value = escapedSize(*str, false);
    return 2 + escapedSize(key, true) + 1 + value + 1;
}

// The header and the closing line of a file of `count` keys.
std::size_t frameSize(std::size_t count) {
    return std::char_traits<char>::length(kHeader) + 1 + 4 + digits(static_cast<long long>(count)) + 1;
}

}  // namespace

SettingsStore::Decoded SettingsStore::decodeLines(const std::string& text) {
    // Every line that reads is kept, wherever it stands; the header, the count and the closing
    // line only say whether the file is whole.
    Decoded out;
    bool header = false, closed = false;
    std::size_t count = 0, lineNumber = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        ++lineNumber;
        const std::size_t newline = text.find('\n', begin);
        if (newline == std::string::npos) {
            // The rest was cut off in the middle of a line: it may read, but not as written.
            out.dropped.push_back("line " + std::to_string(lineNumber) + ": cut off");
            break;
        }
        const std::string line = text.substr(begin, newline - begin);
        begin = newline + 1;
        closed = false;  // the closing line counts only as the last one
        if (lineNumber == 1 && line == kHeader) {
            header = true;
            continue;
        }
        if (int n = 0; line.rfind("end ", 0) == 0 && parseInt(line.substr(4), n)) {
            closed = n >= 0 && static_cast<std::size_t>(n) == count;
            continue;
        }
        std::string key;
        Value value;
        if (const char* why = decodeLine(line, key, value); *why != '\0') {
            out.dropped.push_back("line " + std::to_string(lineNumber) + ": " + why);
            continue;
        }
        out.values[key] = std::move(value);
        ++count;
    }
    out.whole = header && closed && out.dropped.empty();
    return out;
}

bool SettingsStore::decode(const std::string& text, Values& out) {
    Decoded decoded = decodeLines(text);
    out = std::move(decoded.values);
    return decoded.whole;
}

std::string SettingsStore::encode(const Values& values) {
    std::string s = std::string(kHeader) + "\n";
    for (const auto& [key, v] : values) {
        if (const auto* b = std::get_if<bool>(&v)) s += "b " + escape(key, true) + "=" + (*b ? "1" : "0");
        else if (const auto* i = std::get_if<int>(&v)) s += "i " + escape(key, true) + "=" + std::to_string(*i);
        else s += "s " + escape(key, true) + "=" + escape(std::get<std::string>(v), false);
        s += '\n';
    }
    return s + "end " + std::to_string(values.size()) + "\n";
}

std::size_t SettingsStore::encodedSize(const Values& values) {
    std::size_t n = frameSize(values.size());
    for (const auto& [key, v] : values) n += lineSize(key, v);
    return n;
}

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

bool SettingsStore::put(const std::string& key, Value value) {
    const auto it = values_.find(key);
    const std::size_t lines = lineBytes_ - (it != values_.end() ? lineSize(key, it->second) : 0) + lineSize(key, value);
    const std::size_t count = values_.size() + (it == values_.end() ? 1 : 0);
    if (frameSize(count) + lines > kMaxFileBytes) {
        // What the file cannot carry would be lost at the next start, and everything else with it.
        warnf("setting %.64s not stored: the settings file would pass %zu bytes", key.c_str(), kMaxFileBytes);
        return false;
    }
    values_[key] = std::move(value);
    lineBytes_ = lines;
    dirty_ = true;
    return true;
}

bool SettingsStore::setBool(const std::string& key, bool value) {
    if (!put(key, value)) return false;
    trace().setting(key, value);
    return true;
}

bool SettingsStore::setInt(const std::string& key, int value) {
    if (!put(key, value)) return false;
    trace().setting(key, value);
    return true;
}

bool SettingsStore::setString(const std::string& key, const std::string& value) {
    if (!put(key, value)) return false;
    trace().setting(key, value);
    return true;
}

bool SettingsStore::flush() {
    trace().flush();
    return save();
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
    // A save this store's file lost when its process was killed leaves its temporary file.
    removeStaleTemporaryFiles(file_->parent_path().empty() ? "." : file_->parent_path(), file_->filename().string());
    std::string why;
    const auto text = readRegularFile(*file_, kMaxFileBytes, why);
    if (!text && why.empty()) return;  // no file yet: a first launch
    if (text) {
        Decoded decoded = decodeLines(*text);
        values_ = std::move(decoded.values);
        lineBytes_ = encodedSize(values_) - frameSize(values_.size());
        if (!decoded.whole) keepDamagedCopy(*text, decoded);
        return;
    }
    // Oversized or not a file at all: set aside for a look later, and start empty.
    const auto aside = std::filesystem::path(file_->string() + ".corrupt");
    std::error_code ec;
    std::filesystem::rename(*file_, aside, ec);
    warnf("settings file %s is %s; set aside as %s, starting with empty settings", file_->c_str(), why.c_str(),
          aside.c_str());
}

void SettingsStore::keepDamagedCopy(const std::string& text, const Decoded& decoded) {
    // One line a dropped line, up to a screenful: a file of garbage is one warning, not thousands.
    constexpr std::size_t kLinesTold = 20;
    for (std::size_t i = 0; i < decoded.dropped.size() && i < kLinesTold; ++i)
        warnf("settings file %s: %s; the line is dropped", file_->c_str(), decoded.dropped[i].c_str());
    if (decoded.dropped.size() > kLinesTold)
        warnf("settings file %s: %zu more damaged lines dropped", file_->c_str(), decoded.dropped.size() - kLinesTold);
    const auto copy = std::filesystem::path(file_->string() + ".corrupt");
    replaceFile(copy, text);
    warnf("settings file %s is damaged; a copy is kept as %s, %zu settings read", file_->c_str(), copy.c_str(),
          values_.size());
    // Written back at once, so what was read stays read even if the game is killed now.
    save();
}

bool SettingsStore::save() {
    if (!file_) return true;  // in memory only
    std::string why;
    if (replaceFile(*file_, encode(values_), &why)) {
        dirty_ = false;
        return true;
    }
    if (!warned_) {
        warned_ = true;
        warnf("cannot write the settings file %s (%s); settings are kept in memory only", file_->c_str(), why.c_str());
    }
    return false;
}

}  // namespace engine
