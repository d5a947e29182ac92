#include "platform/android/AndroidGame.h"

#include <SDL.h>

#include <memory>
#include <system_error>

#include "engine/assets/AssetLocator.h"
#include "engine/assets/Locales.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/ReplacedFile.h"
#include "engine/director/Director.h"
#include "engine/net/JavaHttpTransport.h"
#include "engine/scene/LabelFaces.h"
#include "engine/settings/SettingsStore.h"
#include "platform/sdl/SdlGameLoop.h"

namespace platform {

using engine::Director;

AndroidGame& AndroidGame::instance() {
    static AndroidGame game;
    return game;
}

void AndroidGame::load(JavaVM* vm, JNIEnv* env) {
    // The VM owns the process's signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    receiver_ = engine::JniHostBridge::findReceiver(vm, env, kReceiverClass, kReceiverMethod);
    engine::JavaHttpTransport::bind(vm, env);
    Director::instance().trace().setClock([] { return Director::instance().gameTime(); });
}

void AndroidGame::setFolders(const std::filesystem::path& assets, const std::filesystem::path& data) {
    configured_ = true;
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    // A save cut off by the system killing the app leaves its temporary file.
    engine::removeStaleTemporaryFiles(data);
    Director::Services services;
    services.assets = std::make_unique<engine::AssetLocator>(assets, data);
    services.assets->setLocales(engine::systemLocales());
    services.audio = std::make_unique<engine::SdlAudioEngine>();
    services.settings = std::make_unique<engine::SettingsStore>(data / "settings.txt");
    services.bridge = std::make_unique<engine::JniHostBridge>(receiver_);
    Director::instance().reset(std::move(services));
    // The phone's Noto CJK (or Droid Sans Fallback) draws a feed's Chinese, Japanese or Korean.
    engine::LabelFaces::setSystemFontFolders(engine::LabelFaces::platformFontFolders());
}

int AndroidGame::runInSdlWindow(const std::filesystem::path& assetFolder, const std::filesystem::path& dataFolder) {
    // SDL's activity: taps come as fingers only (not as mouse events too), and the back key
    // is the game's, not SDL's to close the activity with.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The game stands in portrait and draws with GLES2.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        engine::warnf("cannot start SDL: %s", SDL_GetError());
        return 1;
    }
    // SDL_main returns only when the activity goes for good (the game ended, or the system
    // closed it); SDL's audio and window went with it. A new activity in the same process
    // starts a new game over the new SDL.
    setFolders(assetFolder, dataFolder);
    SDL_Window* window = SdlGameLoop::openWindow(SdlPlatform::Phone, "Kids Clinic", {});
    if (!window) {
        SDL_Quit();
        return 1;
    }
    {
        SdlGameLoop loop(SdlPlatform::Phone, window);
        loop.enterSurface();
        loop.run();
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

bool AndroidGame::invokeCallback(JNIEnv* env, jstring group, jstring name, jobject params) {
    if (!configured_) return false;
    auto* bridge = dynamic_cast<engine::JniHostBridge*>(&Director::instance().bridge());
    return bridge != nullptr && bridge->invokeFromJava(env, group, name, params);
}

}  // namespace platform
