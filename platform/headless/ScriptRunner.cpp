/*
 * Turns script text into commands and carries them out one after another on a GameDriver. Each
 * line is split into words, and parseLine turns the verb and its arguments into a ScriptCommand.
 * One bad line refuses the whole script, so runScript can rely on each verb having as many targets
 * as it indexes. Targets are checked while parsing but kept as text, and are resolved against the
 * game only when their command runs. Errors go to the caller's stream, led by the file and line
 * number.
 */
#include "platform/headless/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/scene/Node.h"
#include "platform/common/GameDriver.h"

namespace platform {

namespace {

// Splits on any run of white space, so no token is empty and callers may read its first character
// without a check. There is no quoting: a file name with a space becomes two tokens.
std::vector<std::string> tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string tok;
    while (in >> tok) out.push_back(tok);
    return out;
}

// The whole token must be consumed, so "12px" is not a number, but from_chars does accept "inf"
// and "nan"; inRange turns those away. The value is written only on success, so a caller's default
// survives a failed try.
bool isNumber(const std::string& s, double* value = nullptr) {
    double v = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    // A number too large for a double is still a number (and out of every range).
    if (ec == std::errc::result_out_of_range && ptr == end) v = s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    else if (ec != std::errc() || ptr != end) return false;
    if (value) *value = v;
    return true;
}

// False (with the reason) for a number a run cannot act on: not finite, or out of its range.
bool inRange(double v, double low, double high, const char* what, std::string& why) {
    // Both bounds are allowed values. The finite test comes first, and the message below makes the
    // same distinction.
    if (std::isfinite(v) && v >= low && v <= high) return true;
    std::ostringstream out;
    out << what << " " << v;
    if (std::isfinite(v)) out << " is out of range [" << low << ", " << high << "]";
    else out << " is not a finite number";
    why = out.str();
    return false;
}

// The limit is symmetric around zero: with a maxCoordinate of 1000, each axis may run from -1000
// to 1000. Unchecked limits let every point through.
bool pointInRange(engine::Vec2 p, const ScriptLimits& limits, const char* what, std::string& why) {
    if (!limits.checked) return true;
    const double c = limits.maxCoordinate;
    return inRange(p.x, -c, c, what, why) && inRange(p.y, -c, c, what, why);
}

// Reads one target starting at tokens[i]: a selector token or two numbers.
bool takeTarget(const std::vector<std::string>& tokens, std::size_t& i, const ScriptLimits& limits, std::string& target,
                std::string& why) {
    if (i >= tokens.size()) {
        why = "missing target";
        return false;
    }
    // On success i ends just past the target: one token on for a selector, two for a point. This
    // is how a drag reads two targets in a row, in either form.
    if (tokens[i][0] == '@') {
        target = tokens[i++];
    } else {
        if (i + 1 >= tokens.size() || !isNumber(tokens[i]) || !isNumber(tokens[i + 1])) {
            why = "bad target at '" + tokens[i] + "' (expected X Y or a selector)";
            return false;
        }
        // The two numbers are joined into one text so that points and selectors go through the
        // same Selector::parse here and the same driver call later.
        target = tokens[i] + " " + tokens[i + 1];
        i += 2;
    }
    const auto parsed = Selector::parse(target, &why);
    if (!parsed) return false;
    // A selector's position is not known until the script runs, so only its offset can be checked
    // here.
    return parsed->isPoint() ? pointInRange(parsed->point, limits, "a coordinate", why)
                             : pointInRange(parsed->offset, limits, "an offset", why);
}

// The verb is t[0] and i is the next unread token. The target helper moves i forward, and done
// refuses leftovers, so an extra word is an error and not silently ignored.
bool parseLine(const std::vector<std::string>& t, const ScriptLimits& limits, ScriptCommand& cmd, std::string& why) {
    const std::string& verb = t[0];
    std::size_t i = 1;
    auto target = [&]() {
        std::string s;
        if (!takeTarget(t, i, limits, s, why)) return false;
        cmd.targets.push_back(s);
        return true;
    };
    auto done = [&]() {
        if (i != t.size()) {
            why = "unexpected '" + t[i] + "'";
            return false;
        }
        return true;
    };
    // A negative time is refused by the verbs themselves, so that rule holds even with unchecked
    // limits; this adds the upper bound.
    auto seconds = [&](double v) { return !limits.checked || inRange(v, 0, limits.maxSeconds, "SECONDS", why); };
    cmd.verb = verb;
    if (verb == "wait") {
        if (t.size() != 2 || !isNumber(t[1], &cmd.seconds) || cmd.seconds < 0) {
            why = "wait needs SECONDS (a number >= 0)";
            return false;
        }
        return seconds(cmd.seconds);
    }
    if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") return target() && done();
    if (verb == "drag") {
        if (!target() || !target()) return false;
        // The default stands when no time is given. In "drag 10 20 30 40 hold" the word after the
        // points is not a number, so the time stays 0.5 and the hold is read next; "drag 10 20 30
        // 40 2 hold" takes 2 seconds.
        cmd.seconds = 0.5;
        if (i < t.size() && isNumber(t[i], &cmd.seconds)) {
            if (cmd.seconds < 0) {
                why = "negative drag time";
                return false;
            }
            if (!seconds(cmd.seconds)) return false;
            ++i;
        }
        if (i < t.size() && t[i] == "hold") {
            cmd.hold = true;
            ++i;
        }
        return done();
    }
    if (verb == "rub") {
        if (!target()) return false;
        double n = 0;
        // Comparing with floor refuses fractions such as 2.5, and also "nan", which is unequal to
        // itself.
        if (i >= t.size() || !isNumber(t[i], &n) || n < 0 || n != std::floor(n)) {
            why = "rub needs a COUNT (a whole number)";
            return false;
        }
        // With checked limits the count may reach 60 for each allowed second, so a maxSeconds of
        // 10 permits 600. Without them the bound is the largest 32-bit int, which keeps the cast
        // below within range; infinity is refused in both cases.
        if (!inRange(n, 0, limits.checked ? limits.maxSeconds * 60.0 : 2147483647.0, "COUNT", why)) return false;
        cmd.count = static_cast<int>(n);
        ++i;
        return done();
    }
    if (verb == "back" || verb == "background" || verb == "foreground") return done();
    if (verb == "promo-fetch" || verb == "promo-show" || verb == "wait-http") return done();
    if (verb == "screenshot" || verb == "dump") {
        if (t.size() != 2) {
            why = verb + " needs one FILE";
            return false;
        }
        cmd.argument = t[1];
        return true;
    }
    if (verb == "expect") {
        if (t.size() < 3) {
            why = "expect needs 'scene NAME', 'visible TARGET' or 'hidden TARGET'";
            return false;
        }
        // Token 1 is the kind of expectation, so a target starts at token 2.
        i = 2;
        if (t[1] == "scene") {
            if (t.size() != 3) {
                why = "expect scene needs one NAME";
                return false;
            }
            cmd.verb = "expect-scene";
            cmd.argument = t[2];
            return true;
        }
        if (t[1] == "visible" || t[1] == "hidden") {
            // The kind is folded into the verb, giving "expect-visible" or "expect-hidden", the
            // names runScript compares with.
            cmd.verb = "expect-" + t[1];
            return target() && done();
        }
        why = "unknown expectation '" + t[1] + "'";
        return false;
    }
    why = "unknown command '" + verb + "'";
    return false;
}

// A header line ("# seed: 7") names a key and its value; other comments name nothing.
bool readHeaderLine(const std::string& line, ScriptHeader& header, std::string& why) {
    const auto words = tokenize(line.substr(1));
    // The colon must be in the first word: "# seed: 7" and "#seed:7" both set the seed, while "#
    // seed : 7" is an ordinary comment.
    const auto colon = words.empty() ? std::string::npos : words[0].find(':');
    if (colon == std::string::npos) return true;
    const std::string key = words[0].substr(0, colon);
    if (key != "seed" && key != "start" && key != "character") return true;
    std::string value = words[0].substr(colon + 1);
    // With "seed:7" the value follows the colon in the same word; with "seed: 7" that part is
    // empty and the second word is taken. Further words are ignored.
    if (value.empty() && words.size() > 1) value = words[1];
    const char* end = value.data() + value.size();
    if (key == "seed") {
        std::uint32_t seed = 0;
        // Parsing into an unsigned 32-bit value refuses "-1" as well as 4294967296, which is one
        // too large.
        const auto [ptr, ec] = std::from_chars(value.data(), end, seed);
        if (value.empty() || ec != std::errc() || ptr != end) {
            why = "the header's seed wants a whole number, got '" + value + "'";
            return false;
        }
        header.seed = seed;
    } else if (key == "character") {
        // Exactly one character, 1 or 2, passes this test, so subtracting '0' below gives the
        // number.
        if (value != "1" && value != "2") {
            why = "the header's character wants 1 or 2, got '" + value + "'";
            return false;
        }
        header.character = value[0] - '0';
    } else {
        if (value.empty()) {
            why = "the header's start wants a screen's class name";
            return false;
        }
        header.start = value;
    }
    return true;
}

}  // namespace

