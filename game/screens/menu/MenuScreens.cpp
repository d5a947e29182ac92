#include "game/app/ScreenRegistry.h"
#include "game/screens/menu/FinalScreen.h"
#include "game/screens/menu/FinalScreenLungs.h"
#include "game/screens/menu/FinalScreenStomach.h"
#include "game/screens/menu/SelectionScreen.h"
#include "game/screens/menu/Splash.h"

namespace game {

void registerMenuScreens(ScreenRegistry::Table& table) {
    table["Splash"] = [] { return Splash::scene(); };
    table["SelectionScreen"] = [] { return SelectionScreen::scene(); };
    table["FinalScreen"] = [] { return FinalScreen::scene(); };
    table["FinalScreenLungs"] = [] { return FinalScreenLungs::scene(); };
    table["FinalScreenStomach"] = [] { return FinalScreenStomach::scene(); };
}

}  // namespace game
