#include "tests/game/GameFixture.h"

#include "engine/director/Director.h"

namespace game::test {

using engine::TraceEvent;

platform::GameDriver& GameFixture::prepare(engine::Size size, std::uint32_t seed) {
    driver_.reset();
    platform::DriverOptions options;
    options.size = size;
    options.seed = seed;
    driver_ = std::make_unique<platform::GameDriver>(options);
    return *driver_;
}

void GameFixture::launch(engine::Size size, std::uint32_t seed) {
    if (!driver_ || driver_->options().size != size || driver_->options().seed != seed) prepare(size, seed);
    driver_->launch();
}

void GameFixture::start(const std::string& className, int character, engine::Size size, std::uint32_t seed) {
    launch(size, seed);
    ASSERT_TRUE(driver_->startScreen(className, character)) << "no screen named " << className;
    driver_->frames(1);
    ASSERT_EQ(driver_->sceneName(), className);
}

engine::SettingsStore& GameFixture::settings() { return engine::Director::instance().settings(); }

engine::Vec2 GameFixture::point(const std::string& target) {
    std::string why;
    auto p = driver_->resolve(target, &why);
    EXPECT_TRUE(p.has_value()) << why;
    return p.value_or(engine::Vec2{-10000.f, -10000.f});
}

void GameFixture::tap(const std::string& target) { driver_->tap(point(target)); }
void GameFixture::down(const std::string& target) { driver_->down(point(target)); }
void GameFixture::move(const std::string& target) { driver_->move(point(target)); }
void GameFixture::up(const std::string& target) { driver_->up(point(target)); }
void GameFixture::drag(const std::string& from, const std::string& to, double seconds, bool hold) {
    driver_->drag(point(from), point(to), seconds, hold);
}

bool GameFixture::shown(const std::string& selector) {
    auto* node = driver_->find(selector);
    return node && platform::GameDriver::isShown(node);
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

void GameFixture::TearDown() { driver_.reset(); }

}  // namespace game::test
