#include "game/screens/examination/ThermometerScreenKidney.h"

namespace game {

namespace {

FrameConfig frame() {
    FrameConfig c;
    c.touchAtStart = false;
    c.initMessage = "hideAdmob";
    c.writesIsBottom = true;
    c.backFade = 1.0f;
    c.nextScreen = "LaserScreen";
    c.nextMessage = "hideAdmob";
    c.nextMessageBeforeJelly = false;
    c.blinkInterval = 4.2f;
    c.smileInterval = 10.2f;
    c.callAdDelay = 2.0f;
    c.face = FaceKind::Overlay;
    c.sadHidesFaceOverlay = true;
    return c;
}

ExaminationVariant staging() {
    ExaminationVariant v;
    v.suffix = "";
    v.emptySlotImage = "empty-button.png";
    v.buttonTags = {111, 222, 333, 444};
    v.onBed = true;
    v.exitFactor = 7.4;
    v.stethoscopeMachineOnce = true;
    v.faceReferenceImage = "character_1_full-smile-Stomach.png";
    v.pumpAt = {0.95f, 0.71f};
    return v;
}

}  // namespace

ThermometerScreenKidney::ThermometerScreenKidney() : ExaminationScreen(frame(), staging()) {}

void ThermometerScreenKidney::BtnBriefcaseClick() {
    if (!touchUnlocked) {
        setTouchEnabled(true);
        touchUnlocked = true;
    }
    ExaminationScreen::BtnBriefcaseClick();
}

void ThermometerScreenKidney::NormalGestures() {
    if (numberOfRunningActions() > 0) return;  // tried again after the interval
    GameplayScreen::NormalGestures();
    FaceAnimation(faceOverlay.get());
}

}  // namespace game
