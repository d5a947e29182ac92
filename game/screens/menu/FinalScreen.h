#pragma once
// The kidney surgery's result screen: the cured patient and the next-patient button.
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/screens/menu/FinalScreenDesign.h"

namespace game {

class FinalScreen : public engine::Layer {
public:
    static engine::RefPtr<FinalScreen> create();
    static engine::RefPtr<engine::Scene> scene();

    void btnTarbelClick();
    void ShowRating();
    void onBackKey() override;

private:
    friend class MenuScreenFactory;
    FinalScreen() = default;
    bool init();

    FinalScreenDesign::Nodes nodes_;
};

}  // namespace game
