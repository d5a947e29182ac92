/*
 * Sets up a title layer whose moving parts start outside the window, then brings them in on
 * timers. init() stores the window size, builds the sprites and menus with createLayout(), and
 * only then schedules the animation methods, which use the stored size and the kept sprites.
 * Blinking and the play button's pulse go on after the entrance. Button taps either change the
 * screen through ScreenRegistry or pass a message to the host bridge.
 */
#include "game/screens/menu/Splash.h"

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/bridge/HostBridge.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/settings/SettingsStore.h"
#include "game/app/ScreenRegistry.h"
#include "game/app/SettingsKeys.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/layout/Utils2.h"
#include "game/promo/TitlePromotion.h"

namespace game {

using engine::Vec2;

namespace {

// The menu taps sound whatever the "sound" setting says.
void tapSound() { engine::Director::instance().audio().playEffect("btntap.mp3"); }

}  // namespace

bool Splash::init() {
    auto& director = engine::Director::instance();
    // Has to come before createLayout(): every position there and in the animations is a fraction
    // of this size.
    win_ = director.winSize();
    // Coming through the title makes the next patient the first of a visit.
    director.settings().setBool(keys::isFisrtTime, true);
    createLayout();

    // The delays are fitted to the animation lengths. The character's slide lasts 0.47 s and ends
    // at 0.97 s, before the first blink at 1.5 s; the logo lands at 1.3 + 0.7 = 2.0 s, just before
    // the play button starts. Each button moves for 0.495 s, so the three starts, 0.3 s apart,
    // overlap.
    scheduleOnce(&Splash::char1Animation, 0.5);
    scheduleOnce(&Splash::logoAnimation, 1.3);
    scheduleOnce(&Splash::eyesClosed1Char1, 1.5);
    scheduleOnce(&Splash::playAnimation, 2.1);
    scheduleOnce(&Splash::moreAnimation, 2.4);
    scheduleOnce(&Splash::rateusAnimation, 2.7);
    schedule(&Splash::playButtonScaling, 4.0);
    scheduleOnce(&Splash::callAd, 3.0);

    setBackKeyEnabled(true);
    TitlePromotion::attachTo(this);  // only when the launch asks for the promotion
    return true;
}

void Splash::createLayout() {
    const float w = win_.width;
    const float h = win_.height;

    Utils::addSprite(this, "bg-splash-ozm.png", {0.5f * w, 0.5f * h}, Utils::makeFullSize);
    character_ = Utils::addSprite(this, "character-splash-ozm.png", {-0.33f * w, 0.3f * h}, Utils::makeMultiResolution);
    // The closed eyes are a separate sprite of the layer, not a child of the character, and do not
    // slide with it. They wait hidden at (0.56 w, 0.3 h), where char1Animation() ends; change both
    // places together.
    eyesClosed_ =
        Utils::addSprite(this, "characterEyeClose-splash-ozm.png", {0.56f * w, 0.3f * h}, Utils::makeMultiResolution);
    eyesClosed_->setVisible(false);
    logo_ = Utils::addSprite(this, "logo.png", {0.495f * w, 1.2f * h}, Utils2::makeMultiResolution);

    const auto button = [this](const char* normal, const char* selected, Vec2 position, void (Splash::*clicked)()) {
        return Utils::makeButton(normal, selected, position,
                                 [this, clicked](engine::MenuItem*) { (this->*clicked)(); });
    };
    play_ = button("play-splash-ozm.png", "play-ent-hover.png", {0.17f * w, -0.2f * h}, &Splash::playClicked);
    more_ = button("more-splash-ozm.png", "more-ent-hover.png", {0.17f * w, -0.4f * h}, &Splash::moreClicked);
    rateUs_ = button("rateUs-splash-ozm.png", "rateus-ent-hover.png", {0.17f * w, -0.55f * h}, &Splash::rateUsClicked);
    const auto privacyPolicy = button("privacy_policy_button.png", "privacy_policy_button.png", {0.85f * w, 0.1f * h},
                                      &Splash::privacyPolicyClicked);

    // Menus sit at (0, 0) from the start: their items' positions are window positions.
    addChild(engine::Menu::create({play_, more_, rateUs_}), 1);
    // A menu of its own at z 100 keeps this button above the other three at z 1.
    addChild(engine::Menu::create({privacyPolicy}), 100);
}

void Splash::playClicked() {
    tapSound();
    ScreenRegistry::goTo("SelectionScreen", engine::Transition::progress(1.0f));
}

void Splash::moreClicked() {
    tapSound();
    engine::Director::instance().bridge().sendMessage("calMoreGame");
}

void Splash::rateUsClicked() {
    tapSound();
    engine::Director::instance().bridge().sendMessage("showRatingAlert");
}

void Splash::privacyPolicyClicked() { engine::Director::instance().bridge().sendMessage("calPrivatePolicy"); }

// Slides in to 0.56 of the width, swings back to 0.49 and returns to 0.56, all at the starting
// height.
void Splash::char1Animation() {
    const float w = win_.width;
    const float y = 0.3f * win_.height;
    character_->runAction(engine::sequence({
        engine::moveTo(0.27, {0.56f * w, y}),
        engine::moveTo(0.1, {0.49f * w, y}),
        engine::moveTo(0.1, {0.56f * w, y}),
    }));
}

// Falls past its resting height and bounces in shrinking swings around it: 0.75, 0.83, 0.78, 0.81,
// then 0.8 of the window height.
void Splash::logoAnimation() {
    const float x = 0.495f * win_.width;
    const float h = win_.height;
    logo_->runAction(engine::sequence({
        engine::moveTo(0.3, {x, 0.75f * h}),
        engine::moveTo(0.1, {x, 0.83f * h}),
        engine::moveTo(0.1, {x, 0.78f * h}),
        engine::moveTo(0.1, {x, 0.81f * h}),
        engine::moveTo(0.1, {x, 0.8f * h}),
    }));
}

void Splash::dropButton(engine::Node* button, float y1, float y2, float y3) {
    // The same 0.17 as in createLayout(), so the button moves straight up; another value would
    // make it drift sideways.
    const float x = 0.17f * win_.width;
    const float h = win_.height;
    button->runAction(engine::sequence({
        engine::moveTo(0.345, {x, y1 * h}),
        engine::moveTo(0.1, {x, y2 * h}),
        engine::moveTo(0.05, {x, y3 * h}),
    }));
}

void Splash::playAnimation() { dropButton(play_.get(), 0.51f, 0.45f, 0.48f); }
void Splash::moreAnimation() { dropButton(more_.get(), 0.31f, 0.25f, 0.28f); }
void Splash::rateusAnimation() { dropButton(rateUs_.get(), 0.13f, 0.07f, 0.1f); }

// The eyes are closed for 0.2 s of every 2 s.
void Splash::eyesClosed1Char1() {
    eyesClosed_->setVisible(true);
    // Each half of the blink schedules the other with a one-shot timer, 0.2 s shut and 1.8 s open,
    // so the loop stops if either call is dropped.
    scheduleOnce(&Splash::eyesClosed1Char2, 0.2);
}

void Splash::eyesClosed1Char2() {
    eyesClosed_->setVisible(false);
    scheduleOnce(&Splash::eyesClosed1Char1, 1.8);
}

void Splash::playButtonScaling() { helping::createJellyAnimationOnce(play_.get()); }

void Splash::callAd() { engine::Director::instance().bridge().sendMessage("showCharBoast"); }

void Splash::onBackKey() { engine::Director::instance().end(); }

}  // namespace game
