/*
 * Turns argv into a CommandLine in one pass from left to right, giving up at the first bad option
 * with a message on err. Options with a value pull the next argument through one shared helper,
 * and numbers and sizes are accepted only when the whole text fits. A repeated option overwrites
 * the earlier one, and the rule that ties options together is checked after the pass. The default
 * data folder is worked out from the environment alone and is not created here.
 */
#include "platform/headless/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <ostream>

namespace platform {

namespace {

// from_chars skips no spaces and takes no plus sign, and it stops at the first character that does
// not fit. Comparing ptr with the end therefore turns down "12a", and a value too large for T
// fails through ec.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end;
}

bool parseSize(const std::string& s, engine::Size& out) {
    const auto x = s.find('x');
    int w = 0, h = 0;
    // Splits at the first x: "720x1280" gives 720 and 1280, while "720x1280x2" fails because
    // "1280x2" is no whole number.
    if (x == std::string::npos || !parseNumber(s.substr(0, x), w) || !parseNumber(s.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(int argc, char** argv, std::ostream& err) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        // Moves i on to the value, so the loop does not read it again as an option. The argument
        // is taken as it stands, even when it begins with a dash.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                err << "surgery-game: " << opt << " needs a value\n";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (opt == "--headless") {
            cl.headless = true;
        } else if (opt == "--help" || opt == "-h") {
            // Parsing goes on after this, so a bad option later in the line still fails the whole
            // parse.
            cl.help = true;
        } else if (opt == "--size") {
            engine::Size s;
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, s)) {
                err << "surgery-game: --size wants WxH (e.g. 720x1280), got '" << v << "'\n";
                return std::nullopt;
            }
            cl.size = s;
        } else if (opt == "--seed") {
            // Parsed into a local first, so cl.seed stays empty unless a valid seed was given.
            std::uint32_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n)) {
                err << "surgery-game: --seed wants a whole number, got '" << v << "'\n";
                return std::nullopt;
            }
            cl.seed = n;
        } else if (opt == "--data") {
            if (!value(v)) return std::nullopt;
            cl.dataDir = v;
        } else if (opt == "--assets") {
            if (!value(v)) return std::nullopt;
            cl.assetsDir = v;
        } else if (opt == "--script") {
            if (!value(v)) return std::nullopt;
            cl.script = v;
        } else if (opt == "--trace") {
            if (!value(v)) return std::nullopt;
            cl.trace = v;
        } else if (opt == "--record-input") {
            if (!value(v)) return std::nullopt;
            cl.recordInput = v;
        } else if (opt == "--frames") {
            if (!value(v)) return std::nullopt;
            // Zero passes; a negative count parses as an int and is turned down here.
            if (!parseNumber(v, cl.frames) || cl.frames < 0) {
                err << "surgery-game: --frames wants a whole number, got '" << v << "'\n";
                return std::nullopt;
            }
        } else if (opt == "--start") {
            if (!value(v)) return std::nullopt;
            cl.start = v;
        } else if (opt == "--promo-server") {
            if (!value(v)) return std::nullopt;
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
                err << "surgery-game: --promo-server wants an http:// or https:// address, got '" << v << "'\n";
                return std::nullopt;
            }
            cl.promoServer = v;
        } else if (opt == "--character") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, cl.character) || (cl.character != 1 && cl.character != 2)) {
                err << "surgery-game: --character wants 1 or 2, got '" << v << "'\n";
                return std::nullopt;
            }
        } else {
            err << "surgery-game: unknown option '" << opt << "' (see --help)\n";
            return std::nullopt;
        }
    }
    // Checked after the loop so that --headless may stand before or after the options that need
    // it.
    if (!cl.headless && (!cl.script.empty() || !cl.recordInput.empty())) {
        err << "surgery-game: --script and --record-input need --headless\n";
        return std::nullopt;
    }
    return cl;
}

void CommandLine::printUsage(std::ostream& out) {
    out << "usage: surgery-game [--size WxH] [--seed N] [--data DIR] [--assets DIR] [--trace FILE]\n"
           "                    [--promo-server URL]\n"
           "       surgery-game --headless [--size WxH] [--seed N] [--data DIR] [--assets DIR]\n"
           "                    [--script FILE] [--trace FILE] [--frames N] [--start NAME] [--character N]\n"
           "                    [--record-input FILE] [--promo-server URL]\n"
           "In the window the mouse is the finger, Escape or Backspace the back key, F12 saves a\n"
           "screenshot. Headless, the game runs on a virtual clock driven by a script (docs/runner.md).\n";
}

// A variable that is set but empty counts as not set. With neither one usable, the folder lies
// under the current directory.
std::filesystem::path defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "surgery-game";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "surgery-game";
    return std::filesystem::current_path() / "surgery-game-data";
}

}  // namespace platform
