#include "game/screens/laser/LaserVariant.h"

namespace game {

namespace {

/// The laser hangs down and left of the finger, its tip at the finger.
constexpr engine::Vec2 kLaserHang{-0.25f, -0.28f};

/// A tool's button: the laser's above the others, its tag by the tool's place.
ToolButton button(LaserToolId tool, const char* image, int slot) {
    return {image, ToolColumn::buttonTags[tool], tool == LaserTool ? 2 : 1, slot};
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
         .from = S::LaserLeft,
         .needs = S::BodyOpened,
         .pausedWhileHeld = true,
         .completes = S::GermsOnTray},
    }};
    v.laserTickAt = S::BodyOpened;
    v.hold = ToolHold::Loose;
    v.floor = "gameplay-two-floor.png";
    v.bed = "gameplay-two-bed.png";
    v.shadow = "gameplay-2-shadow.png";
    v.cut = "lazer-cut.png";
    v.ring = "indication-ring.png";
    v.body = "bpdy.png";
    v.lungs = "lungs.png";
    v.heart = "heart2.png";
    v.veins = "vains.png";
    v.dirt = "dirt-1.png";
    v.infection = "eye-droper-infections-2.png";
    v.pimple = "injection-pimple-1.png";
    v.closeBox = "close_box.png";
    v.openBox = "open_box.png";
    v.forward = "forward.png";
    v.dropper = "droper.png";
    v.dropperSelected = "droper-2.png";
    v.tick = "tick.png";
    v.emptySlot = "empty-button.png";
    v.beam = "beam.png";
    v.waterMarker = "black_container.png";
    v.drop = "drop.png";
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
    v.floor = "gameplay-two-floor-Lungs.png";
    v.bed = "gameplay-two-bed-Lungs.png";
    v.shadow = "gameplay-2-shadow-Lungs.png";
    v.cut = "lazer-cut-Lungs.png";
    v.ring = "indication-ring-Lungs.png";
    v.body = "bpdy-Lungs.png";
    v.lungs = "lungs-Lungs.png";
    v.heart = "heart2-Lungs.png";
    v.veins = "vains-Lungs.png";
    v.dirt = "dirt-1-Lungs.png";
    v.infection = "eye-droper-infections-2-Lungs.png";
    v.pimple = "injection-pimple-1-Lungs.png";
    v.closeBox = "close_box-Lungs.png";
    v.openBox = "open_box-Lungs.png";
    v.forward = "forward-Lungs.png";
    v.dropper = "droper-Lungs.png";
    v.dropperSelected = "droper-2-Lungs.png";
    v.tick = "tick-Lungs.png";
    v.emptySlot = "empty-button-Lungs.png";
    v.beam = "beam-Lungs.png";
    v.waterMarker = "black_container-Lungs.png";
    v.drop = "drop-Lungs.png";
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
