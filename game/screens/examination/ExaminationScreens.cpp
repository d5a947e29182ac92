// The three examinations, each a row of the screen registry: what its frame does and how it
// stages the examination.
#include "game/app/ScreenRegistry.h"
#include "game/screens/examination/ExaminationScreen.h"

namespace game {

namespace {

// The stomach surgery's examination: the patient stands in front of the examination wall.
FrameConfig stomachFrame() {
    FrameConfig c = ExaminationScreen::examinationFrame();
    c.touchAtStart = true;
    c.nextScreen = "InsectsScreen";
    c.callAdDelay = 1.3f;
    return c;
}

ExaminationVariant stomachStaging() {
    ExaminationVariant v;
    v.suffix = "-Stomach";
    v.emptySlotImage = "empty-button-Lungs.png";
    v.faceOverlayImage = "character_1_full-smile-Stomach.png";
    v.faceOverlayZ = 10;
    return v;
}

// The kidney surgery's examination: the patient lies on a bed and the floor zooms on them while
// a tool is out. Touches on the patient wait for the first tap on the toolbox; back to normal,
// the laughing face gives a little squeeze.
FrameConfig kidneyFrame() {
    FrameConfig c = ExaminationScreen::bedFrame("hideAdmob", "LaserScreen");
    c.firstToolboxTapEnablesTouch = true;
    c.sadHidesFaceOverlay = true;  // the laughing face goes while the patient is sad
    c.normalSqueezesFaceOverlay = true;
    return c;
}

ExaminationVariant kidneyStaging() {
    ExaminationVariant v = ExaminationScreen::bedStaging("");
    v.stethoscopeMachineOnce = true;
    v.faceReferenceImage = "character_1_full-smile-Stomach.png";
    v.pumpAt = {0.95f, 0.71f};
    return v;
}

// The lungs surgery's examination: the kidney examination's bed and zoom, with the lungs
// surgery's images; old hints are taken off the patient.
FrameConfig lungsFrame() { return ExaminationScreen::bedFrame("hideInMobi", "LaserScreenLungs"); }

ExaminationVariant lungsStaging() {
    ExaminationVariant v = ExaminationScreen::bedStaging("-Lungs");
    v.redCircleTurn = 1.5f;
    v.removesOldHints = true;
    v.probeGrowth = 1.3f;
    v.pumpGrowth = 1.3f;
    v.probeHintX = 0.01f;
    // The lungs patient wears the stomach surgery's images; the laugh is its own template.
    v.patientImage = "character_%d_full-Stomach.png";
    v.sadImage = "character_%d_full-sad-Stomach.png";
    v.closedEyesImage = "eyeclose-%d-Stomach.png";
    v.faceOverlayZ = 10;
    v.pumpAt = {0.91f, 0.72f};
    return v;
}

}  // namespace

void registerExaminationScreens(ScreenRegistry::Table& table) {
    table["ThermometerScreen"] = [] { return ExaminationScreen::createScene(stomachFrame(), stomachStaging()); };
    table["ThermometerScreenKidney"] = [] { return ExaminationScreen::createScene(kidneyFrame(), kidneyStaging()); };
    table["ThermometerScreenLungs"] = [] { return ExaminationScreen::createScene(lungsFrame(), lungsStaging()); };
}

}  // namespace game
