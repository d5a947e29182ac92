/*
 * Answers the game's question about the device: made-up values go into the running director's
 * settings first, and only then is the handler called on the bridge.
 */
#include "platform/common/PromoHost.h"

#include "engine/director/Director.h"
#include "engine/settings/SettingsStore.h"
#include "game/promo/DetailForCrossPromotion.h"
#include "game/promo/PromoKeys.h"

namespace platform {

namespace keys = game::promo::keys;

void answerDeviceInformation(engine::HostBridge& bridge) {
    auto& settings = engine::Director::instance().settings();
    settings.setString(keys::uuid, "desktop-player-0001");
    settings.setString(keys::deviceName, "Linux desktop");
    settings.setString(keys::versionName, "desktop 1.0");
    settings.setString(keys::isRetina, "0");
    settings.setString(keys::currentDate, "2026-01-01");
    settings.setString(keys::sessionLength, "0");
    settings.setString(keys::packageName, "desktop.surgery.game");
    // The handler is passed no values, only an empty set, so this call must stay after the writes
    // above.
    bridge.invokeCallback(game::DetailForCrossPromotion::kCallbackGroup, game::DetailForCrossPromotion::kCallbackName,
                          {});
}

}  // namespace platform