// Reads to the end of the text even after an error, so one call reports every bad line. The name
// is only used in messages and kept in the script; no file is opened here.
std::optional<Script> parseScriptText(const std::string& text, const std::filesystem::path& name, std::ostream& err,
                                      const ScriptLimits& limits) {
    Script script;
    script.file = name;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool ok = true;
    bool inHeader = true;
    while (std::getline(in, line)) {
        ++number;
        // Only a '#' in the first column can be a header line. A repeated key replaces the earlier
        // value.
        if (inHeader && !line.empty() && line[0] == '#') {
            std::string why;
            if (!readHeaderLine(line, script.header, why)) {
                err << name.string() << ":" << number << ": " << why << "\n";
                ok = false;
            }
            continue;
        }
        // A comment starts at a word beginning with '#' ("@image:NAME#K" is a match number).
        auto tokens = tokenize(line);
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            if (tokens[k][0] == '#') {
                tokens.resize(k);
                break;
            }
        }
        if (tokens.empty()) continue;
        // Reached only by a line with a command, even a bad one; blank lines leave the header
        // open. From here on "# seed: 7" is a plain comment.
        inHeader = false;
        ScriptCommand cmd;
        cmd.line = number;
        std::string why;
        if (!parseLine(tokens, limits, cmd, why)) {
            err << name.string() << ":" << number << ": " << why << "\n";
            ok = false;
            continue;
        }
        script.commands.push_back(std::move(cmd));
    }
    if (!ok) return std::nullopt;
    return script;
}

