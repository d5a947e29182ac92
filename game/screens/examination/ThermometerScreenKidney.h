#pragma once
// The kidney surgery's examination: the patient lies on a bed and the floor zooms on them
// while a tool is out. Touches on the patient wait for the first tap on the toolbox.
#include "engine/scene/Scene.h"
#include "game/screens/examination/ExaminationScreen.h"

namespace game {

class ThermometerScreenKidney : public ExaminationScreen {
public:
    static engine::RefPtr<engine::Scene> createScene() { return sceneOf<ThermometerScreenKidney>(); }

    void BtnBriefcaseClick() override;
    /// Back to normal, then the laughing face gives a little squeeze.
    void NormalGestures() override;

private:
    friend class GameplayScreen;
    ThermometerScreenKidney();
    void buildLayout() override { buildBedLayout(); }

    bool touchUnlocked = false;
};

}  // namespace game
