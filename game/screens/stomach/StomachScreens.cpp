#include "game/app/ScreenRegistry.h"

namespace game {

void registerStomachScreens(ScreenRegistry::Table& table) {
    (void)table;
}

}  // namespace game
