/*
 * Turns the program's arguments into a CommandLine, and supplies the language list and the data
 * folder for when the options leave them open. The parser walks the arguments from left to right
 * and fills in the result as it goes, with small helpers that check number and size texts first. A
 * bad argument ends the walk with a message on the caller's stream and no result. Rules that join
 * two options are checked after the walk, so the order in which they were typed does not matter.
 */
#include "platform/common/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <ostream>

#include "engine/assets/Locales.h"

namespace platform {

namespace {

// Accepts a text only when the whole of it is a number that fits T. std::from_chars skips no
// blanks, takes no plus sign, and takes a minus sign only for signed types, so "-1" fails for the
// unsigned seed. For "12x" it stops at the x, so ptr is short of end and the result is false,
// though out already holds 12.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end;
}

// Splits at the first small x: "720x1280" has it at index 3, which gives 720 and 1280. "720x"
// fails on its empty second half, and "1x2x3" on the rest "2x3". out is written only on success.
bool parseSize(const std::string& s, engine::Size& out) {
    const auto x = s.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !parseNumber(s.substr(0, x), w) || !parseNumber(s.substr(x + 1), h)) return false;
    // Both bounds are inclusive: 16 and 8192 pass, 15 and 8193 do not.
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

}  // namespace

// An option and its value are separate arguments, so "--size=720x1280" is an unknown option. A
// repeated option overwrites its earlier value. --help does not end the walk: a bad argument after
// it still fails the parse.
std::optional<CommandLine> CommandLine::parse(int argc, char** argv, std::ostream& err) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        // Takes the argument after the option and moves i, captured by reference, onto it, so the
        // loop does not read the value again as an option. Whatever stands there is taken, even
        // text that begins with dashes: "--data --demo" names a folder called --demo.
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
            cl.help = true;
        } else if (opt == "--version") {
            cl.version = true;
        } else if (opt == "--verbose") {
            cl.verbose = true;
        } else if (opt == "--demo") {
            cl.demo = true;
        } else if (opt == "--size") {
            engine::Size s;
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, s)) {
                err << "surgery-game: --size wants WxH (e.g. 720x1280), got '" << v << "'\n";
                return std::nullopt;
            }
            cl.size = s;
        } else if (opt == "--seed") {
            // Unsigned 32-bit, so 0 to 4294967295; a larger number is refused, not wrapped round.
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
        } else if (opt == "--locale") {
            if (!value(v)) return std::nullopt;
            // Checks the characters only, not whether such a language exists. The comma is allowed
            // because the value may be a list, which preferredLocales splits later.
            if (v.empty() ||
                v.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.@,") !=
                    std::string::npos) {
                err << "surgery-game: --locale wants languages such as de_DE or pt-BR,fr, got '" << v << "'\n";
                return std::nullopt;
            }
            cl.locale = v;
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
            // Parses straight into the result, which works because a refused value discards the
            // whole of cl. 0 is accepted here, unlike in --frame-limit.
            if (!parseNumber(v, cl.frames) || cl.frames < 0) {
                err << "surgery-game: --frames wants a whole number, got '" << v << "'\n";
                return std::nullopt;
            }
        } else if (opt == "--frame-limit") {
            if (!value(v)) return std::nullopt;
            // The type is unsigned, so a minus sign already fails in parseNumber. 0 needs its own
            // test; GameDriver::frames takes a limit of 0 as no limit.
            if (!parseNumber(v, cl.frameLimit) || cl.frameLimit == 0) {
                err << "surgery-game: --frame-limit wants a whole number above 0, got '" << v << "'\n";
                return std::nullopt;
            }
        } else if (opt == "--start") {
            if (!value(v)) return std::nullopt;
            cl.start = v;
        } else if (opt == "--promo-server") {
            if (!value(v)) return std::nullopt;
            // rfind from position 0 can match only at the very start, so this is a prefix test. It
            // is case-sensitive, and what follows the prefix is not examined.
            if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
                err << "surgery-game: --promo-server wants an http:// or https:// address, got '" << v << "'\n";
                return std::nullopt;
            }
            cl.promoServer = v;
        } else if (opt == "--character") {
            int character = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, character) || (character != 1 && character != 2)) {
                err << "surgery-game: --character wants 1 or 2, got '" << v << "'\n";
                return std::nullopt;
            }
            cl.character = character;
        } else {
            err << "surgery-game: unknown option '" << opt << "' (see --help)\n";
            return std::nullopt;
        }
    }
    // An empty path counts as not given, here and for the script below.
    if (!cl.headless && !cl.recordInput.empty()) {
        err << "surgery-game: --record-input needs --headless\n";
        return std::nullopt;
    }
    if (cl.demo && (cl.headless || !cl.script.empty())) {
        err << "surgery-game: --demo plays in the window, without --headless or --script\n";
        return std::nullopt;
    }
    return cl;
}

