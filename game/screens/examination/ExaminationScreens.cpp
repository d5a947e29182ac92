// The three examinations, each a row of the screen registry: what its frame does and how it
// stages the examination.
#include "game/app/ScreenRegistry.h"
#include "game/screens/examination/ExaminationScreen.h"

namespace game {

namespace {

// What all three examinations tell the frame: blink every 4.2 s, smile every 10.2 s, an overlay
// face (and the frame's 1.0 s fade on the back key).
FrameConfig examinationFrame() {
    FrameConfig c;
    c.blinkInterval = 4.2f;
    c.smileInterval = 10.2f;
    c.face = FaceKind::Overlay;
    return c;
}

// The bed screens: screen touch off at start, "is_bottom" written, "hideAdmob" after the next
// button's jelly, callAd after 2 s; and their staging on the zooming bed.
FrameConfig bedFrame(const std::string& initMessage, const std::string& nextScreen) {
    FrameConfig c = examinationFrame();
    c.touchAtStart = false;
    c.initMessage = initMessage;
    c.writesIsBottom = true;
    c.nextScreen = nextScreen;
    c.nextMessage = "hideAdmob";
    c.callAdDelay = 2.0f;
    c.toolbox.openingEnablesTouch = true;  // the patient waits for the toolbox
    return c;
}

ExaminationVariant bedStaging(const std::string& suffix) {
    ExaminationVariant v;
    v.suffix = suffix;
    v.emptySlotImage = "empty-button" + suffix + ".png";
    v.buttonTags = ToolColumn::buttonTags;
    v.onBed = true;
    v.exitFactor = 7.4;
    return v;
}

// The stomach surgery's examination: the patient stands in front of the examination wall.
FrameConfig stomachFrame() {
    FrameConfig c = examinationFrame();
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
    FrameConfig c = bedFrame("hideAdmob", "LaserScreen");
    c.firstToolboxTapEnablesTouch = true;
    c.sadHidesFaceOverlay = true;  // the laughing face goes while the patient is sad
    c.normalSqueezesFaceOverlay = true;
    return c;
}

ExaminationVariant kidneyStaging() {
    ExaminationVariant v = bedStaging("");
    v.stethoscopeMachineOnce = true;
    v.faceReferenceImage = "character_1_full-smile-Stomach.png";
    return v;
}

// The lungs surgery's examination: the kidney examination's bed and zoom, with the lungs
// surgery's images; old hints are taken off the patient.
FrameConfig lungsFrame() { return bedFrame("hideInMobi", "LaserScreenLungs"); }

ExaminationVariant lungsStaging() {
    ExaminationVariant v = bedStaging("-Lungs");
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
