#pragma once
// The lungs surgery's result screen: hides the banner and asks for no rating.
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/screens/menu/FinalScreenDesign.h"

namespace game {

class FinalScreenLungs : public engine::Layer {
public:
    static engine::RefPtr<FinalScreenLungs> create();
    static engine::RefPtr<engine::Scene> scene();

    void btnTarbelClick();
    void ShowRating();
    void onBackKey() override;

private:
    friend class MenuScreenFactory;
    FinalScreenLungs() = default;
    bool init();

    FinalScreenDesign::Nodes nodes_;
};

}  // namespace game
