#include "game/app/ScreenRegistry.h"

namespace game {

void registerMenuScreens(ScreenRegistry::Table& table) {
    (void)table;
}

}  // namespace game
