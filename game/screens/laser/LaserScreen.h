#pragma once
// The laser screen of the kidney and the lungs surgery: the laser cuts the chest open, three
// taps open the body, then the water machine washes the dirt away, the dropper treats the four
// infections and the fourth tool (kidney tweezers and germ tray, lungs injection) finishes the
// treatment. One design; LaserVariant says what the two surgeries do differently, its tool rows
// when each tool is available.
#include <array>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/screens/frame/Dropper.h"
#include "game/screens/frame/GameplayScreen.h"
#include "game/screens/frame/RubbedDirt.h"
#include "game/screens/laser/GermTray.h"
#include "game/screens/laser/LaserVariant.h"

namespace game {

class LaserScreen : public GameplayScreen {
public:
    /// The laser screen of one surgery (a row of the screen registry).
    static engine::RefPtr<engine::Scene> createScene(LaserVariant variant) {
        return sceneOf<LaserScreen>(std::move(variant));
    }

protected:
    friend class GameplayScreen;
    explicit LaserScreen(LaserVariant variant);

    void clearToolBusy() override { trayBusy = false; }
    void pressed(engine::Vec2 p) override;
    bool moving(const engine::Touch& touch) override;
    [[nodiscard]] bool drags(const ToolRow& row) const override;
    bool lifting() override;
    void released() override;

private:
    void CreateScreen() override;
    /// The floor, bed and patient with the face overlays the art expects.
    void createPatient();
    /// The laser's cut (uncovered as the laser goes down) and the chest ring it aims at.
    void createCut();
    /// The body under the cut: organs, dirt, infections and pimples.
    void createBody();
    void createMenus();
    void createInfectionRings();
    void createTapHint();

    // Touch steps.
    /// The variant's tool rows with what taking and moving each tool does (a move is true
    /// while its tool is at work).
    void addToolSteps();
    /// The stage is reached (once): the tools' rows say which become available and which go
    /// out of play; the laser may show its tick.
    void reachStage(Stage stage);
    void addLaserExtras();
    void addWaterExtras();
    void addDropperExtras();
    void addTweezersExtras();
    void addInjectionExtras();
    void widenCut();
    bool moveLaser(engine::Vec2 p);
    bool moveWater(engine::Vec2 p);
    void washAway(engine::Vec2 p);
    bool moveDropper(engine::Vec2 p);
    bool moveTweezers(engine::Vec2 p);
    bool moveInjection(engine::Vec2 p);
    void injectPimple(int k, float yFactor);
    void addArrows(const std::string& image, bool first, bool second, bool pulse);
    void removeArrows();
    void hideInfectionRings();

    // Timer steps: the laser and the cut.
    void moveLaserToPostion();
    void openBody();
    void moveLaserBeamCut();
    void moveLaserOut();
    void update(float dt) override;
    void maskHalfImage(engine::Sprite* cut);
    void moveInTapHint();
    void moveOutTapHint();
    void OpenStomach();
    // Timer steps and callbacks of the other tools.
    void SetDropperPosotion(engine::Sprite* infection);
    void DropperClick();
    void ChangeInsectsImages();
    void MoveBackTray();
    void ClipOnTray();
    void setTrue();
    void InjectionAnimation();
    void InjectionDirt();
    void RemoveInjection();
    void EventComp(engine::Node* tool);
    void CheckScreenComplete();

    /// This surgery's image of the name: the lungs' names end in "-Lungs".
    [[nodiscard]] std::string image(const char* name) const { return name + variant.suffix + ".png"; }
    [[nodiscard]] bool fourthIsTweezers() const { return variant.fourthTool == FourthTool::Tweezers; }

    LaserVariant variant;

    // Layout.
    engine::RefPtr<engine::Sprite> character, cut, chestRing, body, dirt, tapHint;
    engine::RefPtr<engine::Sprite> laser, laserBeam;
    std::array<engine::RefPtr<engine::Sprite>, 4> infections, infectionRings;
    std::array<engine::RefPtr<engine::Sprite>, 2> pimples;
    Dropper dropper;

    // Tools and tasks.
    int tapCount = 0;
    bool trayBusy = false;
    int revealHeight = 0;
    float cutHeight = 0.f, cutBaseScaleX = 0.f, bodyBaseScaleX = 0.f;

    // Water machine and dropper.
    /// Each stroke of the water in contact washes one step: 256 wash the dirt away.
    RubbedDirt dirtWashed{{.step = 1, .goneFrom = -5, .goneTo = -1}};
    std::array<bool, 4> infectionDone{};

    // Kidney tweezers.
    GermTray germTray;

    // Lungs injection.
    std::array<bool, 2> pimpleActive{}, pimpleDone{};
};

}  // namespace game
