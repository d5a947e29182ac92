#pragma once
// The stomach surgery's result screen, laid out in design units.
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/screens/menu/FinalScreenDesign.h"

namespace game {

class FinalScreenStomach : public engine::Layer {
public:
    static engine::RefPtr<FinalScreenStomach> create();
    static engine::RefPtr<engine::Scene> scene();

    void btnTarbelClick();
    void ShowRating();
    void onBackKey() override;

private:
    friend class MenuScreenFactory;
    FinalScreenStomach() = default;
    bool init();

    FinalScreenDesign::Nodes nodes_;
};

}  // namespace game
