/*
 * Builds a new setting around the director for one test and takes it down again. SetUp makes a
 * unique folder, hands the director its services and then starts listening to the trace; from
 * there the writers put files where the asset locator looks, frames moves time on, and events
 * gather in events_ for eventsOf to filter. The director is one shared instance, so TearDown has
 * to take back both the listener and the services before the next test.
 */
#include "tests/engine/EngineFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <fstream>

#include "engine/assets/AssetLocator.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/bridge/RecordingHostBridge.h"
#include "engine/settings/SettingsStore.h"

namespace engine::test {

void EngineFixture::SetUp() {
    // mkdtemp replaces the six X in place, so it needs a writable buffer; afterwards pattern holds
    // the real folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    assets_ = root_ / "assets";
    data_ = root_ / "data";
    std::filesystem::create_directories(assets_);
    std::filesystem::create_directories(data_);

    Director::Services services;
    services.assets = std::make_unique<AssetLocator>(assets_, data_);
    services.audio = std::make_unique<RecordingAudioEngine>();
    services.settings = std::make_unique<SettingsStore>();
    services.bridge = std::make_unique<RecordingHostBridge>();
    services.seed = 7;
    services.seeded = true;
    director().reset(std::move(services));
    director().setViewSize({720, 1280});
    listener_ = director().trace().addListener([this](const TraceEvent& e) { events_.push_back(e); });
}

void EngineFixture::TearDown() {
    // The listener captures this, so it must be gone before the fixture is destroyed.
    director().trace().removeListener(listener_);
    director().reset({});
    // With an error code, a folder that can't be deleted doesn't throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void EngineFixture::frames(int n) {
    for (int i = 0; i < n; ++i) director().stepFrame();
}

void EngineFixture::writePng(const std::filesystem::path& file, int w, int h, Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                             static_cast<Uint8>(c.b * 255), static_cast<Uint8>(c.a * 255)));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

void EngineFixture::makePng(const std::string& name, int w, int h, Color colour) {
    writePng(assets_ / name, w, h, colour);
}

void EngineFixture::writeAsset(const std::string& name, const std::string& text) {
    // Lets a name carry a subfolder, such as "fonts/a.ttf".
    std::filesystem::create_directories((assets_ / name).parent_path());
    std::ofstream(assets_ / name) << text;
}

Layer* EngineFixture::runScene() {
    auto scene = Scene::create();
    auto layer = Layer::create();
    scene->addChild(layer);
    director().runWithScene(scene);
    // A plain pointer that owns nothing: it counts on the running scene to keep the layer alive.
    return layer.get();
}

std::vector<TraceEvent> EngineFixture::eventsOf(TraceEvent::Kind kind) const {
    std::vector<TraceEvent> out;
    for (const auto& e : events_) {
        if (e.kind == kind) out.push_back(e);
    }
    return out;
}

}  // namespace engine::test
