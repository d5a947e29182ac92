#pragma once
// The lungs surgery's examination: the kidney examination's bed and zoom, with the lungs
// surgery's images; old hints are taken off the patient.
#include "engine/scene/Scene.h"
#include "game/screens/examination/ExaminationScreen.h"

namespace game {

class ThermometerScreenLungs : public ExaminationScreen {
public:
    static engine::RefPtr<engine::Scene> createScene() { return sceneOf<ThermometerScreenLungs>(); }

private:
    friend class GameplayScreen;
    ThermometerScreenLungs();
    void buildLayout() override { buildBedLayout(); }
};

}  // namespace game
