#pragma once
// The stomach surgery's examination: the patient stands in front of the examination wall.
#include "engine/scene/Scene.h"
#include "game/screens/examination/ExaminationScreen.h"

namespace game {

class ThermometerScreen : public ExaminationScreen {
public:
    static engine::RefPtr<engine::Scene> createScene() { return sceneOf<ThermometerScreen>(); }

private:
    friend class GameplayScreen;
    ThermometerScreen();
    void buildLayout() override;
};

}  // namespace game
