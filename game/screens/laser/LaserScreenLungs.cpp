/*
 * Builds the shared laser screen with the lungs variant already chosen.
 */
#include "game/screens/laser/LaserScreenLungs.h"

namespace game {

LaserScreenLungs::LaserScreenLungs() : LaserScreen(LaserVariant::forLungs()) {}

}  // namespace game
