/*
 * Registers the stomach screens by name; each entry holds a function, so a scene is made when the
 * entry is called and not here.
 */
#include "game/app/ScreenRegistry.h"
#include "game/screens/stomach/InsectsScreen.h"
#include "game/screens/stomach/OperationScreen.h"
#include "game/screens/stomach/StomachClose.h"

namespace game {

void registerStomachScreens(ScreenRegistry::Table& table) {
    table["InsectsScreen"] = [] { return InsectsScreen::createScene(); };
    table["OperationScreen"] = [] { return OperationScreen::createScene(); };
    table["StomachClose"] = [] { return StomachClose::createScene(); };
}

}  // namespace game
