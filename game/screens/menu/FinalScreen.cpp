/*
 * Fixes the options under which FinalScreen sets up its ResultScreen base.
 */
#include "game/screens/menu/FinalScreen.h"

#include "game/screens/menu/MenuScreenFactory.h"

namespace game {

namespace {
// Needs static lifetime, because ResultScreen keeps only a reference to it and reads it again on
// later events.
constexpr ResultScreen::Variant kVariant{
    .buttonImage = "next-patient.png",
    .designPoints = false,
    .hidesAdvert = false,
    .showsBoast = true,
    .backFade = 0.8f,
};
}  // namespace

FinalScreen::FinalScreen() : ResultScreen(kVariant) {}

engine::RefPtr<FinalScreen> FinalScreen::create() { return MenuScreenFactory::create<FinalScreen>(); }
engine::RefPtr<engine::Scene> FinalScreen::scene() { return MenuScreenFactory::scene<FinalScreen>(); }

}  // namespace game
