/*
 * Fills the screen registry's table with factories for the menu screens, keyed by the names that
 * ScreenRegistry::goTo is given; the result screens share one class and differ only by their row.
 */
#include "game/app/ScreenRegistry.h"
#include "game/screens/menu/ResultScreen.h"
#include "game/screens/menu/SelectionScreen.h"
#include "game/screens/menu/Splash.h"

namespace game {

namespace {

/// The three result screens, one for each surgery.
struct ResultRow {
    const char* name;
    ResultScreen::Variant variant;
};
constexpr ResultRow kResultScreens[] = {
    {"FinalScreen", {.buttonImage = "next-patient.png", .showsBoast = true}},
    {"FinalScreenLungs", {.buttonImage = "next-patient-Lungs.png", .hidesAdvert = true}},
    {"FinalScreenStomach",
     {.buttonImage = "next-patient-Lungs.png", .designPoints = true, .showsBoast = true, .backFade = 1.0f}},
};

}  // namespace

void registerMenuScreens(ScreenRegistry::Table& table) {
    table["Splash"] = [] { return Splash::scene(); };
    table["SelectionScreen"] = [] { return SelectionScreen::scene(); };
    for (const ResultRow& row : kResultScreens) {
        // The factory keeps a reference to the row, and the screen a reference to its variant;
        // both stay valid because the array has static storage.
        table[row.name] = [&row] { return ResultScreen::scene(row.variant); };
    }
}

}  // namespace game
