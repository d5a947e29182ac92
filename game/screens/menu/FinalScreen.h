/*
 * Declares a ResultScreen subclass whose constructor is private, leaving creation to its static
 * functions and the befriended MenuScreenFactory.
 */
#pragma once
// The kidney surgery's result screen.
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "game/screens/menu/ResultScreen.h"

namespace game {

class FinalScreen : public ResultScreen {
public:
    static engine::RefPtr<FinalScreen> create();
    static engine::RefPtr<engine::Scene> scene();

private:
    friend class MenuScreenFactory;
    FinalScreen();
};

}  // namespace game
