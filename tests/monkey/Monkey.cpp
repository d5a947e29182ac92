// The monkey: a child let loose on the game. Each run opens a screen (by a playthrough prefix
// of one of the end-to-end scripts, or by its class name), sends random taps, drags, rubs,
// several fingers, back keys, trips to the background, waits, points off the window, huge and
// non-finite points, and ends with a probe: back keys must still lead out of the app.
//
// Everything a run sends is written as a runner script before it is sent, so a run that
// crashes leaves the script that crashed it; `--replay FILE` plays such a script again (points
// the runner itself refuses included) and exits with the failure's status.
//
//   surgery_monkey [--seed N] [--runs N | --seconds S] [--events N] [--failures DIR]
//   surgery_monkey --replay FILE
// Exit status: 0 all runs passed; 10 a run was stuck (back keys did not leave the app);
// 11 the runner stopped a run (a selector or the frame limit); 124 a run hung (wall clock).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/ScreenRegistry.h"
#include "platform/common/GameDriver.h"
#include "platform/headless/ScriptRunner.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStuck = 10, kRunnerStopped = 11, kHang = 124;
constexpr const char* kSizes[] = {"640x1136", "720x1280", "728x1024", "1080x1920", "1536x2048", "320x480"};

struct Options {
    std::uint64_t seed = 1;
    int runs = 0;
    double seconds = 0;
    int events = 300;
    double hangSeconds = 120;
    std::filesystem::path failures = "monkey-failures";
    std::filesystem::path replay;
};

// Where a run starts: the header of its script.
struct Start {
    std::string size = "720x1280", screen;
    std::uint32_t seed = 1;
    int character = 1;
    std::vector<std::string> prefix;  // script lines played before the monkey's own
};

// The words of a header line ("# sizes: 640x1136 720x1280").
std::vector<std::string> headerWords(const std::vector<std::string>& lines, const std::string& name) {
    const std::string tag = "# " + name + ":";
    std::vector<std::string> words;
    for (const auto& l : lines) {
        if (l.rfind(tag, 0) != 0) continue;
        std::istringstream in(l.substr(tag.size()));
        for (std::string w; in >> w;) words.push_back(w);
        break;
    }
    return words;
}

