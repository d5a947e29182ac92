/*
 * Shows the patient after a surgery and leads back to the selection screen. init reads the variant
 * to lay everything out, then leaves three triggers behind: a timer, the button and the back key.
 * Those handlers run later and read the variant again through the stored reference, which is why
 * it has to outlive the screen.
 */
#include "game/screens/menu/ResultScreen.h"

#include "engine/bridge/HostBridge.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/settings/SettingsStore.h"
#include "game/app/ScreenRegistry.h"
#include "game/app/SettingsKeys.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"

namespace game {

bool ResultScreen::init() {
    auto& director = engine::Director::instance();
    const engine::Size win = director.winSize();
    if (variant_.hidesAdvert) {
        director.bridge().sendMessage("hideAdmob");
        director.settings().setBool(keys::isBottom, true);
    }

    Utils::addSprite(this, "bg-splash-ozm.png", {0.5f * win.width, 0.5f * win.height}, Utils::makeFullSize);
    // The number SelectionScreen drew and stored, so the patient seen here is the one who was
    // chosen there.
    const int character = director.settings().getInt(keys::characerSelect);
    Utils::addSprite(this, engine::strprintf("character-%d-FS.png", character), layoutPoint(384.f, 409.6f),
                     Utils::makeMultiResolution);

    nextPatient_ = Utils::makeButton(variant_.buttonImage, variant_.buttonImage, layoutPoint(115.2f, 890.88f),
                                     [this](engine::MenuItem*) { btnTarbelClick(); });
    addChild(engine::Menu::create({nextPatient_}), 0);

    setBackKeyEnabled(true);
    // The button never rests, so a tap adds no jelly of its own.
    helping::createJellyAnimation(nextPatient_.get());
    // Scheduled for every variant; whether a message goes out is decided only when the timer
    // fires.
    scheduleOnce(&ResultScreen::ShowRating, 2.2);
    return true;
}

engine::Vec2 ResultScreen::layoutPoint(float x, float y) const {
    // The same pair of numbers goes through either conversion, so the flag changes where a point
    // lands without a second set of coordinates.
    return variant_.designPoints ? designPoint(x, y) : referencePoint(x, y);
}

void ResultScreen::btnTarbelClick() { ScreenRegistry::goTo("SelectionScreen", engine::Transition::fade(1.0f)); }

void ResultScreen::ShowRating() {
    if (variant_.showsBoast) engine::Director::instance().bridge().sendMessage("showCharBoast");
}

void ResultScreen::onBackKey() { ScreenRegistry::goTo("SelectionScreen", engine::Transition::fade(variant_.backFade)); }

}  // namespace game
