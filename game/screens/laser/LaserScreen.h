#pragma once
// The laser screen of the kidney and the lungs surgery: the laser cuts the chest open, three
// taps open the body, then the water machine washes the dirt away, the dropper treats the four
// infections and the fourth tool (kidney tweezers and germ tray, lungs injection) finishes the
// treatment. One design; LaserVariant says what the two surgeries do differently, its tool rows
// when each tool is available. LaserScreen.cpp holds the stages, the layout and the touches;
// LaserTools.cpp the steps of each tool.
#include <array>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/screens/frame/GameplayScreen.h"
#include "game/screens/frame/RubStrokes.h"
#include "game/screens/laser/GermFrameCycle.h"
#include "game/screens/laser/LaserVariant.h"

namespace game {

class LaserScreen : public GameplayScreen {
public:
    /// The laser screen of one surgery (a row of the screen registry).
    static engine::RefPtr<engine::Scene> createScene(LaserVariant variant) {
        return sceneOf<LaserScreen>(std::move(variant));
    }

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    // --- the laser and the cut (timer steps) ------------------------------------------------
    void moveLaserToPostion();
    void openBody();
    void moveLaserBeamCut();
    void moveLaserOut();
    void update(float dt) override;
    void maskHalfImage(engine::Sprite* cut);
    void moveInTapHint();
    void moveOutTapHint();
    void OpenStomach();

    // --- the other tools --------------------------------------------------------------------
    void SetDropperPosotion(engine::Sprite* infection);
    void DropperClick();
    void hideDropWater(engine::Node* drop);
    void ChangeInsectsImages();
    void MoveTray();
    void MoveBackTray();
    void ClipOnTray();
    void setTrue();
    void InjectionAnimation();
    void InjectionDirt();
    void RemoveInjection();
    void EventComp(engine::Node* tool);
    void CheckScreenComplete();

protected:
    friend class GameplayScreen;
    explicit LaserScreen(LaserVariant variant);

    void buildLayout() override;
    void didInitialise() override;
    void clearToolBusy() override { trayBusy = false; }
    [[nodiscard]] std::vector<ToolButton> toolButtons() const override;

private:
    static FrameConfig frameConfigFor(const LaserVariant& v);
    void CreateScreen();
    /// The floor, bed and patient with the face overlays the art expects.
    void createPatient();
    /// The laser's cut (uncovered as the laser goes down) and the chest ring it aims at.
    void createCut();
    /// The body under the cut: organs, dirt, infections and pimples.
    void createBody();
    void createMenus();
    void createGerms();
    void createTray();
    void createInfectionRings();
    void createTapHint();

    // Touch steps.
    void pickUpLaser(engine::Vec2 p);
    /// The common pick-up of the water machine, dropper and fourth tool; false when refused.
    bool pickUpTool(LaserToolId tool, bool done, engine::Vec2 p);
    /// The stage is reached (once): the tools' rows say which become available, which go out
    /// of play and whether the laser shows its tick.
    void reach(LaserStage stage);
    [[nodiscard]] bool has(LaserStage stage) const;
    void addWaterExtras();
    void addDropperExtras();
    void addTweezersExtras();
    void addInjectionExtras();
    void widenCut();
    void moveLaser(engine::Vec2 p);
    void moveWater(engine::Vec2 p);
    void washAway(engine::Vec2 p);
    void moveDropper(engine::Vec2 p);
    void moveTweezers(engine::Vec2 p);
    void moveInjection(engine::Vec2 p);
    void injectPimple(int k, float yFactor);
    void addArrows(const std::string& image, bool first, bool second, bool pulse);
    void removeArrows();
    void hideInfectionRings();

    [[nodiscard]] engine::Sprite* button(int slotTag) const;
    [[nodiscard]] bool fourthIsTweezers() const { return variant.fourthTool == FourthTool::Tweezers; }

    /// What each tool (LaserToolId) does once in the hand: its task's done flag, what it brings
    /// with it as it is taken, and its step on every move while held.
    struct ToolSteps {
        bool LaserScreen::*done;
        void (LaserScreen::*dress)();
        void (LaserScreen::*move)(engine::Vec2 p);
    };
    static std::array<ToolSteps, 4> stepsFor(FourthTool fourth);

    LaserVariant variant;
    const std::array<ToolSteps, 4> steps;

    // Layout.
    engine::RefPtr<engine::Sprite> character, cut, chestRing, body, dirt, tapHint;
    engine::RefPtr<engine::Sprite> laser, laserBeam;
    /// The contact marker of the tool in the hand (none for the dropper).
    engine::RefPtr<engine::Sprite> toolMarker;
    std::array<engine::RefPtr<engine::Sprite>, 4> infections, infectionRings;
    std::array<engine::RefPtr<engine::Sprite>, 2> pimples;
    engine::RefPtr<engine::Menu> dropperMenu;
    engine::RefPtr<engine::MenuItem> dropperItem;


    // Tools and tasks.
    /// Which tools their buttons give (LaserToolId), and the stages reached so far.
    std::array<bool, 4> available{};
    std::array<bool, static_cast<std::size_t>(LaserStage::Never) + 1> reached{};
    int tapCount = 0;
    bool waterDone = false, dropperDone = false, fourthToolDone = false;
    bool trayBusy = false;
    engine::RefPtr<engine::Sprite> heldTool;
    int revealHeight = 0;
    float cutHeight = 0.f, cutBaseScaleX = 0.f, bodyBaseScaleX = 0.f;

    // Water machine and dropper.
    int dirtCounter = 255;
    RubStrokes washStrokes;
    int dropCount = 0;
    int infectionOpacity = 255;
    std::array<bool, 4> infectionDone{};
    engine::RefPtr<engine::Sprite> dropTarget;

    // Kidney tweezers.
    std::array<engine::RefPtr<engine::Sprite>, 6> germs;
    GermFrameCycle germFrames{1, false};
    int germsTaken = 0;
    bool germHeld = false;
    std::array<bool, 6> heldGerm{};
    bool trayOut = false;
    engine::RefPtr<engine::Sprite> tray, traySlot, trayGerm;

    // Lungs injection.
    std::array<bool, 2> pimpleActive{}, pimpleDone{};
};

}  // namespace game
