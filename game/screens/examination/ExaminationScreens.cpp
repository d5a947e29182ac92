#include "game/app/ScreenRegistry.h"
#include "game/screens/examination/ThermometerScreen.h"
#include "game/screens/examination/ThermometerScreenKidney.h"
#include "game/screens/examination/ThermometerScreenLungs.h"

namespace game {

void registerExaminationScreens(ScreenRegistry::Table& table) {
    table["ThermometerScreen"] = &ThermometerScreen::createScene;
    table["ThermometerScreenKidney"] = &ThermometerScreenKidney::createScene;
    table["ThermometerScreenLungs"] = &ThermometerScreenLungs::createScene;
}

}  // namespace game
