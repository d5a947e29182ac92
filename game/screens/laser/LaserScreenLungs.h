#pragma once
// The lungs surgery's laser screen: the laser screen played with the lungs row of its variant
// table (the injection instead of the tweezers, the shower sound, its own images and order).
#include "game/screens/laser/LaserScreen.h"

namespace game {

class LaserScreenLungs : public LaserScreen {
public:
    static engine::RefPtr<engine::Scene> createScene() { return sceneOf<LaserScreenLungs>(); }

private:
    friend class GameplayScreen;
    LaserScreenLungs();
};

}  // namespace game
