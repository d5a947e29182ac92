/*
 * Maps three screen names to functions that build them; the kidney and lungs laser screens share
 * one class and differ in their variant.
 */
#include "game/app/ScreenRegistry.h"
#include "game/screens/laser/InsectBlood.h"
#include "game/screens/laser/LaserScreen.h"

namespace game {

void registerLaserScreens(ScreenRegistry::Table& table) {
    table["LaserScreen"] = [] { return LaserScreen::createScene(LaserVariant::forKidney()); };
    table["LaserScreenLungs"] = [] { return LaserScreen::createScene(LaserVariant::forLungs()); };
    table["InsectBlood"] = [] { return InsectBlood::createScene(); };
}

}  // namespace game
