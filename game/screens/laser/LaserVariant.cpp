#include "game/screens/laser/LaserVariant.h"

namespace game {

LaserVariant LaserVariant::forKidney() {
    LaserVariant v;
    v.fourthTool = FourthTool::Tweezers;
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
    v.emptyButton = "empty-button.png";
    v.laser = "lazer.png";
    v.beam = "beam.png";
    v.waterMachine = "water-mechine.png";
    v.waterMarker = "black_container.png";
    v.drop = "drop.png";
    v.laserButton = "button_05.png";
    v.fourthButton = "button_06.png";
    v.waterButton = "button_07.png";
    v.dropperButton = "button_08.png";
    v.fourthSlot = 2;
    v.waterSlot = 3;
    v.dropperSlot = 4;
    v.laughTemplate = "gp2-laugh-Lungs.png";
    v.smileTemplate = "gp3-smile-Stomach.png";
    v.sadOverlay = "gp2-sad-%d.png";
    v.eyesClosedOverlay = true;
    v.sadOverlayOnCharacter = false;
    v.toolboxAt = {99.84f, 849.92f};
    v.tapHintSlidesIn = true;
    v.logsCharacter = true;
    v.nextScreen = "InsectBlood";
    return v;
}

LaserVariant LaserVariant::forLungs() {
    LaserVariant v;
    v.fourthTool = FourthTool::Injection;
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
    v.emptyButton = "empty-button-Lungs.png";
    v.laser = "lazer-Lungs.png";
    v.beam = "beam-Lungs.png";
    v.waterMachine = "water-mechine-Lungs.png";
    v.waterMarker = "black_container-Lungs.png";
    v.drop = "drop-Lungs.png";
    v.laserButton = "button_05-Lungs.png";
    v.waterButton = "button_06-Lungs.png";
    v.dropperButton = "button_07-Lungs.png";
    v.fourthButton = "button_08-Lungs.png";
    v.waterSlot = 2;
    v.dropperSlot = 3;
    v.fourthSlot = 4;
    v.laughTemplate = "character_1_full-laugh.png";
    v.smileTemplate = "gp2-smile-Lungs.png";
    v.sadOverlay = "gp2-sad-Lungs.png";
    v.eyesClosedOverlay = false;
    v.sadOverlayOnCharacter = true;
    v.toolboxAt = {99.84f, 901.12f};
    v.tapHintSlidesIn = false;
    v.logsCharacter = false;
    v.nextScreen = "AirPumpScreenLungs";
    v.nextMessage = "hideAdmob";
    v.writesIsBottom = true;
    v.interstitialLoadDelay = 1.5f;
    v.firstToolboxTapEnablesTouch = false;
    v.placingLaserEnablesWater = true;
    v.laserExitEnablesFourthTool = false;
    v.laserExitShowsTick = true;
    v.treatmentNeedsBodyOpened = true;
    v.fourthPickUpClearsEnabled = false;
    v.washDisablesWater = true;
    v.allInfectionsEnableFourthTool = true;
    v.movesNeedEnabledTool = true;
    v.openDelay = 0.2f;
    v.waterLoop = "shower.mp3";
    v.touchEndStopsEffects = true;
    v.closingHidesEmptySlot = true;
    return v;
}

}  // namespace game
