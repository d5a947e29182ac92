#include "game/screens/menu/FinalScreenStomach.h"

namespace game {

namespace {
constexpr FinalScreenDesign::Variant kVariant{
    .buttonImage = "next-patient-Lungs.png",
    .designPoints = true,
    .hidesAdvert = false,
    .showsBoast = true,
    .backFade = 1.0f,
};
}  // namespace

engine::RefPtr<FinalScreenStomach> FinalScreenStomach::create() {
    engine::RefPtr<FinalScreenStomach> screen(new FinalScreenStomach);
    return screen->init() ? screen : nullptr;
}

engine::RefPtr<engine::Scene> FinalScreenStomach::scene() {
    auto scene = engine::Scene::create();
    if (auto screen = create()) scene->addChild(screen);
    return scene;
}

bool FinalScreenStomach::init() {
    nodes_ = FinalScreenDesign::build(*this, kVariant, [this](engine::MenuItem*) { btnTarbelClick(); });
    scheduleOnce(&FinalScreenStomach::ShowRating, 2.2);
    return true;
}

void FinalScreenStomach::btnTarbelClick() { FinalScreenDesign::nextPatient(); }
void FinalScreenStomach::ShowRating() { FinalScreenDesign::showRating(kVariant); }
void FinalScreenStomach::onBackKey() { FinalScreenDesign::back(kVariant); }

}  // namespace game
