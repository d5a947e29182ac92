#include "game/app/ScreenRegistry.h"

namespace game {

void registerLaserScreens(ScreenRegistry::Table& table) {
    (void)table;
}

}  // namespace game
