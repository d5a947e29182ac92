#include "game/screens/examination/ThermometerScreenLungs.h"

namespace game {

namespace {

FrameConfig frame() {
    FrameConfig c;
    c.touchAtStart = false;
    c.initMessage = "hideInMobi";
    c.writesIsBottom = true;
    c.backFade = 1.0f;
    c.nextScreen = "LaserScreenLungs";
    c.nextMessage = "hideAdmob";
    c.nextMessageBeforeJelly = false;
    c.blinkInterval = 4.2f;
    c.smileInterval = 10.2f;
    c.callAdDelay = 2.0f;
    c.face = FaceKind::Overlay;
    return c;
}

ExaminationVariant staging() {
    ExaminationVariant v;
    v.suffix = "-Lungs";
    v.emptySlotImage = "empty-button-Lungs.png";
    v.buttonTags = {111, 222, 333, 444};
    v.onBed = true;
    v.exitFactor = 7.4;
    v.redCircleTurn = 1.5f;
    v.removesOldHints = true;
    v.probeGrowth = 1.3f;
    v.pumpGrowth = 1.3f;
    v.probeHintX = 0.01f;
    v.patientImage = "character_%d_full-Stomach.png";
    v.sadImage = "character_%d_full-sad-Stomach.png";
    v.closedEyesImage = "eyeclose-%d-Stomach.png";
    v.faceOverlayZ = 10;
    v.pumpAt = {0.91f, 0.72f};
    return v;
}

}  // namespace

ThermometerScreenLungs::ThermometerScreenLungs() : ExaminationScreen(frame(), staging()) {}

}  // namespace game
