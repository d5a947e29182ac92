/*
 * Fixes the options under which FinalScreenStomach sets up its ResultScreen base; the back key
 * fades as long as the button does, 1.0 s.
 */
#include "game/screens/menu/FinalScreenStomach.h"

#include "game/screens/menu/MenuScreenFactory.h"

namespace game {

namespace {
// Needs static lifetime, since ResultScreen stores a reference to it.
constexpr ResultScreen::Variant kVariant{
    .buttonImage = "next-patient-Lungs.png",
    .designPoints = true,
    .hidesAdvert = false,
    .showsBoast = true,
    .backFade = 1.0f,
};
}  // namespace

FinalScreenStomach::FinalScreenStomach() : ResultScreen(kVariant) {}

engine::RefPtr<FinalScreenStomach> FinalScreenStomach::create() { return MenuScreenFactory::create<FinalScreenStomach>(); }
engine::RefPtr<engine::Scene> FinalScreenStomach::scene() { return MenuScreenFactory::scene<FinalScreenStomach>(); }

}  // namespace game
