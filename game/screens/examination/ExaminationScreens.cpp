#include "game/app/ScreenRegistry.h"

namespace game {

void registerExaminationScreens(ScreenRegistry::Table& table) {
    (void)table;
}

}  // namespace game
