#pragma once
// Drives the real game headless for a test: a fresh director with recording audio and bridge
// and a temporary settings store, at a window size and seed.
//
//   class ExaminationTest : public game::test::GameFixture {};
//   TEST_F(ExaminationTest, OnlyStethoscopeAtFirst) {
//       start("ThermometerScreen", 1);          // or launch() for the title
//       tap("@tag:99/99");                       // the toolbox button
//       EXPECT_TRUE(shown("@image:button_01-Stomach.png"));
//       EXPECT_EQ(countSounds("chime.mp3"), 0);
//   }
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include <memory>
#include "engine/settings/SettingsStore.h"
#include "platform/common/GameDriver.h"
#include "tests/common/Printers.h"

namespace game::test {

class GameFixture : public ::testing::Test {
protected:
    /// Launches on the title screen at this size and seed.
    void launch(engine::Size size = {720, 1280}, std::uint32_t seed = 1);
    /// Launches, then opens a screen directly as the runner's --start does.
    void start(const std::string& className, int character = 1, engine::Size size = {720, 1280},
               std::uint32_t seed = 1);
    /// Creates the driver without launching (to prepare settings first).
    platform::GameDriver& prepare(engine::Size size = {720, 1280}, std::uint32_t seed = 1);
    /// The same with every option of the driver.
    platform::GameDriver& prepare(const platform::DriverOptions& options);

    platform::GameDriver& driver() { return *driver_; }
    engine::Director& director() { return engine::Director::instance(); }
    engine::SettingsStore& settings();

    // Input and time, by point or selector; a selector that matches nothing fails the test.
    void wait(double seconds) { driver_->wait(seconds); }
    void frames(int n) { driver_->frames(n); }
    void tap(const std::string& target);
    void down(const std::string& target);
    void move(const std::string& target);
    void up(const std::string& target);
    void drag(const std::string& from, const std::string& to, double seconds = 0.5, bool hold = false);
    void tap(engine::Vec2 p) { driver_->tap(p); }
    void down(engine::Vec2 p) { driver_->down(p); }
    void move(engine::Vec2 p) { driver_->move(p); }
    void up(engine::Vec2 p) { driver_->up(p); }
    engine::Vec2 point(const std::string& target);

    // What the player and the host layer see.
    engine::Node* find(const std::string& selector) { return driver_->find(selector); }
    bool shown(const std::string& selector);
    /// The K-th node (from 1, depth first) whose current image is `name`.
    engine::Node* img(const std::string& name, int nth = 1) const { return driver_->findImage(name, nth); }
    /// How many nodes show this image.
    int count(const std::string& name) const;
    /// The node made last with this image (earlier tools stay on the layer, hidden).
    engine::Node* newest(const std::string& name) const { return img(name, count(name)); }
    /// Where a node's anchor stands in the window.
    static engine::Vec2 anchor(const engine::Node* n) { return n->parent()->convertToWorldSpace(n->position()); }
    std::string scene() const { return driver_->sceneName(); }
    engine::Node* screen() const { return driver_->screen(); }
    const std::vector<engine::TraceEvent>& events() const { return driver_->events(); }
    /// Events of one kind, in order (e.g. sounds played, bridge messages, scenes).
    std::vector<engine::TraceEvent> eventsOf(engine::TraceEvent::Kind kind) const;
    /// Names of bridge messages sent since event index `since`.
    std::vector<std::string> messages(std::size_t since = 0) const;
    /// Files of effects played ("play" and "loop") since event index `since`.
    std::vector<std::string> sounds(std::size_t since = 0) const;
    int countSounds(const std::string& file, std::size_t since = 0) const;
    /// Scene names started since `since`.
    std::vector<std::string> scenes(std::size_t since = 0) const;
    std::size_t mark() const { return driver_->eventCount(); }
    /// Effects played ("play") while the named screen was the newest scene.
    std::vector<std::string> soundsDuring(const std::string& screen) const;

public:
    // End-to-end scripts of tests/e2e, played through the same driver.
    /// The window sizes every surgery must play at.
    static const std::vector<engine::Size>& windowSizes();
    /// A test name from a script's file name ("kidney-surgery.script" -> "kidney_surgery").
    static std::string scriptTestName(const std::string& scriptFile);

protected:
    static std::filesystem::path e2eScript(const std::string& fileName);
    /// The script's "# seed: N" header line (1 when it has none).
    static std::uint32_t scriptSeed(const std::filesystem::path& file);
    /// A fresh game at this size with the script's seed, launched (and `startScreen` opened, or
    /// else the screen of the script's "# start:" line), then the script played. Returns the
    /// runner's status; its messages go to `errors`.
    int playScript(const std::filesystem::path& file, engine::Size size, std::string& errors,
                   const std::string& startScreen = "", int character = 1);

    void TearDown() override;

private:
    std::unique_ptr<platform::GameDriver> driver_;
};

}  // namespace game::test
