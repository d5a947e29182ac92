#pragma once
// What tells the kidney laser screen from the lungs one: its images, where things stand, its
// tools as rows (when each becomes available and when it goes out of play), and the small
// steps only one of them takes. LaserScreen plays either variant; nothing else about the two
// screens differs.
#include <array>
#include <string>

#include "engine/core/Geometry.h"
#include "game/screens/frame/FrameConfig.h"
#include "game/screens/frame/ToolRow.h"

namespace game {

/// The fourth tool of the toolbox.
enum class FourthTool {
    /// Kidney: six germs are picked from the body and laid on a tray.
    Tweezers,
    /// Lungs: the two pimples are injected.
    Injection,
};

/// The moments of the laser screen that make a tool available or take it out of play. Each is
/// reached once.
struct LaserStage {
    enum : Stage {
        Start = 0,
        /// The laser's tip has reached the chest ring.
        LaserPlaced,
        /// The laser has cut and moves off the screen.
        LaserLeft,
        /// The third tap on the cut opens the body.
        BodyOpened,
        /// The water machine has washed the dirt away.
        Washed,
        /// The dropper has reached all four infections...
        InfectionsReached,
        /// ...and its drops have taken the last one away.
        InfectionsCleared,
        /// The tweezers have laid the sixth germ on the tray.
        GermsOnTray,
        /// Both pimples have had their injection...
        PimplesInjected,
        /// ...and the syringe has gone after the second.
        PimplesHealed,
        /// Never reached: the tool stays in play (or never shows its tick this way).
        Never = kNever,
    };
};

/// The laser screen's tools, in the order of their tags (ToolColumn::buttonTags) and their
/// tags in the hand (1 to 4).
enum LaserToolId { LaserTool = 0, WaterTool = 1, DropperTool = 2, FourthToolId = 3 };

/// How the held tool answers the finger.
enum class ToolHold {
    /// Kidney: the held tool follows every move; a touch end also lays the tweezers by the tray,
    /// and closing the toolbox leaves the empty slot as it is.
    Loose,
    /// Lungs: the held tool works only while the toolbox is open and its tool is available; a
    /// touch end stops every sound and, with the toolbox closed, changes nothing else; closing
    /// the toolbox hides the empty slot.
    WhileToolboxOpen,
};

/// Where the tap hint waits for the cut to be uncovered.
enum class TapHint {
    /// Kidney: right of the window; it slides in when the cut is uncovered.
    SlidesIn,
    /// Lungs: a hidden child of the character, shown as the laser leaves.
    OnPatient,
};

struct LaserVariant {
    /// Kidney or lungs.
    static LaserVariant forKidney();
    static LaserVariant forLungs();

    FourthTool fourthTool = FourthTool::Tweezers;
    /// Laser, water machine, dropper and fourth tool (LaserToolId): buttons, tools in the hand
    /// and stages; the screen adds what taking and moving each does.
    std::array<ToolRow, 4> tools;
    /// The laser's tick shows at this stage (the other tools tick when their work is done).
    Stage laserTickAt = LaserStage::Never;
    ToolHold hold = ToolHold::Loose;

    // --- images ---------------------------------------------------------------------------
    /// Added to the names of the images both surgeries draw alike ("-Lungs").
    std::string suffix;
    /// Face templates and overlays that are set up but never shown; an empty closed-eyes
    /// overlay is not made.
    std::string laughTemplate, smileTemplate, sadOverlay, closedEyesOverlay;
    /// Lungs: the sad overlay is a child of the character (else on the layer).
    bool sadOverlayOnCharacter = false;

    // --- layout ---------------------------------------------------------------------------
    /// Reference point of the toolbox button.
    engine::Vec2 toolboxAt{99.84f, 849.92f};
    TapHint tapHint = TapHint::SlidesIn;
    /// Kidney: logs "N : %d" with the character number.
    bool logsCharacter = true;

    // --- entry and exit -------------------------------------------------------------------
    /// What the frame does for this surgery: the next screen and its message, the ads.
    FrameConfig frame;
    /// Delay from the third tap to the opening of the body.
    float openDelay = 0.5f;
};

}  // namespace game
