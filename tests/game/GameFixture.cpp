/*
 * Runs the game for a test through one GameDriver: it creates and launches the driver, turns
 * selectors into touch points, and filters the recorded events into sounds, messages and scenes.
 * The driver exists only after prepare, launch, start or playScript, and the other helpers that
 * reach the game need it. Event queries take a start index, usually from mark(), and read the log
 * without changing it. playScript replaces the driver with a fresh one and plays a script file
 * through it.
 */
#include "tests/game/GameFixture.h"

#include <fstream>
#include <sstream>

#include "engine/director/Director.h"
#include "platform/headless/ScriptRunner.h"

namespace game::test {

using engine::TraceEvent;

platform::GameDriver& GameFixture::prepare(engine::Size size, std::uint32_t seed) {
    driver_.reset();
    platform::DriverOptions options;
    options.size = size;
    options.seed = seed;
    return prepare(options);
}

platform::GameDriver& GameFixture::prepare(const platform::DriverOptions& options) {
    // Destroys the old driver first. The assignment alone would build the new one while the old
    // was still alive, and both would share the single Director.
    driver_.reset();
    driver_ = std::make_unique<platform::GameDriver>(options);
    return *driver_;
}

void GameFixture::launch(engine::Size size, std::uint32_t seed) {
    // A driver prepared with the same size and seed is kept, so settings written before the launch
    // survive. A test that prepared another size must pass that size here too, or its driver is
    // replaced.
    if (!driver_ || driver_->options().size != size || driver_->options().seed != seed) prepare(size, seed);
    driver_->launch();
}

// A failed ASSERT leaves only this function; the test body carries on.
void GameFixture::start(const std::string& className, int character, engine::Size size, std::uint32_t seed) {
    launch(size, seed);
    ASSERT_TRUE(driver_->startScreen(className, character)) << "no screen named " << className;
    // The new scene needs a frame to take over before its name can be checked.
    driver_->frames(1);
    ASSERT_EQ(driver_->sceneName(), className);
}

engine::SettingsStore& GameFixture::settings() { return engine::Director::instance().settings(); }

engine::Vec2 GameFixture::point(const std::string& target) {
    std::string why;
    auto p = driver_->resolve(target, &why);
    EXPECT_TRUE(p.has_value()) << why;
    // After recording the failure it returns a point far outside the window, so the touch that
    // follows lands on nothing and the test can go on.
    return p.value_or(engine::Vec2{-10000.f, -10000.f});
}

void GameFixture::tap(const std::string& target) { driver_->tap(point(target)); }
void GameFixture::down(const std::string& target) { driver_->down(point(target)); }
void GameFixture::move(const std::string& target) { driver_->move(point(target)); }
void GameFixture::up(const std::string& target) { driver_->up(point(target)); }
// Both ends are resolved before the finger goes down, so a target that moves during the drag is
// not followed.
void GameFixture::drag(const std::string& from, const std::string& to, double seconds, bool hold) {
    driver_->drag(point(from), point(to), seconds, hold);
}

// False both for a missing node and for a hidden one; use find to tell them apart.
bool GameFixture::shown(const std::string& selector) {
    auto* node = driver_->find(selector);
    return node && platform::GameDriver::isShown(node);
}

// Asks for the 1st, 2nd and further match until none is left: with two such nodes the third lookup
// fails and the result is 2.
int GameFixture::count(const std::string& name) const {
    int n = 0;
    while (img(name, n + 1)) ++n;
    return n;
}

std::vector<TraceEvent> GameFixture::eventsOf(TraceEvent::Kind kind) const {
    std::vector<TraceEvent> out;
    for (const auto& e : driver_->events())
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<std::string> GameFixture::messages(std::size_t since) const {
    std::vector<std::string> out;
    for (const auto& e : driver_->eventsSince(since))
        if (e.kind == TraceEvent::Kind::Bridge) out.push_back(e.name);
    return out;
}

std::vector<std::string> GameFixture::sounds(std::size_t since) const {
    std::vector<std::string> out;
    for (const auto& e : driver_->eventsSince(since))
        if (e.kind == TraceEvent::Kind::Sound && (e.op == "play" || e.op == "loop")) out.push_back(e.file);
    return out;
}

int GameFixture::countSounds(const std::string& file, std::size_t since) const {
    int n = 0;
    for (const auto& f : sounds(since)) n += f == file ? 1 : 0;
    return n;
}

std::vector<std::string> GameFixture::scenes(std::size_t since) const {
    std::vector<std::string> out;
    for (const auto& e : driver_->eventsSince(since))
        if (e.kind == TraceEvent::Kind::Scene) out.push_back(e.name);
    return out;
}

// Each scene event switches the flag on or off, so sounds from several visits to the same screen
// are joined. Looped sounds are left out, unlike in sounds().
std::vector<std::string> GameFixture::soundsDuring(const std::string& screen) const {
    std::vector<std::string> out;
    bool inside = false;
    for (const auto& e : driver_->events()) {
        if (e.kind == TraceEvent::Kind::Scene) inside = e.name == screen;
        if (inside && e.kind == TraceEvent::Kind::Sound && e.op == "play") out.push_back(e.file);
    }
    return out;
}

const std::vector<engine::Size>& GameFixture::windowSizes() {
    static const std::vector<engine::Size> sizes{{640, 1136}, {720, 1280}, {728, 1024}, {1080, 1920}, {1536, 2048}};
    return sizes;
}

std::string GameFixture::scriptTestName(const std::string& scriptFile) {
    std::string name = std::filesystem::path(scriptFile).stem().string();
    // A hyphen is not allowed in a GoogleTest name.
    for (auto& c : name) c = c == '-' ? '_' : c;
    return name;
}

std::filesystem::path GameFixture::e2eScript(const std::string& fileName) {
    // Goes from this source file up to tests and down into e2e, so it depends on this file staying
    // one folder below tests.
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "e2e" / fileName;
}

namespace {

// A script's "# key: value" header line, or "" when it has none.
std::string scriptHeader(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file);
    const std::string prefix = "# " + key + ":";
    // Reading stops at the first line that does not begin with '#', even a blank one, so headers
    // must stand at the very top.
    for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;) {
        if (line.rfind(prefix, 0) == 0) {
            std::istringstream value(line.substr(prefix.size()));
            std::string word;
            // Takes the first word only: "# seed: 7 fast" gives "7".
            value >> word;
            return word;
        }
    }
    return {};
}

}  // namespace

