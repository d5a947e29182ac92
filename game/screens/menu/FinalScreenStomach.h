#pragma once
// The stomach surgery's result screen, laid out in design units.
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "game/screens/menu/ResultScreen.h"

namespace game {

class FinalScreenStomach : public ResultScreen {
public:
    static engine::RefPtr<FinalScreenStomach> create();
    static engine::RefPtr<engine::Scene> scene();

private:
    friend class MenuScreenFactory;
    FinalScreenStomach();
};

}  // namespace game
