#include "game/screens/laser/LaserVariant.h"

#include <string>

#include "game/screens/laser/TreatmentSprites.h"

namespace game {

namespace {

/// The laser hangs down and left of the finger, its tip at the finger.
constexpr engine::Vec2 kLaserHang{-0.25f, -0.28f};

/// A tool's button: the laser's above the others, its tag by the tool's place.
ToolButton button(LaserToolId tool, const char* image, int slot) {
    return {image, ToolColumn::buttonTags[tool], tool == LaserTool ? 2 : 1, slot};
}

/// The tip of the laser and of the tweezers decides their contact.
constexpr const char* kTipMarker = "black_container.png";

/// What both surgeries share: the tools in the hand that differ only by their images' suffix,
/// the contact markers, the laser's row beyond its images, the tools' tags in the hand and the
/// frame's setup.
void setShared(LaserVariant& v, const std::string& suffix) {
    const auto png = [&](const char* base) { return base + suffix + ".png"; };
    v.suffix = suffix;
    ToolRow& laser = v.tools[LaserTool];
    laser.held = png("lazer");
    v.tools[WaterTool].held = png("water-mechine");
    v.tools[DropperTool].held = png("droper");
    // The laser's tip is there but never seen; the water counts where its jet ends.
    laser.marker = ContactMarker{.image = kTipMarker, .at = {0.95f, 0.99f}, .scale = 0.2f, .seeThrough = true};
    v.tools[WaterTool].marker = ContactMarker{.image = png("black_container"), .at = {0.4f, 0.92f}, .scale = 0.5f};
    laser.hang = laser.dragHang = kLaserHang;
    laser.until = laser.completes = LaserStage::LaserPlaced;
    for (int t = 0; t < 4; ++t) v.tools[t].heldTag = t + 1;
    v.frame = treatmentFrame(suffix, v.hold == ToolHold::WhileToolboxOpen);
    v.frame.smileInterval = 10.2f;
    v.frame.useOperationFace();
}

}  // namespace

LaserVariant LaserVariant::forKidney() {
    using S = LaserStage;
    LaserVariant v;
    // The laser opens the chest; the tweezers come as it leaves and clear the germs; then the
    // water machine and, once the dirt is gone, the dropper.
    v.tools = {{
        {.button = button(LaserTool, "button_05.png", 1)},
        {.button = button(WaterTool, "button_07.png", 3),
         .from = S::GermsOnTray,
         .needs = S::LaserPlaced,
         .completes = S::Washed},
        {.button = button(DropperTool, "button_08.png", 4),
         .from = S::Washed,
         .needs = S::LaserPlaced,
         .completes = S::InfectionsCleared},
        {.button = button(FourthToolId, "button_06.png", 2),
         .held = "teewzer.png",
         .marker =
             ContactMarker{
                 .image = kTipMarker, .at = {0.99f, 0.2f}, .scale = 0.5f, .scaling = ContactMarker::Scaling::Window},
         .from = S::LaserLeft,
         .needs = S::BodyOpened,
         .pausedWhileHeld = true,
         .completes = S::GermsOnTray},
    }};
    v.laserTickAt = S::BodyOpened;
    setShared(v, "");
    v.laughTemplate = "gp2-laugh-Lungs.png";
    v.smileTemplate = "gp3-smile-Stomach.png";
    v.sadOverlay = "gp2-sad-%d.png";
    v.closedEyesOverlay = "gp2-eye-%d-close.png";
    v.frame.nextScreen = "InsectBlood";
    // The first tap on the toolbox switches the screen's touch on.
    v.frame.firstToolboxTapEnablesTouch = true;
    return v;
}

LaserVariant LaserVariant::forLungs() {
    using S = LaserStage;
    LaserVariant v;
    v.fourthTool = FourthTool::Injection;
    // One tool after the other: laser, water machine (once the body is open), dropper,
    // injection.
    v.tools = {{
        {.button = button(LaserTool, "button_05-Lungs.png", 1)},
        {.button = button(WaterTool, "button_06-Lungs.png", 2),
         .from = S::LaserPlaced,
         .until = S::Washed,
         .needs = S::BodyOpened,
         .completes = S::Washed,
         .heldLoop = "shower.mp3"},
        {.button = button(DropperTool, "button_07-Lungs.png", 3),
         .from = S::Washed,
         .until = S::InfectionsReached,
         .needs = S::BodyOpened,
         .completes = S::InfectionsCleared},
        {.button = button(FourthToolId, "button_08-Lungs.png", 4),
         .held = "injection_1-Lungs.png",
         .syringe = "-Lungs",
         .from = S::InfectionsReached,
         .until = S::PimplesInjected,
         .needs = S::BodyOpened,
         .completes = S::PimplesHealed},
    }};
    v.laserTickAt = S::LaserLeft;
    v.hold = ToolHold::WhileToolboxOpen;
    setShared(v, "-Lungs");
    v.laughTemplate = "character_1_full-laugh.png";
    v.smileTemplate = "gp2-smile-Lungs.png";
    v.sadOverlay = "gp2-sad-Lungs.png";
    v.sadOverlayOnCharacter = true;
    v.toolboxAt = {99.84f, 901.12f};
    v.tapHint = TapHint::OnPatient;
    v.logsCharacter = false;
    v.frame.nextScreen = "AirPumpScreenLungs";
    v.frame.nextMessage = "hideAdmob";
    v.frame.writesIsBottom = true;
    v.frame.interstitialLoadDelay = 1.5f;
    v.openDelay = 0.2f;
    return v;
}

}  // namespace game
