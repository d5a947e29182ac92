#include "game/app/ScreenRegistry.h"

namespace game {

void registerAirPumpScreens(ScreenRegistry::Table& table) {
    (void)table;
}

}  // namespace game
