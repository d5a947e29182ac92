/*
 * Fixes the options under which FinalScreenLungs sets up its ResultScreen base, with the advert
 * step on and the boast off.
 */
#include "game/screens/menu/FinalScreenLungs.h"

#include "game/screens/menu/MenuScreenFactory.h"

namespace game {

namespace {
// Needs static lifetime, since ResultScreen stores a reference to it.
constexpr ResultScreen::Variant kVariant{
    .buttonImage = "next-patient-Lungs.png",
    .designPoints = false,
    .hidesAdvert = true,
    .showsBoast = false,
    .backFade = 0.8f,
};
}  // namespace

FinalScreenLungs::FinalScreenLungs() : ResultScreen(kVariant) {}

engine::RefPtr<FinalScreenLungs> FinalScreenLungs::create() { return MenuScreenFactory::create<FinalScreenLungs>(); }
engine::RefPtr<engine::Scene> FinalScreenLungs::scene() { return MenuScreenFactory::scene<FinalScreenLungs>(); }

}  // namespace game
