#pragma once
// The lungs surgery's result screen: hides the banner and asks for no rating.
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "game/screens/menu/ResultScreen.h"

namespace game {

class FinalScreenLungs : public ResultScreen {
public:
    static engine::RefPtr<FinalScreenLungs> create();
    static engine::RefPtr<engine::Scene> scene();

private:
    friend class MenuScreenFactory;
    FinalScreenLungs();
};

}  // namespace game
