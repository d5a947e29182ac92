#pragma once
// The kidney surgery's treatment screen: the vacuum opens a close-up of each kidney where eight
// germs are popped, the injection shrinks the two pimples, the blood bag gives both kidneys new
// blood, and the stapler closes the body, which five pins then hold shut.
#include <array>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/screens/frame/GameplayScreen.h"
#include "game/screens/laser/GermFrameCycle.h"

namespace game {

class InsectBlood : public GameplayScreen {
public:
    static engine::RefPtr<engine::Scene> createScene() { return sceneOf<InsectBlood>(); }

private:
    friend class GameplayScreen;
    InsectBlood();
    static FrameConfig makeFrameConfig();

    void CreateScreen() override;
    bool pressFirst(engine::Vec2 p) override;
    void pressed(engine::Vec2 p) override;
    /// The vacuum stays where it is while its kidney's germ view is open.
    [[nodiscard]] bool drags(const ToolRow&) const override { return !germViewOpen; }
    void released() override;
    /// The bed and the patient with the overlays the art expects, and the laser's cut.
    void createPatient();
    /// What lies under the cut: the chest cut with its pin marks, the body, organs and kidneys.
    void createBody();
    void createBloodBag();
    /// Where the vacuum's and the blood bag's ring of kidney k (0 left, 1 right) turns.
    [[nodiscard]] engine::Vec2 kidneyRingAt(int k) const;

    /// The moments that make the tools available and take them out of play.
    struct KidneyStage {
        enum : Stage { Start = 0, Vacuumed, Injected, Transfused, Treated, Closing };
    };
    /// With all of a tool's targets done its stage is reached (true), and with the third
    /// treatment done, the stapler comes into play.
    bool finish(const std::array<bool, 2>& done, Stage stage);
    /// The kidneys' rings that are still to be treated show as their tool is taken.
    static void showRings(const std::array<engine::RefPtr<engine::Sprite>, 2>& rings, const std::array<bool, 2>& done);
    void popGerms(engine::Vec2 p);
    void placePins(engine::Vec2 p);
    /// The first target not yet done that the held tool's marker touches: marked done, with
    /// touch off while the tool works there (one at a time); -1 for none.
    int reachTarget(const std::array<engine::RefPtr<engine::Sprite>, 2>& targets, std::array<bool, 2>& done);
    /// The tools' moves, once dragged to the finger: true when one reaches its kidney or pimple.
    bool moveVacuum();
    bool moveInjection();
    bool moveBloodTool();
    /// The end of one kidney's transfusion (k = 0 left, 1 right).
    void transfused(int k);
    /// Where the blood bag waits, as a share of the character's box width.
    [[nodiscard]] engine::Vec2 bagPoint(float widthShare) const;

    // Timer steps and action callbacks: vacuum and germ view.
    void createGermScreen();
    void ChangeInsectsImages();
    void createBurstIamnge(engine::Sprite* germ);
    void removeBurstImage(engine::Node* burst);
    void removeGermsBG();
    // Injection.
    void injectionWork(engine::Sprite* injection, engine::Sprite* pimple);
    void injectionAgainChange(engine::Node* injection);
    void moveAwayinjection(engine::Node* injection);
    void createinjectionAgain();
    // Blood transfusion.
    void bloodBagMoveIn();
    void suckBlood(engine::Sprite* kidney, engine::Sprite* marker);
    void changeLeft();
    void changeRight();
    void moveOutBlood();
    // Stapler.
    void closeChest();

    // Layout.
    engine::RefPtr<engine::Sprite> character, body, bloodBag, bloodLevel;
    std::array<engine::RefPtr<engine::Sprite>, 5> pinMarks;
    std::array<engine::RefPtr<engine::Sprite>, 2> kidneys, vacuumRings, bloodRings, pimples;
    float bloodLevelScale = 1.f;

    // Tools and tasks.
    std::array<bool, 2> kidneyVacuumed{}, pimpleInjected{}, kidneyTransfused{};

    // Germ view.
    engine::RefPtr<engine::Sprite> germView;
    std::array<engine::RefPtr<engine::Sprite>, 8> viewGerms;
    bool germViewOpen = false;
    std::array<bool, 8> germPopped{};
    GermFrameCycle germFrames{0, true};

    // Stapler and pins.
    std::array<bool, 5> pinPlaced{};
};

}  // namespace game