std::string header(const std::vector<std::string>& lines, const std::string& name) {
    const auto words = headerWords(lines, name);
    return words.empty() ? std::string() : words.front();
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

Start startFromHeader(const std::vector<std::string>& lines) {
    Start s;
    if (auto v = header(lines, "sizes"); !v.empty()) s.size = v;
    if (auto v = header(lines, "seed"); !v.empty()) s.seed = static_cast<std::uint32_t>(std::stoul(v));
    s.screen = header(lines, "start");
    if (auto v = header(lines, "character"); !v.empty()) s.character = std::stoi(v);
    return s;
}

engine::Size parseSize(const std::string& text) {
    const auto x = text.find('x');
    return {std::stof(text.substr(0, x)), std::stof(text.substr(x + 1))};
}

// The watchdog: a run whose one command takes longer than this in wall-clock time has hung.
struct Watchdog {
    std::atomic<Clock::rep> lastProgress{Clock::now().time_since_epoch().count()};
    std::atomic<bool> stop{false};
    std::filesystem::path script;
    std::thread thread;

    void start(double hangSeconds) {
        thread = std::thread([this, hangSeconds] {
            while (!stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                const auto last = Clock::time_point(Clock::duration(lastProgress.load()));
                if (std::chrono::duration<double>(Clock::now() - last).count() > hangSeconds) {
                    std::fprintf(stderr, "monkey: HANG, no progress for %.0f s; script %s\n", hangSeconds,
                                 script.c_str());
                    std::_Exit(kHang);
                }
            }
        });
    }
    void beat() { lastProgress = Clock::now().time_since_epoch().count(); }
    ~Watchdog() {
        stop = true;
        if (thread.joinable()) thread.join();
    }
};

// Plays one script line (as the runner would); the line is in the script file first.
class Run {
public:
    Run(const Start& start, std::ofstream& script, Watchdog& watchdog) : script_(script), watchdog_(watchdog) {
        platform::DriverOptions o;
        o.size = parseSize(start.size);
        o.seed = start.seed;
        o.frameLimit = 2'000'000;
        driver_ = std::make_unique<platform::GameDriver>(o);
        driver_->launch();
        if (!start.screen.empty()) driver_->startScreen(start.screen, start.character);
    }

    platform::GameDriver& driver() { return *driver_; }

    /// 0, or the runner's status for the line (a prefix may fail its own expectations: that
    /// only means the screen differs, and the monkey plays on from there).
    int play(const std::string& line, bool record = true) {
        if (record) script_ << line << '\n' << std::flush;
        watchdog_.beat();
        std::ostringstream err;
        platform::ScriptLimits unchecked;
        unchecked.checked = false;
        const auto parsed = platform::parseScriptText(line + "\n", "monkey", err, unchecked);
        if (!parsed) {
            std::cerr << "monkey: cannot parse its own line '" << line << "': " << err.str();
            std::abort();
        }
        ++events_;
        const int status = platform::runScript(*driver_, *parsed, err);
        if (status != 0) lastError_ = err.str();
        return status;
    }

    /// Lets go of every finger and comes back to the foreground, then presses back (waiting
    /// out transitions) until the app ends. False when it never does.
    bool probe() {
        auto& d = *driver_;
        d.foreground();
        while (d.hasTouchDown() && !d.hasEnded()) d.up({10, 10});
        for (int i = 0; i < 16 && !d.hasEnded(); ++i) {
            watchdog_.beat();
            d.back();
            d.wait(1.5);
        }
        return d.hasEnded();
    }

    [[nodiscard]] long events() const { return events_; }
    [[nodiscard]] const std::string& lastError() const { return lastError_; }

private:
    std::ofstream& script_;
    Watchdog& watchdog_;
    std::unique_ptr<platform::GameDriver> driver_;
    long events_ = 0;
    std::string lastError_;
};

// The random child.
class Monkey {
public:
    Monkey(std::uint64_t seed, engine::Size size) : rng_(seed), size_(size) {}

    std::string nextLine(platform::GameDriver& driver) {
        const int roll = pick(100);
        const bool down = driver.hasTouchDown();
        if (roll < 28) return "tap " + target();
        if (roll < 40) return "drag " + target() + " " + target() + " " + seconds(1.5) + (pick(4) == 0 ? " hold" : "");
        if (roll < 48) return "down " + target();  // another finger, even with one down
        if (roll < 56 && down) return "move " + target();
        if (roll < 63 && down) return "up " + target();
        if (roll < 68 && down) return "rub " + target() + " " + std::to_string(1 + pick(80));
        if (roll < 72) return "back";
        if (roll < 80) return pick(2) ? "background" : "foreground";
        if (roll < 82)
            return pick(2) && !driver.sceneName().empty() ? "expect scene " + driver.sceneName() : "dump /dev/null";
        return "wait " + seconds(pick(10) == 0 ? 8.0 : 1.2);
    }

private:
    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }

    std::string seconds(double most) {
        std::ostringstream out;
        out << std::round(uniform(0, most) * 100) / 100;
        return out.str();
    }

    // Mostly things on the screen (nodes by their image), often anywhere in the window,
    // sometimes off it, far off it, or nowhere at all.
    std::string target() {
        const int roll = pick(100);
        if (roll < 45) {
            if (auto s = someNode(); !s.empty()) return s;
        }
        if (roll < 85) return point(uniform(0, size_.width), uniform(0, size_.height));
        if (roll < 93) return point(uniform(-size_.width, 2 * size_.width), uniform(-size_.height, 2 * size_.height));
        if (roll < 97) {
            const double huge[] = {1e7, -1e7, 3e38, -3e38, 1e20, 2147483648.0, -2147483649.0};
            return point(huge[pick(7)], pick(2) ? huge[pick(7)] : uniform(0, size_.height));
        }
        const char* odd[] = {"nan", "inf", "-inf"};
        const std::string a = odd[pick(3)];
        switch (pick(3)) {
            case 0: return a + " " + odd[pick(3)];
            case 1: return a + " 100";
            default: return "100 " + a;
        }
    }

    static std::string point(double x, double y) {
        std::ostringstream out;
        out.precision(9);
        out << x << ' ' << y;
        return out.str();
    }

    // "@image:NAME#K" for a random node with an image, K counting as the selector does.
    std::string someNode() {
        std::vector<std::pair<std::string, int>> found;
        std::map<std::string, int> seen;
        auto* scene = engine::Director::instance().runningScene();
        if (!scene) return {};
        // Depth first, children in the order added: the selector's own order.
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            const std::string name = n->imageName();
            if (!name.empty() && name.find_first_of(" \t#+") == std::string::npos)
                found.emplace_back(name, ++seen[name]);
            for (const auto& c : n->children()) walk(c.get());
        };
        walk(scene);
        if (found.empty()) return {};
        const auto& [name, k] = found[static_cast<std::size_t>(pick(static_cast<int>(found.size())))];
        std::string s = "@image:" + name + (k > 1 ? "#" + std::to_string(k) : "");
        if (pick(5) == 0) s += "+" + std::to_string(pick(41) - 20) + "," + std::to_string(pick(41) - 20);
        return s;
    }

    std::mt19937_64 rng_;
    engine::Size size_;
};

std::vector<std::filesystem::path> e2eScripts() {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(SURGERY_GAME_E2E_DIR, ec))
        if (e.path().extension() == ".script") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// A start for this seed: half the runs a playthrough prefix, half a screen opened directly.
