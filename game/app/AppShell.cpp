#include "game/app/AppShell.h"

#include "engine/audio/AudioEngine.h"
#include "engine/bridge/HostBridge.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/settings/SettingsStore.h"
#include "game/app/ScreenRegistry.h"
#include "game/app/SettingsKeys.h"
#include "game/helpers/helping.h"
#include "game/promo/PromoKeys.h"

namespace game {

bool AppShell::applicationDidFinishLaunching() {
    auto& director = engine::Director::instance();
    // The view was attached by the surface entry (it set the window size).
    director.setDisplayStats(false);
    director.setAnimationInterval(0.016666666666666666);
    // The tools test contact at every point the finger passed, however many moves a frame has.
    director.touchDispatcher().setMaxMovesPerFrame(engine::TouchDispatcher::kEveryMove);

    auto& settings = director.settings();
    if (!options_.promoServer.empty()) settings.setString(promo::keys::serverAddress, options_.promoServer);
    settings.setBool(keys::shouldShowNotification, true);
    settings.setInt(keys::characerSelect, 1);
    if (!settings.getBool(keys::isFirst)) {
        // First launch of this installation: sound on, and keep that on disk at once.
        settings.setBool(keys::sound, true);
        settings.setBool(keys::isFirst, true);
        helping::playBackGroundSounds();
        settings.flush();
    } else if (settings.getBool(keys::sound)) {
        helping::playBackGroundSounds();
    }

    director.runWithScene(ScreenRegistry::create("Splash"));
    return true;
}

AppShell* AppShell::current() { return dynamic_cast<AppShell*>(engine::Director::instance().application()); }

void AppShell::applicationDidEnterBackground() {
    auto& director = engine::Director::instance();
    director.stopAnimation();
    director.audio().pauseBackgroundMusic();
    director.audio().pauseAllEffects();
    director.bridge().sendMessage("stopSessionIfapplicationInBackGround", engine::ParamMap{});
}

void AppShell::applicationWillEnterForeground() {
    auto& director = engine::Director::instance();
    director.bridge().sendMessage("removeNotificationBatch", engine::ParamMap{});
    director.startAnimation();
    if (director.settings().getBool(keys::sound)) director.audio().resumeBackgroundMusic();
    // Effects resume whatever "sound" says (the menu taps play regardless of it).
    director.audio().resumeAllEffects();
}

}  // namespace game