// The defaults in this text are typed out, so a changed default must be changed here too: 600 is
// CommandLine::frames, and 1080000 is frameLimit, 5 × 60 × 60 × 60.
void CommandLine::printUsage(std::ostream& out) {
    out << "usage: surgery-game [--size WxH] [--seed N] [--data DIR] [--assets DIR] [--trace FILE]\n"
           "                    [--script FILE | --demo] [--start NAME] [--character N] [--verbose]\n"
           "                    [--promo-server URL] [--locale LIST]\n"
           "       surgery-game --headless [--size WxH] [--seed N] [--data DIR] [--assets DIR]\n"
           "                    [--script FILE] [--trace FILE] [--frames N] [--start NAME] [--character N]\n"
           "                    [--record-input FILE] [--frame-limit N] [--promo-server URL] [--locale LIST]\n"
           "       surgery-game --help | --version\n"
           "\n"
           "  --size WxH          the game's size (window default 720x1280, smaller on a small display;\n"
           "                      the window may be resized later, the picture is scaled); the demo\n"
           "                      plays at 720x1280 in a window of this size\n"
           "  --seed N            the random choice of patients\n"
           "  --data DIR          settings and screenshots (default $XDG_DATA_HOME/surgery-game,\n"
           "                      else ~/.local/share/surgery-game)\n"
           "  --assets DIR        the art (default the installed or built assets folder)\n"
           "  --trace FILE        what the game did, one JSON event a line\n"
           "  --script FILE       a runner script: headless on a virtual clock, in the window at real\n"
           "                      speed with the touches shown; its header's seed, start and\n"
           "                      character are the defaults of those options\n"
           "  --demo              the window plays the three surgeries one after another, until Escape\n"
           "  --verbose           the window prints host messages and log lines\n"
           "  --promo-server URL  the promotion server (http or https): the title screen fetches its\n"
           "                      feed once and shows the pop-up of one of the studio's other apps\n"
           "  --locale LIST       the languages to play in, most preferred first (e.g. pt_BR or he,en),\n"
           "                      instead of the system's (SDL_PREFERRED_LOCALES, else LANG)\n"
           "  --headless          no window and no sound card: the scripted runner (docs/runner.md)\n"
           "  --frames N          headless without a script: run N frames (default 600)\n"
           "  --start NAME        open this screen right after the title (for tests)\n"
           "  --character N       with --start: the patient (1 or 2)\n"
           "  --record-input FILE headless: every touch sent, with its frame\n"
           "  --frame-limit N     headless: stop with exit status 3 past N frames (default 1080000)\n"
           "\n"
           "Keys in the window: the mouse is the finger; Escape or Backspace is the back key (a script\n"
           "or the demo ends on Escape); F11 full screen; M mutes and unmutes; F12 saves a screenshot\n"
           "into the data folder.\n";
}

// A given list replaces the system's languages; the two are not joined.
std::vector<std::string> preferredLocales(const CommandLine& options) {
    return options.locale ? engine::splitLocales(*options.locale) : engine::systemLocales();
}

// A variable that is set but empty counts as unset. With neither variable the folder lies under
// the current one, so it depends on where the program was started. Nothing is created here.
std::filesystem::path defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "surgery-game";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "surgery-game";
    return std::filesystem::current_path() / "surgery-game-data";
}

}  // namespace platform
