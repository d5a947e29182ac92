// The two examination layouts: the patient standing in front of the examination wall, and the
// patient lying on the bed inside the floor that zooms.
#include "engine/core/Log.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/examination/ExaminationScreen.h"
#include "game/screens/frame/Places.h"
#include "game/screens/laser/TreatmentSprites.h"

namespace game {

using TS = TreatmentSprites;

void ExaminationScreen::buildStandingLayout() {
    addBackground(this, "gameplay1_bg-Stomach.png");

    character = place(this, characterImage(variant.patientImage), {w(0.5f), h(0.45f)});
    engine::logf("N : %d", characterNumber);
    faceOverlay = TS::addAt(character.get(), variant.faceOverlayImage, {0.5f, 0.82f}, variant.faceOverlayZ);
    faceOverlay->setScale(scaled(faceOverlay->scale(), 0.7));
    sadOverlay = place(this, characterImage(variant.sadImage), character->position());
    closedEyesOverlay = place(this, characterImage(variant.closedEyesImage), character->position());
    for (auto* overlay : {sadOverlay.get(), closedEyesOverlay.get()}) overlay->setVisible(false);

    thermometerDisplay = place(this, image("thermometer-1"), rowPoint(591.36f), 5);
    thermometerDisplay->setVisible(false);
    // The two targets only mark where tools are dropped; they are never shown.
    probeTarget = place(this, image("black_container"), {w(0.38f), h(0.51f)});
    probeTarget->setScale(scaled(helping::getDeviceScale(probeTarget.get()), 0.8));
    cuffTarget = place(this, image("black_container"), designPoint(537.6f, 563.2f));
    cuffTarget->setScale(scaled(helping::getDeviceScale(cuffTarget.get()), 0.5));
    for (auto* target : {probeTarget.get(), cuffTarget.get()}) target->setVisible(false);

    createMachines(11);
    createBoxMenu(image("close_box"), {Utils::getWidth(99.84f), Utils::getHeight(901.12f)}, image("btn-next_button"));
    createPump(this, 26);
    Utils::makeMultiResolution(pump.get());
    pump->setPosition(w(0.57f), h(0.655f));
}

void ExaminationScreen::buildBedLayout() {
    floor = addBackground(this, image("gameplay-one-floor"));
    restScaleX = floor->scaleX();
    restScaleY = floor->scaleY();
    bed = TS::addAt(floor.get(), image("gameplay-one-bed"), {0.5f, 0.5f});
    TS::addAt(bed.get(), image("shadow"), {0.5f, 0.5f});
    character = TS::addAt(bed.get(), characterImage(variant.patientImage), {0.5f, 0.5f});

    faceOverlay = TS::addAt(character.get(), variant.faceOverlayImage, {0.5f, 0.82f}, variant.faceOverlayZ);
    faceScale = faceOverlay->scale();
    if (!variant.faceReferenceImage.empty()) {
        faceScale = engine::Sprite::create(variant.faceReferenceImage)->scale();
    }
    // Over the patient, where the patient lies on the bed.
    sadOverlay = TS::addAt(bed.get(), characterImage(variant.sadImage), {0.5f, 0.5f});
    closedEyesOverlay = TS::addAt(bed.get(), characterImage(variant.closedEyesImage), {0.5f, 0.5f});
    for (auto* overlay : {sadOverlay.get(), closedEyesOverlay.get()}) overlay->setVisible(false);

    thermometerDisplay = place(this, image("thermometer-1"), rowPoint(591.36f));
    thermometerDisplay->setVisible(false);
    // The drop targets ride on the patient and are never shown.
    probeTarget = TS::addAt(character.get(), image("black_container"), {0.49f, 0.61f}, 100);
    probeTarget->setScale(scaled(probeTarget->scale(), 0.8));
    probeTarget->setVisible(false);
    cuffTarget = TS::addAt(character.get(), image("black_container"), {0.87f, 0.62f});
    cuffTarget->setScale(scaled(helping::getDeviceScale(cuffTarget.get()), 0.5));
    cuffTarget->setVisible(false);

    createMachines(0);
    createBoxMenu(image("close_box"), referencePoint(99.84f, 901.12f), image("forward"));
    // The pump lives in the bed, so it zooms with the patient.
    createPump(bed.get(), closedEyesOverlay->localZOrder());
    const auto box = character->boundingBox().size;
    pump->setPosition(variant.pumpAt.x * box.width, variant.pumpAt.y * box.height);
    floor->setScale(restScaleX, restScaleY);
}

}  // namespace game
