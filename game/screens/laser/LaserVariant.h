#pragma once
// What tells the kidney laser screen from the lungs one: its images, where things stand, the
// order in which its tools become available, and the small steps only one of them takes.
// LaserScreen plays either row; nothing else about the two screens differs.
#include <string>

#include "engine/core/Geometry.h"

namespace game {

/// The fourth tool of the toolbox.
enum class FourthTool {
    /// Kidney: six germs are picked from the body and laid on a tray.
    Tweezers,
    /// Lungs: the two pimples are injected.
    Injection,
};

struct LaserVariant {
    /// Kidney or lungs row.
    static LaserVariant forKidney();
    static LaserVariant forLungs();

    FourthTool fourthTool = FourthTool::Tweezers;

    // --- images ---------------------------------------------------------------------------
    std::string floor, bed, shadow;
    std::string cut, ring, body, lungs, heart, veins, dirt, infection, pimple;
    std::string closeBox, openBox, forward, dropper, dropperSelected, tick, emptyButton;
    std::string laser, beam, waterMachine, waterMarker, drop;
    /// The tool buttons: laser, water machine, dropper, fourth tool.
    std::string laserButton, waterButton, dropperButton, fourthButton;
    /// Slots of the water machine and the dropper (the laser is 1, the fourth tool 2 or 4).
    int waterSlot = 3, dropperSlot = 4, fourthSlot = 2;
    /// Face templates and overlays that are set up but never shown.
    std::string laughTemplate, smileTemplate, sadOverlay;
    engine::Vec2 laughTemplateAt{0.505f, 0.715f};
    /// The kidney screen also keeps a closed-eyes overlay on the layer.
    bool eyesClosedOverlay = true;
    /// Lungs: the sad overlay is a child of the character (else on the layer).
    bool sadOverlayOnCharacter = false;

    // --- layout ---------------------------------------------------------------------------
    /// Reference point of the toolbox button.
    engine::Vec2 toolboxAt{99.84f, 849.92f};
    /// Kidney: the tap hint waits right of the window and slides in when the cut is uncovered.
    /// Lungs: it is a hidden child of the character, shown as the laser leaves.
    bool tapHintSlidesIn = true;
    /// Kidney: logs "N : %d" with the character number.
    bool logsCharacter = true;

    // --- entry and exit -------------------------------------------------------------------
    std::string nextScreen;
    std::string nextMessage;
    bool writesIsBottom = false;
    float interstitialLoadDelay = 0.f;

    // --- the order of the tools ----------------------------------------------------------
    /// Kidney: the first tap on the toolbox switches the screen's touch on.
    bool firstToolboxTapEnablesTouch = true;
    /// Lungs: placing the laser disables it for good and makes the water machine available.
    bool placingLaserEnablesWater = false;
    /// Kidney: the laser's exit makes the tweezers available.
    bool laserExitEnablesFourthTool = true;
    /// Lungs: the laser's exit shows its tick (kidney: the third tap does).
    bool laserExitShowsTick = false;
    /// Lungs: the water machine and the dropper wait for the opened body (kidney: the placed
    /// laser).
    bool treatmentNeedsBodyOpened = false;
    /// Kidney: taking the tweezers disables them until they are put down again.
    bool fourthPickUpClearsEnabled = true;
    /// Lungs: washing the dirt away takes the water machine out of play.
    bool washDisablesWater = false;
    /// Lungs: reaching all four infections with the dropper makes the injection available.
    bool allInfectionsEnableFourthTool = false;
    /// Lungs: the held tool moves only while its tool is enabled and the toolbox is open.
    bool movesNeedEnabledTool = false;
    /// Delay from the third tap to the opening of the body.
    float openDelay = 0.5f;

    // --- sound and touch end -------------------------------------------------------------
    /// Lungs: the water machine runs "shower.mp3" looping while it is held.
    std::string waterLoop;
    /// Lungs: a touch end stops every effect and gives the buttons back only while the
    /// toolbox is open; the kidney's touch end also handles the tray.
    bool touchEndStopsEffects = false;
    /// Lungs: closing the toolbox also hides the empty slot.
    bool closingHidesEmptySlot = false;
};

}  // namespace game
