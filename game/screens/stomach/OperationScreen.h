#pragma once
// The stomach operation: four tools from the toolbox clean the open stomach. The injection
// treats its spot once, the shower washes its spot away, the vacuum sucks up four turning
// spots, and the dropper is parked over each of four small spots for its squeezes. When all
// four are done the patient smiles and the next button rises.
#include <array>
#include <bitset>
#include <cstddef>
#include <limits>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/screens/frame/Dropper.h"
#include "game/screens/frame/RubbedDirt.h"
#include "game/screens/stomach/StomachToolScreen.h"

namespace game {

class OperationScreen : public StomachToolScreen {
public:
    static engine::RefPtr<engine::Scene> createScene() { return sceneOf<OperationScreen>(); }

    /// Tools in the order their buttons are made and tested.
    enum ToolIndex : std::size_t { injection, shower, vacuum, dropper };

    void InjectionAnimation();
    void InjectionDirt();
    void RemoveInjection();
    void RemoveShower();
    void RemoveShowerImage();
    void SetDropperPosotion(engine::Sprite* spot);
    void DropperClick();
    void EventComp(engine::Sprite* tool);
    void RemoveImageTomove();
    void CheckScreenComplete();

private:
    friend class GameplayScreen;
    OperationScreen();
    void CreateScreen() override;
    [[nodiscard]] bool refuses(std::size_t i) const override;
    bool moving(const engine::Touch& touch) override;
    bool toolMoved(std::size_t i, engine::Vec2 p) override;
    void released() override;
    bool vacuumMoved(engine::Vec2 p);
    bool dropperMoved();
    bool showerMoved();
    bool injectionMoved();

    engine::RefPtr<engine::Sprite> stomach;
    std::array<engine::RefPtr<engine::Sprite>, 4> vacuumSpots, dropperSpots;
    engine::RefPtr<engine::Sprite> showerSpot, injectionSpot;
    Dropper dropperOnSpot;

    bool toolInUse = false;
    std::bitset<4> vacuumCleared, dropperReached;
    /// 52 washing strokes: 255 falls by 5 to 0 after 51, below 0 at the 52nd; every stroke
    /// after reports it washed again.
    RubbedDirt showerWashed{{.step = 5, .goneFrom = std::numeric_limits<int>::min(), .goneTo = -1, .rubsOn = true}};
    /// The tool flung away, removed by RemoveImageTomove.
    engine::RefPtr<engine::Sprite> flungTool;
};

}  // namespace game