std::optional<Script> parseScript(const std::filesystem::path& file, std::ostream& err, const ScriptLimits& limits) {
    std::error_code ec;
    // A directory can be opened as a stream on some systems, so the file type is tested first,
    // which also allows a clearer message.
    if (!std::filesystem::is_regular_file(file, ec)) {
        err << file.string() << ": " << (std::filesystem::exists(file, ec) ? "not a regular file" : "no such file")
            << "; --script wants a script file\n";
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        err << file.string() << ": cannot read the script\n";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseScriptText(text.str(), file, err, limits);
}

// Stops at the first command that fails. Returns 1 for that, kFrameLimitStatus when the frame
// limit was passed, and otherwise 0.
int runScript(GameDriver& driver, const Script& script, std::ostream& err) {
    for (const auto& cmd : script.commands) {
        const std::string where = script.file.string() + ":" + std::to_string(cmd.line) + ": ";
        std::vector<engine::Vec2> points;
        for (const auto& t : cmd.targets) {
            std::string why;
            // Resolved just before the command runs, because earlier commands may have moved or
            // replaced what a selector matches.
            auto p = driver.resolve(t, &why);
            // A target expected to be hidden may have no point to resolve to. An empty point fills
            // its place, and the find call below decides whether the target exists at all.
            if (!p && cmd.verb != "expect-hidden") {
                err << where << why << "\n";
                return 1;
            }
            points.push_back(p.value_or(engine::Vec2{}));
        }
        const auto& v = cmd.verb;
        // Checked before the driver is called, so a script that lifts a finger it never put down
        // fails on that line.
        if ((v == "move" || v == "up" || v == "rub") && !driver.hasTouchDown()) {
            err << where << v << " without a touch down\n";
            return 1;
        }
        if (v == "wait") driver.wait(cmd.seconds);
        else if (v == "tap") driver.tap(points[0]);
        else if (v == "down") driver.down(points[0]);
        else if (v == "move") driver.move(points[0]);
        else if (v == "up") driver.up(points[0]);
        else if (v == "drag") driver.drag(points[0], points[1], cmd.seconds, cmd.hold);
        else if (v == "rub") driver.rub(points[0], cmd.count);
        else if (v == "back") driver.back();
        else if (v == "background") driver.background();
        else if (v == "foreground") driver.foreground();
        else if (v == "promo-fetch") driver.promoFetch();
        else if (v == "promo-show") driver.promoShow();
        else if (v == "wait-http") driver.settleHttp();
        else if (v == "screenshot") {
            if (!driver.screenshot(cmd.argument)) {
                err << where << "could not write the screenshot " << cmd.argument << "\n";
                return 1;
            }
        } else if (v == "dump") {
            std::ofstream out(cmd.argument);
            out << driver.dumpJson() << "\n";
            if (!out) {
                err << where << "could not write the dump " << cmd.argument << "\n";
                return 1;
            }
        } else if (v == "expect-scene") {
            const auto found = driver.sceneName();
            if (found != cmd.argument) {
                err << where << "expected scene " << cmd.argument << ", found " << (found.empty() ? "none" : found)
                    << "\n";
                return 1;
            }
        } else if (v == "expect-visible" || v == "expect-hidden") {
            auto* node = driver.find(cmd.targets[0]);
            const bool wantShown = v == "expect-visible";
            // "expect hidden" also needs a match: a target that does not exist fails, so a
            // misspelt selector cannot pass as hidden.
            if (!node) {
                err << where << "nothing matches " << cmd.targets[0] << "\n";
                return 1;
            }
            if (GameDriver::isShown(node) != wantShown) {
                err << where << "expected " << cmd.targets[0] << (wantShown ? " visible" : " hidden") << ", found it "
                    << (wantShown ? "hidden" : "visible") << "\n";
                return 1;
            }
        }
        // Tested after each command, so the message names the command during which the limit was
        // passed. A command that fails by itself has already returned 1.
        if (driver.frameLimitReached()) {
            err << where << "the run passed its frame limit of " << driver.frameLimit()
                << " frames (--frame-limit); stopped\n";
            return kFrameLimitStatus;
        }
        // Once the driver reports its end, the remaining commands are skipped and the run still
        // counts as a success.
        if (driver.hasEnded()) break;
    }
    return 0;
}

}  // namespace platform
