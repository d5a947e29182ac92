/*
 * Adapts the bed examination by adjusting copies of the common settings and overriding two
 * reactions, each of which adds a step to the base behaviour.
 */
#include "game/screens/examination/ThermometerScreenKidney.h"

namespace game {

namespace {

FrameConfig frame(FrameConfig c) {
    c.sadHidesFaceOverlay = true;  // the laughing face goes while the patient is sad
    return c;
}

ExaminationVariant staging(ExaminationVariant v) {
    v.stethoscopeMachineOnce = true;
    v.faceReferenceImage = "character_1_full-smile-Stomach.png";
    v.pumpAt = {0.95f, 0.71f};
    return v;
}

}  // namespace

ThermometerScreenKidney::ThermometerScreenKidney()
    : ExaminationScreen(frame(bedFrame("hideAdmob", "LaserScreen")), staging(bedStaging(""))) {}

void ThermometerScreenKidney::BtnBriefcaseClick() {
    // The flag limits this to the first tap, so later taps leave the touch setting alone.
    if (!touchUnlocked) {
        setTouchEnabled(true);
        touchUnlocked = true;
    }
    ExaminationScreen::BtnBriefcaseClick();
}

void ThermometerScreenKidney::NormalGestures() {
    if (numberOfRunningActions() > 0) return;  // tried again after the interval
    GameplayScreen::NormalGestures();
    // Skipped along with the reset above while the layer has an action running.
    FaceAnimation(faceOverlay.get());
}

}  // namespace game
