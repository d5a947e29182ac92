#include "game/screens/menu/FinalScreen.h"

#include "game/screens/menu/MenuScreenFactory.h"

namespace game {

namespace {
constexpr FinalScreenDesign::Variant kVariant{
    .buttonImage = "next-patient.png",
    .designPoints = false,
    .hidesAdvert = false,
    .showsBoast = true,
    .backFade = 0.8f,
};
}  // namespace

engine::RefPtr<FinalScreen> FinalScreen::create() { return MenuScreenFactory::create<FinalScreen>(); }
engine::RefPtr<engine::Scene> FinalScreen::scene() { return MenuScreenFactory::scene<FinalScreen>(); }

bool FinalScreen::init() {
    nodes_ = FinalScreenDesign::build(*this, kVariant, [this](engine::MenuItem*) { btnTarbelClick(); });
    scheduleOnce(&FinalScreen::ShowRating, 2.2);
    return true;
}

void FinalScreen::btnTarbelClick() { FinalScreenDesign::nextPatient(); }
void FinalScreen::ShowRating() { FinalScreenDesign::showRating(kVariant); }
void FinalScreen::onBackKey() { FinalScreenDesign::back(kVariant); }

}  // namespace game