std::uint32_t GameFixture::scriptSeed(const std::filesystem::path& file) {
    const auto seed = scriptHeader(file, "seed");
    // A value that is not a number makes stoul throw instead of falling back to 1.
    return seed.empty() ? 1u : static_cast<std::uint32_t>(std::stoul(seed));
}

int GameFixture::playScript(const std::filesystem::path& file, engine::Size size, std::string& errors,
                            const std::string& startScreen, int character) {
    std::ostringstream err;
    const auto script = platform::parseScript(file, err);
    // Parsing comes before prepare, so an unreadable script leaves the current driver as it was.
    // Status 2 means that the script never started.
    if (!script) {
        errors = err.str();
        return 2;
    }
    // The script's own seed is used so that its random choices repeat on each run.
    prepare(size, scriptSeed(file));
    driver_->launch();
    // Without a screen named here, the script's own "# start:" and "# character:" lines say.
    std::string start = startScreen;
    // The character header is read only together with the start header, and then it overrides the
    // argument. If neither source names a screen, the script begins on the title.
    if (start.empty()) {
        start = scriptHeader(file, "start");
        if (const auto c = scriptHeader(file, "character"); !c.empty()) character = std::stoi(c);
    }
    if (!start.empty() && !driver_->startScreen(start, character)) {
        errors = "no screen named " + start;
        return 2;
    }
    const int status = platform::runScript(*driver_, *script, err);
    errors = err.str();
    return status;
}

// Ends the game before the members of a derived fixture are destroyed. A fixture that overrides
// this must call it to keep that order.
void GameFixture::TearDown() { driver_.reset(); }

}  // namespace game::test
