#include "game/screens/menu/FinalScreenStomach.h"

#include "game/screens/menu/MenuScreenFactory.h"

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

engine::RefPtr<FinalScreenStomach> FinalScreenStomach::create() { return MenuScreenFactory::create<FinalScreenStomach>(); }
engine::RefPtr<engine::Scene> FinalScreenStomach::scene() { return MenuScreenFactory::scene<FinalScreenStomach>(); }

bool FinalScreenStomach::init() {
    nodes_ = FinalScreenDesign::build(*this, kVariant, [this](engine::MenuItem*) { btnTarbelClick(); });
    scheduleOnce(&FinalScreenStomach::ShowRating, 2.2);
    return true;
}

void FinalScreenStomach::btnTarbelClick() { FinalScreenDesign::nextPatient(); }
void FinalScreenStomach::ShowRating() { FinalScreenDesign::showRating(kVariant); }
void FinalScreenStomach::onBackKey() { FinalScreenDesign::back(kVariant); }

}  // namespace game
