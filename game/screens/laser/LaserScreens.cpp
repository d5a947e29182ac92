#include "game/app/ScreenRegistry.h"
#include "game/screens/laser/InsectBlood.h"
#include "game/screens/laser/LaserScreen.h"
#include "game/screens/laser/LaserScreenLungs.h"

namespace game {

void registerLaserScreens(ScreenRegistry::Table& table) {
    table["LaserScreen"] = [] { return LaserScreen::createScene(); };
    table["LaserScreenLungs"] = [] { return LaserScreenLungs::createScene(); };
    table["InsectBlood"] = [] { return InsectBlood::createScene(); };
}

}  // namespace game
