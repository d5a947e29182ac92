#pragma once
// The lungs surgery's last gameplay screen. The chest is open on two sick lungs and the player
// works through five stages in a fixed order: the air machine with its two pipes, the syringe
// that drains each lung, the lung replacement, the blood bag and the stapler with its five
// pins. Most steps act on a left and a right side alike; each side's places and images are one
// row of data, and the steps are written once for both.
#include <array>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/screens/frame/GameplayScreen.h"

namespace game {

class AirPumpScreenLungs : public GameplayScreen {
public:
    static engine::RefPtr<engine::Scene> createScene() { return sceneOf<AirPumpScreenLungs>(); }

    /// Touch on, then the stage step a lost touch end would have run.
    void enableMainTouch() override;

private:
    friend class GameplayScreen;
    AirPumpScreenLungs();
    static FrameConfig frameConfig();

    static constexpr int kSyringeTag = 2;
    static constexpr int kInjectionTag = 5;
    // The needles in the hand go below the box menu (z 26), unlike the other screens' tools.
    static constexpr int kNeedleZ = 20;
    static constexpr float kStepMove = 0.5f;  // most sprites of this screen slide for half a second
    static constexpr const char* kMarkerImage = "black_container-Lungs.png";
    static constexpr const char* kArrowImage = "indication_arrow-Lungs.png";
    // The arrow is drawn for the closed chest: mirrored beside the top pin, its tip is on it. Over
    // the open chest it is turned (degrees clockwise) until that tip reaches the part of each lung
    // where the syringe's and the blood needle's tips work, wherever the arrow is in its bob.
    static constexpr float kLeftArrowTurn = 43.f;
    static constexpr float kRightArrowTurn = -77.f;

    // A hand that slides and fades over the patient to show a drag.
    struct HandHint {
        const char* image;
        engine::Vec2 from;  // patient points
        engine::Vec2 to;
    };

    // Where one side's things sit and go, and what they look like.
    struct SidePlan {
        const char* sickImage;
        const char* healthyImage;
        const char* newImage;  // the new lung, and the chest lung once it is in
        const char* pipeImage;
        engine::Vec2 lungAt;        // of the open chest
        engine::Vec2 pipeTargetAt;  // of the open chest
        engine::Vec2 pipeParked;    // patient points from here on
        engine::Vec2 pipeIn;
        engine::Vec2 pipeAttached;
        engine::Vec2 newLungParked;
        engine::Vec2 newLungOnTray;
        engine::Vec2 newLungDrop;
        engine::Vec2 syringeStop;                   // of the open chest
        float lungOutArrowY;                        // of the open chest, while this side's lung drops out
        HandHint pipeHint, lungHint;                // how its pipe goes on, how its sick lung comes out
        int newLungTag;                             // the held new lung's tag
        void (AirPumpScreenLungs::*replaceStep)();  // lungsReplaceLeft / lungsReplaceRight
        void (AirPumpScreenLungs::*changeStep)();   // changeLeft / changeRight
    };
    static const SidePlan kLeftPlan, kRightPlan;

    // One side of the chest: its sprites and how far its stages have come.
    struct Side {
        const SidePlan* plan = nullptr;
        engine::RefPtr<engine::Sprite> sickLung, healthyLung, newLung, pipe, pipeTarget;
        bool pipeAttached = false;
        bool fluidDrawn = false;
        bool oldLungOut = false;
        bool newLungIn = false;
        bool bloodGiven = false;
    };

    /// The five stages in their order: each makes the next tool available.
    struct AirStage {
        enum : Stage { Start = 0, AirAttached, FluidDrawn, LungsReplaced, BloodGiven, ChestClosed, AllDone };
    };

    // --- layout ------------------------------------------------------------------------------
    /// The layout: the patient and the open chest, then the menu and the tools.
    void CreateScreen() override;
    void createTools();

    // --- places --------------------------------------------------------------------------------
    /// (px + a bw, py + b bh) of the patient as it stands now.
    [[nodiscard]] engine::Vec2 patientPoint(engine::Vec2 ab) const;
    void moveToPatientPoint(engine::Node* node, engine::Vec2 ab);

    // --- shared pieces of the stages -----------------------------------------------------------
    void placeArrows(float y);  // at (0.2, y) and (0.8, y) of the open chest, shown
    void setArrowsVisible(bool on);
    void spawnHandHint(const HandHint& hint);
    [[nodiscard]] engine::RefPtr<engine::Sprite>& chestLung(const Side& side);
    /// The syringe or the blood injection in the hand: `work` runs on each lung its needle
    /// touches that is not `done` yet, which marks it; true when one is at work.
    bool needleOnLungs(bool Side::*done, void (AirPumpScreenLungs::*work)(Side&));

    // --- touch and stage transitions -----------------------------------------------------------
    bool pressFirst(engine::Vec2 p) override;
    void pressed(engine::Vec2 p) override;
    /// The pipes and the new lungs, held as they stand.
    bool movedOwn(engine::Vec2 p) override;
    /// The syringe and the blood injection work until their stage is reached.
    [[nodiscard]] bool drags(const ToolRow& row) const override { return !has(row.until); }
    void released() override;
    void touchesEndFunction();

    // stage 1: the air machine and its pipes
    void startAirMachine();
    void dragPipToPosL();
    void dragPipToPosR();
    void completeAirStage();
    // stage 2: the syringe
    void suckFluid1(Side& side);
    void suckFluid2();
    void completeSyringeStage();
    void startPump();
    // stage 3: the lung replacement
    void lungOut(Side& side);
    void dropLungsAnimationHintL();
    void dropLungsAnimationHintR();
    void lungsMoveIn();
    bool dragNewLung(Side& side, engine::Vec2 p);
    void lungsReplaceLeft();
    void lungsReplaceRight();
    void lungsReplace(Side& side);
    void MoveOutPipes();
    // stage 4: the blood bag
    void takeBloodInjection(engine::Vec2 p);
    void suckBlood(Side& side);
    void changeLeft();
    void changeRight();
    void change(Side& side);
    // stage 5: the stapler and the pins
    void closeChest();
    void placePin(int k);

    // --- state ---------------------------------------------------------------------------------
    float lungRestScale = 1.f;
    float bloodLevelScale = 1.f;
    std::array<bool, 5> pinPlaced{};
    Side left{.plan = &kLeftPlan}, right{.plan = &kRightPlan};

    engine::RefPtr<engine::Sprite> patient, openChest, airMachine, bellows, tray, bloodBag, bloodLevel, leftArrow,
        rightArrow, chestArrow;
    std::array<engine::RefPtr<engine::Sprite>, 5> pins;
};

}  // namespace game
