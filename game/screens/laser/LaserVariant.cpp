#include "game/screens/laser/LaserVariant.h"

#include <string>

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

/// The images both surgeries draw alike, the lungs' names with "-Lungs" added.
void setImages(LaserVariant& v, const std::string& suffix) {
    const auto png = [&](const char* base) { return base + suffix + ".png"; };
    v.suffix = suffix;
    v.floor = png("gameplay-two-floor");
    v.bed = png("gameplay-two-bed");
    v.shadow = png("gameplay-2-shadow");
    v.cut = png("lazer-cut");
    v.ring = png("indication-ring");
    v.body = png("bpdy");
    v.lungs = png("lungs");
    v.heart = png("heart2");
    v.veins = png("vains");
    v.dirt = png("dirt-1");
    v.infection = png("eye-droper-infections-2");
    v.pimple = png("injection-pimple-1");
    v.closeBox = png("close_box");
    v.forward = png("forward");
    v.dropper = png("droper");
    v.dropperSelected = png("droper-2");
    v.beam = png("beam");
    // The laser's tip is there but never seen; the water counts where its jet ends.
    v.tools[LaserTool].marker =
        ContactMarker{.image = kTipMarker, .at = {0.95f, 0.99f}, .scale = 0.2f, .seeThrough = true};
    v.tools[WaterTool].marker = ContactMarker{.image = png("black_container"), .at = {0.4f, 0.92f}, .scale = 0.5f};
    v.drop = png("drop");
}

}  // namespace

LaserVariant LaserVariant::forKidney() {
    using S = LaserStage;
    LaserVariant v;
    v.fourthTool = FourthTool::Tweezers;
    // The laser opens the chest; the tweezers come as it leaves and clear the germs; then the
    // water machine and, once the dirt is gone, the dropper.
    v.tools = {{
        {.button = button(LaserTool, "button_05.png", 1),
         .held = "lazer.png",
         .heldTag = 1,
         .hang = kLaserHang,
         .dragHang = kLaserHang,
         .until = S::LaserPlaced,
         .completes = S::LaserPlaced},
        {.button = button(WaterTool, "button_07.png", 3),
         .held = "water-mechine.png",
         .heldTag = 2,
         .from = S::GermsOnTray,
         .needs = S::LaserPlaced,
         .completes = S::Washed},
        {.button = button(DropperTool, "button_08.png", 4),
         .held = "droper.png",
         .heldTag = 3,
         .from = S::Washed,
         .needs = S::LaserPlaced,
         .completes = S::InfectionsCleared},
        {.button = button(FourthToolId, "button_06.png", 2),
         .held = "teewzer.png",
         .heldTag = 4,
         .marker = ContactMarker{.image = kTipMarker, .at = {0.99f, 0.2f}, .scale = 0.5f, .windowScaled = true},
         .from = S::LaserLeft,
         .needs = S::BodyOpened,
         .pausedWhileHeld = true,
         .completes = S::GermsOnTray},
    }};
    v.laserTickAt = S::BodyOpened;
    v.hold = ToolHold::Loose;
    setImages(v, "");
    v.laughTemplate = "gp2-laugh-Lungs.png";
    v.smileTemplate = "gp3-smile-Stomach.png";
    v.sadOverlay = "gp2-sad-%d.png";
    v.closedEyesOverlay = "gp2-eye-%d-close.png";
    v.sadOverlayOnCharacter = false;
    v.toolboxAt = {99.84f, 849.92f};
    v.tapHint = TapHint::SlidesIn;
    v.logsCharacter = true;
    v.nextScreen = "InsectBlood";
    return v;
}

LaserVariant LaserVariant::forLungs() {
    using S = LaserStage;
    LaserVariant v;
    v.fourthTool = FourthTool::Injection;
    // One tool after the other: laser, water machine (once the body is open), dropper,
    // injection.
    v.tools = {{
        {.button = button(LaserTool, "button_05-Lungs.png", 1),
         .held = "lazer-Lungs.png",
         .heldTag = 1,
         .hang = kLaserHang,
         .dragHang = kLaserHang,
         .until = S::LaserPlaced,
         .completes = S::LaserPlaced},
        {.button = button(WaterTool, "button_06-Lungs.png", 2),
         .held = "water-mechine-Lungs.png",
         .heldTag = 2,
         .from = S::LaserPlaced,
         .until = S::Washed,
         .needs = S::BodyOpened,
         .completes = S::Washed,
         .heldLoop = "shower.mp3"},
        {.button = button(DropperTool, "button_07-Lungs.png", 3),
         .held = "droper-Lungs.png",
         .heldTag = 3,
         .from = S::Washed,
         .until = S::InfectionsReached,
         .needs = S::BodyOpened,
         .completes = S::InfectionsCleared},
        {.button = button(FourthToolId, "button_08-Lungs.png", 4),
         .held = "injection_1-Lungs.png",
         .heldTag = 4,
         .from = S::InfectionsReached,
         .until = S::PimplesInjected,
         .needs = S::BodyOpened,
         .completes = S::PimplesHealed},
    }};
    v.laserTickAt = S::LaserLeft;
    v.hold = ToolHold::WhileToolboxOpen;
    setImages(v, "-Lungs");
    v.laughTemplate = "character_1_full-laugh.png";
    v.smileTemplate = "gp2-smile-Lungs.png";
    v.sadOverlay = "gp2-sad-Lungs.png";
    v.sadOverlayOnCharacter = true;
    v.toolboxAt = {99.84f, 901.12f};
    v.tapHint = TapHint::OnPatient;
    v.logsCharacter = false;
    v.nextScreen = "AirPumpScreenLungs";
    v.nextMessage = "hideAdmob";
    v.writesIsBottom = true;
    v.interstitialLoadDelay = 1.5f;
    v.firstToolboxTapEnablesTouch = false;
    v.openDelay = 0.2f;
    return v;
}

}  // namespace game
