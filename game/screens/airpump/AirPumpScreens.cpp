/*
 * Files the screen's scene maker under its name; calling the entry builds the scene.
 */
#include "game/app/ScreenRegistry.h"
#include "game/screens/airpump/AirPumpScreenLungs.h"

namespace game {

void registerAirPumpScreens(ScreenRegistry::Table& table) {
    table["AirPumpScreenLungs"] = [] { return AirPumpScreenLungs::createScene(); };
}

}  // namespace game