Start chooseStart(std::mt19937_64& rng) {
    static const auto scripts = e2eScripts();
    static const auto screens = game::ScreenRegistry::names();
    Start s;
    if (!scripts.empty() && rng() % 2 == 0) {
        const auto lines = readLines(scripts[rng() % scripts.size()]);
        s = startFromHeader(lines);
        if (const auto sizes = headerWords(lines, "sizes"); !sizes.empty()) s.size = sizes[rng() % sizes.size()];
        const std::size_t keep = rng() % (lines.size() + 1);
        for (std::size_t i = 0; i < keep; ++i)
            if (!lines[i].empty() && lines[i][0] != '#') s.prefix.push_back(lines[i]);
    } else {
        s.screen = screens[rng() % screens.size()];
        s.character = 1 + static_cast<int>(rng() % 2);
        s.size = kSizes[rng() % std::size(kSizes)];
        s.seed = static_cast<std::uint32_t>(rng());
    }
    return s;
}

void writeHeader(std::ofstream& out, const Start& s, const std::string& note) {
    out << "# " << note << "\n# sizes: " << s.size << "\n# seed: " << s.seed << "\n";
    if (!s.screen.empty()) out << "# start: " << s.screen << "\n# character: " << s.character << "\n";
}

struct Totals {
    long runs = 0, events = 0, stuck = 0, stopped = 0;
};

// One run; its script stays in the failures folder when it fails (and while it runs).
int runOnce(std::uint64_t seed, const Options& o, Watchdog& watchdog, Totals& totals) {
    std::mt19937_64 rng(seed);
    const Start start = chooseStart(rng);
    const auto file = o.failures / ("running-" + std::to_string(::getpid()) + ".script");
    watchdog.script = file;
    std::ofstream script(file);
    writeHeader(script, start, "monkey seed " + std::to_string(seed));
    Run run(start, script, watchdog);
    for (const auto& line : start.prefix) {
        if (run.driver().hasEnded() || run.play(line) != 0) break;
    }
    Monkey monkey(seed, parseSize(start.size));
    int status = 0;
    for (int i = 0; i < o.events && !run.driver().hasEnded(); ++i) {
        if (run.play(monkey.nextLine(run.driver())) != 0) {
            // Only the monkey's own lines count: each names what is on the screen right now.
            status = kRunnerStopped;
            break;
        }
    }
    if (status == 0 && !run.probe()) status = kStuck;
    ++totals.runs;
    totals.events += run.events();
    script.close();
    // One line a run, so that whoever watches still counts the runs before a crash.
    std::printf("run %llu events %ld status %d\n", static_cast<unsigned long long>(seed), run.events(), status);
    std::fflush(stdout);
    if (status == 0) {
        std::filesystem::remove(file);
        return 0;
    }
    const auto kept = o.failures / ((status == kStuck ? "stuck-" : "stopped-") + std::to_string(seed) + ".script");
    std::filesystem::rename(file, kept);
    (status == kStuck ? totals.stuck : totals.stopped)++;
    std::cerr << "monkey: seed " << seed
              << (status == kStuck ? " stuck: back keys did not leave the app" : " stopped: ") << run.lastError()
              << "; script " << kept.string() << "\n";
    return status;
}

int replay(const Options& o) {
    const auto lines = readLines(o.replay);
    const Start start = startFromHeader(lines);
    std::ofstream sink("/dev/null");
    Watchdog watchdog;
    watchdog.script = o.replay;
    watchdog.start(o.hangSeconds);
    Run run(start, sink, watchdog);
    for (const auto& line : lines) {
        if (line.empty() || line[0] == '#' || run.driver().hasEnded()) continue;
        run.play(line, false);
    }
    return run.probe() ? 0 : kStuck;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "surgery_monkey: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--seed") o.seed = std::stoull(next());
        else if (a == "--runs") o.runs = std::stoi(next());
        else if (a == "--seconds") o.seconds = std::stod(next());
        else if (a == "--events") o.events = std::stoi(next());
        else if (a == "--hang-seconds") o.hangSeconds = std::stod(next());
        else if (a == "--failures") o.failures = next();
        else if (a == "--replay") o.replay = next();
        else {
            std::cerr << "usage: surgery_monkey [--seed N] [--runs N | --seconds S] [--events N] [--failures DIR]\n"
                         "       surgery_monkey --replay FILE\n";
            return 2;
        }
    }
    if (!o.replay.empty()) return replay(o);
    if (o.runs == 0 && o.seconds == 0) o.runs = 10;
    std::filesystem::create_directories(o.failures);

    Watchdog watchdog;
    watchdog.start(o.hangSeconds);
    Totals totals;
    int status = 0;
    const auto begin = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - begin).count(); };
    for (std::uint64_t seed = o.seed;; ++seed) {
        if (o.runs > 0 && totals.runs >= o.runs) break;
        if (o.runs == 0 && elapsed() >= o.seconds) break;
        if (const int s = runOnce(seed, o, watchdog, totals); s != 0 && status == 0) status = s;
    }
    std::printf("monkey: seeds %llu..%llu runs %ld events %ld stuck %ld stopped %ld seconds %.1f\n",
                static_cast<unsigned long long>(o.seed), static_cast<unsigned long long>(o.seed + totals.runs - 1),
                totals.runs, totals.events, totals.stuck, totals.stopped, elapsed());
    return status;
}
