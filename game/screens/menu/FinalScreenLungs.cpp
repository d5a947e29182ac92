#include "game/screens/menu/FinalScreenLungs.h"

#include "game/screens/menu/MenuScreenFactory.h"

namespace game {

namespace {
constexpr FinalScreenDesign::Variant kVariant{
    .buttonImage = "next-patient-Lungs.png",
    .designPoints = false,
    .hidesAdvert = true,
    .showsBoast = false,
    .backFade = 0.8f,
};
}  // namespace

engine::RefPtr<FinalScreenLungs> FinalScreenLungs::create() { return MenuScreenFactory::create<FinalScreenLungs>(); }
engine::RefPtr<engine::Scene> FinalScreenLungs::scene() { return MenuScreenFactory::scene<FinalScreenLungs>(); }

bool FinalScreenLungs::init() {
    nodes_ = FinalScreenDesign::build(*this, kVariant, [this](engine::MenuItem*) { btnTarbelClick(); });
    scheduleOnce(&FinalScreenLungs::ShowRating, 2.2);
    return true;
}

void FinalScreenLungs::btnTarbelClick() { FinalScreenDesign::nextPatient(); }
void FinalScreenLungs::ShowRating() { FinalScreenDesign::showRating(kVariant); }
void FinalScreenLungs::onBackKey() { FinalScreenDesign::back(kVariant); }

}  // namespace game
