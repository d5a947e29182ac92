/*
 * Brings in a random patient, offers a random surgery in a pop-up and opens the matching
 * examination. init draws both choices, stores them in the settings and creates all sprites; from
 * then on a chain of one-shot timers drives the scene. The patient hops in, touch is switched on,
 * the pop-up grows, and then the pulse and the blink each keep going by scheduling their own next
 * step. The pop-up button and a touch on the patient both end in openExamination, which depends on
 * the surgery drawn in init.
 */
#include "game/screens/menu/SelectionScreen.h"

#include <array>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/bridge/HostBridge.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/settings/SettingsStore.h"
#include "game/app/ScreenRegistry.h"
#include "game/app/SettingsKeys.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/layout/Utils2.h"

namespace game {

bool SelectionScreen::init() {
    firstPulse_ = true;
    auto& director = engine::Director::instance();
    win_ = director.winSize();
    const float w = win_.width;
    const float h = win_.height;

    Utils::addSprite(this, "bg-selectionScreens.png", {0.5f * w, 0.5f * h}, Utils::makeFullSize);
    const auto clock = Utils::addSprite(this, "clockSelection.png", {0.4f * w, 0.85f * h}, Utils2::makeMultiResolution);

    needle_ = engine::Sprite::create("needleSelection.png");
    const engine::Size face = clock->contentSize();
    needle_->setPosition(0.477f * face.width, 0.53f * face.height);
    needle_->setAnchorPoint({0.f, 0.9f});
    clock->addChild(needle_);

    const int character = helping::randomInt(1, 2);
    // Stored as well as used here, because the result screen reads this key to show the same
    // patient.
    director.settings().setInt(keys::characerSelect, character);

    // Starts beyond the left edge. The jump of 0.58 of the width ends at -0.15 + 0.58 = 0.43,
    // exactly where the closed eyes are placed, so the two positions and the jump must change
    // together.
    character_ = Utils::addSprite(this, engine::strprintf("characterSelection-%d.png", character),
                                  {-0.15f * w, 0.3f * h}, Utils::makeMultiResolution);
    eyesClosed_ = Utils::addSprite(this, engine::strprintf("eyeCloseSelection-%d.png", character),
                                   {0.43f * w, 0.3f * h}, Utils::makeMultiResolution);
    eyesClosed_->setVisible(false);
    // Added after the patient, so that it is drawn over the patient's legs.
    Utils::addSprite(this, "table-selectionScreens.png", {0.47f * w, 0.1f * h}, Utils2::makeMultiResolution);

    // Has to come before createPopup, which builds its image name from the surgery drawn here.
    chooseSurgery();
    createPopup();

    scheduleOnce(&SelectionScreen::clockRotation, 0.0);
    scheduleOnce(&SelectionScreen::scaleOutAnimation, 0.0);
    scheduleOnce(&SelectionScreen::characterAnimation, 0.2);
    scheduleOnce(&SelectionScreen::callAd, 2.0);
    scheduleOnce(&SelectionScreen::touchTrue, 2.78);
    scheduleOnce(&SelectionScreen::popupEnable, 2.88);
    // The jump starts at 0.2 s and takes 2.7 s, so the patient lands at about 2.9 s. A blink
    // before that would show the closed eyes at the landing place while the patient is still on
    // the way.
    scheduleOnce(&SelectionScreen::eyeBlinkAnimation1, 3.1);

    setBackKeyEnabled(true);
    return true;
}

// The first run takes any of the three surgeries and clears the flag. Later runs compare with the
// stored number of the last visit, so the same surgery is not offered twice in a row.
void SelectionScreen::chooseSurgery() {
    auto& settings = engine::Director::instance().settings();
    if (settings.getBool(keys::isFisrtTime)) {
        settings.setBool(keys::isFisrtTime, false);
        surgery_ = helping::randomInt(1, 3);
    } else {
        // Draws again until the number differs: after a stored 2, only 1 or 3 ends the loop. With
        // three surgeries there are always at least two acceptable results.
        do {
            surgery_ = helping::randomInt(1, 3);
        } while (surgery_ == settings.getInt(keys::value));
    }
    settings.setInt(keys::value, surgery_);
}

void SelectionScreen::createPopup() {
    const std::string image = engine::strprintf("popup-%d.png", surgery_);
    popup_ = Utils::makeButton(image, image, {0.5f * win_.width, 0.55f * win_.height},
                               [this](engine::MenuItem*) { surgerySelection(); });
    // Adapted twice, as the pop-up always was (the second pass keeps the scale, up to rounding).
    Utils::makeMultiResolution(popup_.get());
    // Read after the last adaptation and before scaleOutAnimation shrinks the button to nothing;
    // the growth and every pulse return to this value.
    popupBaseScale_ = popup_->scale();
    popup_->setVisible(false);
    // Anchored at its lower-left corner, so it grows towards the upper right.
    popup_->setAnchorPoint({0.f, 0.f});

    addChild(engine::Menu::create({popup_}), 1);
}

void SelectionScreen::clockRotation() { needle_->runAction(engine::repeatForever(engine::rotateBy(25.5, 360.f))); }

void SelectionScreen::scaleOutAnimation() { popup_->runAction(engine::scaleTo(0.0, 0.f)); }

void SelectionScreen::characterAnimation() {
    character_->runAction(engine::jumpBy(2.7, {0.58f * win_.width, 0.f}, 20.f, 5));
}

void SelectionScreen::touchTrue() { setTouchEnabled(true); }

// The growth from zero takes 0.6 s and the first pulse waits 2.0 s, so the pop-up rests at full
// size for about 1.4 s.
void SelectionScreen::popupEnable() {
    // The pop-up's chime sounds whatever the "sound" setting says.
    engine::Director::instance().audio().playEffect("popup-sound.mp3");
    popup_->setVisible(true);
    popup_->runAction(engine::scaleTo(0.6, popupBaseScale_));
    scheduleOnce(&SelectionScreen::popupAnimation1, 2.0);
}

// The 0.15 is added, not multiplied: a base of 1.0 grows to 1.15 and a base of 0.5 to 0.65. The
// second half is scheduled for the moment this growth ends.
void SelectionScreen::popupAnimation1() {
    popup_->runAction(engine::scaleTo(0.5, popupBaseScale_ + 0.15f));
    scheduleOnce(&SelectionScreen::popupAnimation2, 0.5);
}

// std::exchange hands back the old flag and clears it, so only the first pass waits 0.5 s, just
// long enough to shrink. Later passes wait 2.0 s, which leaves 1.5 s of rest after shrinking.
void SelectionScreen::popupAnimation2() {
    popup_->runAction(engine::scaleTo(0.5, popupBaseScale_));
    // The first pulse comes twice back to back, then one every 2.5 s.
    scheduleOnce(&SelectionScreen::popupAnimation1, std::exchange(firstPulse_, false) ? 0.5 : 2.0);
}

// Closed for 0.4 s, then open for 2.0 s: the two steps schedule each other, giving a blink every
// 2.4 s.
void SelectionScreen::eyeBlinkAnimation1() {
    eyesClosed_->setVisible(true);
    scheduleOnce(&SelectionScreen::eyeBlinkAnimation2, 0.4);
}

void SelectionScreen::eyeBlinkAnimation2() {
    eyesClosed_->setVisible(false);
    scheduleOnce(&SelectionScreen::eyeBlinkAnimation1, 2.0);
}

void SelectionScreen::callAd() { engine::Director::instance().bridge().sendMessage("callAdmobIntersitial"); }

void SelectionScreen::surgerySelection() {
    engine::Director::instance().audio().playEffect("btntap.mp3");
    openExamination();
}

// Only the first touch of the set is tested. This way in skips the tap sound that the pop-up
// button plays.
void SelectionScreen::onTouchesBegan(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    if (helping::ifContainPoint(character_.get(), touches.front()->location)) openExamination();
}

void SelectionScreen::openExamination() {
    static constexpr std::array<const char*, 3> examinations = {"ThermometerScreen", "ThermometerScreenLungs",
                                                                "ThermometerScreenKidney"};
    // Surgeries count from 1 and the array from 0, so surgery 3 opens "ThermometerScreenKidney".
    // The order of the names must match the numbers in the pop-up images; at() throws for a number
    // outside 1 to 3.
    ScreenRegistry::goTo(examinations.at(surgery_ - 1), engine::Transition::fade(1.0f));
}

void SelectionScreen::onBackKey() { ScreenRegistry::goTo("Splash", engine::Transition::fade(1.0f)); }

}  // namespace game
