#pragma once
// The closing of the stomach: the cotton wipes the last dirt away, the vacuum sucks out a
// hidden patch, and the camera opens a close-up whose eighteen germs are popped. Then the
// stomach closes, the medicine bottle rises, the spoon is carried to the patient's mouth, and
// the next button rises.
#include <cstddef>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/screens/frame/RubbedDirt.h"
#include "game/screens/stomach/StomachGermView.h"
#include "game/screens/stomach/StomachToolScreen.h"

namespace game {

class StomachClose : public StomachToolScreen {
public:
    static engine::RefPtr<engine::Scene> createScene() { return sceneOf<StomachClose>(); }

    /// Tools in the order their buttons are made and tested.
    enum ToolIndex : std::size_t { cotton, vacuum, camera };

    void FadeOutAnimation();
    void RemoveVaccum();
    void RemoveVaccumDirt();
    void EventComp(engine::Sprite* tool);
    void RemoveImageTomove();
    void makeImageNull();
    void CheckScreenComplete();
    void closeStomachAnimation();
    void SyrupAnimation();
    void SyrupHint();
    void MedDrinkAnimation();
    void RemoveMed();

    // The camera's close-up.
    void CreateInsectsScrenn();
    void ThirdScreenAnimation();
    void ChangeInsectsImages();
    void RemovePop();
    void CheckAllInsects();
    void moveBackThirdScreen();
    void RemoveInsects();

private:
    friend class GameplayScreen;
    StomachClose();
    void CreateScreen() override;
    [[nodiscard]] bool refuses(std::size_t i) const override;
    void pressed(engine::Vec2 p) override;
    bool moving(const engine::Touch& touch) override;
    /// The spoon, carried from the bottle to the patient's mouth, where the hint circles.
    bool movedOwn(engine::Vec2 p) override;
    bool toolMoved(std::size_t i, engine::Vec2 p) override;
    bool lifting() override;
    void released() override;
    bool cottonMoved(engine::Vec2 p);

    engine::RefPtr<engine::Sprite> stomach, cameraTarget, cottonDirt, vacuumPatch;
    engine::RefPtr<engine::Sprite> spoon, medicine, bottle;
    /// 86 wiping strokes: 255, 252, ..., 3, 0, then -3 ends it.
    RubbedDirt cottonWiped{{.step = 3, .goneFrom = -9, .goneTo = -1}};
    bool vacuumStarted = false;
    StomachGermView germView;
};

}  // namespace game
