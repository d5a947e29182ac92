/*
 * Sets up and lays out the examination with a standing patient. Two local helpers fill the frame
 * and the variant for the base constructor, and buildLayout later reads the variant's images as it
 * places the sprites. The character has to come before its overlays, which take their size or
 * position from it.
 */
#include "game/screens/examination/ThermometerScreen.h"

#include "engine/core/Log.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"

namespace game {

namespace {

FrameConfig frame(FrameConfig c) {
    c.touchAtStart = true;
    c.nextScreen = "InsectsScreen";
    c.callAdDelay = 1.3f;
    return c;
}

// onBed keeps its default of false, which is what makes Staging::of choose the standing staging.
ExaminationVariant staging() {
    ExaminationVariant v;
    v.suffix = "-Stomach";
    v.emptySlotImage = "empty-button-Lungs.png";
    v.faceOverlayImage = "character_1_full-smile-Stomach.png";
    v.faceOverlayZ = 10;
    return v;
}

}  // namespace

// Both arguments are built before the base class exists, so they may use only static functions and
// the local helpers.
ThermometerScreen::ThermometerScreen() : ExaminationScreen(frame(examinationFrame()), staging()) {}

void ThermometerScreen::buildLayout() {
    auto background = engine::Sprite::create("gameplay1_bg-Stomach.png");
    Utils::makeFullSize(background.get());
    background->setPosition(w(0.5f), h(0.5f));
    addChild(background);

    character = engine::Sprite::create(characterImage(variant.patientImage));
    Utils::makeMultiResolution(character.get());
    character->setPosition(w(0.5f), h(0.45f));
    addChild(character);
    engine::logf("N : %d", characterNumber);
    faceOverlay = engine::Sprite::create(variant.faceOverlayImage);
    faceOverlay->setScale(scaled(faceOverlay->scale(), 0.7));
    // The face overlay is a child of the character, so it is placed in the character's unscaled
    // size: a body of 400 by 600 puts it at (200, 492).
    const auto body = character->contentSize();
    faceOverlay->setPosition(0.5f * body.width, 0.82f * body.height);
    character->addChild(faceOverlay, variant.faceOverlayZ);
    sadOverlay = engine::Sprite::create(characterImage(variant.sadImage));
    closedEyesOverlay = engine::Sprite::create(characterImage(variant.closedEyesImage));
    // These two are siblings of the character, not children, so each needs its own scaling and a
    // copy of the character's position.
    for (auto* overlay : {sadOverlay.get(), closedEyesOverlay.get()}) {
        Utils::makeMultiResolution(overlay);
        overlay->setPosition(character->position());
        overlay->setVisible(false);
        addChild(overlay);
    }

    thermometerDisplay = engine::Sprite::create(image("thermometer-1"));
    Utils::makeMultiResolution(thermometerDisplay.get());
    addChild(thermometerDisplay, 5);
    thermometerDisplay->setPosition(machinePoint(591.36f, 204.8f));
    thermometerDisplay->setVisible(false);
    // The two targets only mark where tools are dropped; they are never shown.
    const auto target = [this](float factor, engine::Vec2 at) {
        auto spot = engine::Sprite::create(image("black_container"));
        Utils::makeMultiResolution(spot.get());
        spot->setScale(scaled(helping::getDeviceScale(spot.get()), factor));
        spot->setPosition(at);
        spot->setVisible(false);
        addChild(spot);
        return spot;
    };
    // One target serves two tools: the standing staging measures both the stethoscope and the
    // heart reader against it. The cuff's target is tested by collision, so its scale also sets
    // how large the drop area is.
    probeTarget = target(0.8, {w(0.38f), h(0.51f)});
    cuffTarget = target(0.5, machinePoint(537.6f, 563.2f));

    createMachines(11);
    createBoxMenu(image("close_box"), {Utils::getWidth(99.84f), Utils::getHeight(901.12f)},
                  image("btn-next_button"));
    createPump(this, 26);
    // The pump can be scaled and placed only after createPump has made it.
    Utils::makeMultiResolution(pump.get());
    pump->setPosition(w(0.57f), h(0.655f));
}

}  // namespace game
